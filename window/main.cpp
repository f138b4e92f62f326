// Pawnpost: the electronic correspondence chess record keeper.
#include "batch.h"
#include "commandline.h"
#include "desklist.h"
#include "pawnpost.h"
#include "print.h"
#include "today.h"

int main(int argc, char** argv) {
  // The command line is read before any window exists; only the interactive
  // start makes the application and its window. A batch conversion runs
  // without a display.
  const CommandLine line = ReadCommandLine(argc, argv);
  if (line.action == CommandLine::Action::ExportPgn || line.action == CommandLine::Action::ImportPgn ||
      line.action == CommandLine::Action::ExportNumeric) {
    return RunBatch(line);
  }
  if (line.today && !GiveToday(*line.today)) return 1;
  if (line.action == CommandLine::Action::PrintPdf) return RunPrintPdf(line);
  if (line.action == CommandLine::Action::Desk) return RunDesk(line);
  if (line.action == CommandLine::Action::Fen) return RunFen(line);
  if (line.action != CommandLine::Action::Start) return line.Answer();

  ChessApp app(argc, argv);
  app.StartFile = line.file;
  return app.Run();
}
