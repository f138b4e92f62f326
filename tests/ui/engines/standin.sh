#!/usr/bin/env bash
# A stand-in UCI engine that goes wrong in the one way its mode names, for
# the tests of what the program does with an engine's faults:
#   no-uciok     answers "uci" with nothing
#   crash-at-go  dies of a signal when told "go"
#   hang-at-go   stops reading at "go": no bestmove, no quit
#   garbage      prints lines that are not UCI among its good ones
#   long-line    prints a line of 10 MB at "go"
#   illegal      gives lines with moves that are not legal
#   bounds       gives a full line, then deeper bound lines for its rank
#   no-multipv   offers no MultiPV option and gives one line
#   good         a small engine that behaves
# It starts from the position of "position startpos" or of any FEN alike:
# its moves are those of the starting position. With STANDIN_PIDS set, it
# appends its process id to that file.
mode=$1
[ -n "${STANDIN_PIDS:-}" ] && echo $$ >>"$STANDIN_PIDS"
while IFS= read -r line; do
  case "$line" in
    uci)
      [ "$mode" = no-uciok ] && continue
      echo "id name Stand-in $mode"
      echo "id author Nobody"
      [ "$mode" = no-multipv ] || echo "option name MultiPV type spin default 1 min 1 max 500"
      echo "option name Threads type spin default 1 min 1 max 8"
      echo "uciok"
      ;;
    isready) echo "readyok" ;;
    go*)
      case "$mode" in
        crash-at-go) kill -SEGV $$ ;;
        hang-at-go) while :; do sleep 1; done ;;
        garbage)
          printf 'Segmentation\001 of \377 nonsense\n'
          echo "info depth banana score cp"
          echo "info depth 7 seldepth 9 multipv 1 score cp 25 nodes 1000 nps 250000 time 4 pv e2e4 e7e5 g1f3"
          echo "what is this"
          ;;
        long-line) head -c 10000000 /dev/zero | tr '\0' 'x' ;;
        illegal)
          echo "info depth 6 multipv 1 score cp 40 pv e2e4 e7e5 e1e8"
          echo "info depth 6 multipv 2 score cp 10 pv a1a8 a7a6"
          echo "info depth 6 multipv 3 score cp 5 pv e2e5"
          ;;
        bounds)
          echo "info depth 10 multipv 1 score cp 30 pv d2d4 d7d5"
          echo "info depth 11 multipv 1 score cp 90 lowerbound pv g1f3"
          echo "info depth 12 multipv 1 score cp -40 upperbound pv b1c3"
          ;;
        no-multipv)
          echo "info depth 8 score cp 15 nps 1000000 pv c2c4 e7e5"
          ;;
        good)
          echo "info depth 5 multipv 1 score cp 20 nps 500000 pv g1f3 d7d5"
          echo "info depth 5 multipv 2 score cp 10 pv e2e4 e7e5"
          ;;
      esac
      ;;
    stop) echo "bestmove e2e4" ;;
    quit) exit 0 ;;
  esac
done
