/*
 * Reads one line from the controlling terminal with echo off, even when standard input or output
 * is redirected, then puts the terminal's settings back.
 */
#include "terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

bool AskHiddenOnTerminal(const char* prompt, std::string& answer) {
  answer.clear();
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return false;
  termios before{};
  const bool terminal = tcgetattr(tty, &before) == 0;
  if (terminal) {
    termios hidden = before;
    hidden.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // ECHONL still echoes the final Enter, so later output starts on a new line.
    hidden.c_lflag |= ECHONL;
    tcsetattr(tty, TCSAFLUSH, &hidden);
  }
  const std::string p(prompt);
  ssize_t ignored = write(tty, p.data(), p.size());
  (void)ignored;
  bool ended = false;
  char c;
  while (read(tty, &c, 1) == 1) {
    if (c == '\n') {
      ended = true;
      break;
    }
    if (c != '\r') answer += c;
  }
  if (terminal) tcsetattr(tty, TCSAFLUSH, &before);
  close(tty);
  // A bare Enter counts as an empty answer; end of input with nothing typed does not.
  return ended || !answer.empty();
}
