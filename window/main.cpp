// Pawnpost: the electronic correspondence chess record keeper.
#include "commandline.h"
#include "pawnpost.h"
#include "runners.h"

int main(int argc, char** argv) {
  // The command line is read before any window exists; only the interactive
  // start makes the application and its window. The runners need no
  // display.
  const CommandLine line = ReadCommandLine(argc, argv);
  if (line.action != CommandLine::Action::Start) return RunCommandLine(line);

  ChessApp app(argc, argv);
  app.StartFile = line.file;
  return app.Run();
}
