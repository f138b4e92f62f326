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

# Starts openbox and waits until it manages the display.
start_openbox() {
  openbox >/dev/null 2>&1 &
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}

# The name of the window with the keyboard focus.
focused() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }

# Waits until the window of this name has the focus; else calls the
# script's own fail with what was expected and where the focus is.
expect_focus() {
  for _ in $(seq 1 50); do
    [ "$(focused)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "expected the focus in \"$1\", found it in \"$(focused)\" ($2)"
}

# The id of a visible window of exactly this name, or nothing.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true; }

# Starts the program, kills it when the script ends, waits for its main
# window and gives that window the focus, after a pause of $2 seconds (0.5
# unless given) for it to settle. app and main then hold the process and the
# window. Calls the script's own fail when no window comes.
start_program() {
  "$1" &
  app=$!
  trap 'kill $app 2>/dev/null || true' EXIT
  main=$(wait_window) || fail "no window appeared"
  sleep "${2:-0.5}"
  xdotool windowfocus --sync "$main" 2>/dev/null || true
}
