# Shell helpers for the tests that drive the real program on an X display.
# Sourced, not run.

# Waits up to ten seconds for a visible Pawnpost main window that is not one
# of the window ids given, and prints its id.
wait_window() {
  for _ in $(seq 1 100); do
    for w in $(xdotool search --onlyvisible --name '^Pawnpost$' 2>/dev/null || true); do
      case " $* " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
    done
    sleep 0.1
  done
  return 1
}
