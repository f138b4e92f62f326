/*
 * Carries out the action of one command line and returns its exit status. RunCommandLine settles
 * the day first, then hands the line to a runner, or to line.Answer() for an action that has none.
 * The runners here go one way: read the game or the folder, return 1 at the first step that fails,
 * and write the result last. Results go to standard output or to the PDF file and messages to
 * standard error, so piped output holds no messages.
 */
#include "runners.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "batch.h"
#include "conditional.h"
#include "desklist.h"
#include "exchange.h"
#include "files.h"
#include "mynames.h"
#include "print.h"
#include "printer.h"
#include "settings.h"
#include "today.h"

int RunCommandLine(const CommandLine& line) {
  // This has to come before the switch, since runners such as RunDesk ask Today() for the date.
  if (line.today && !GiveToday(*line.today)) return 1;
  switch (line.action) {
    case CommandLine::Action::ExportPgn:
    case CommandLine::Action::ImportPgn:
    case CommandLine::Action::ExportNumeric: return RunBatch(line);
    case CommandLine::Action::PrintPdf: return RunPrintPdf(line);
    case CommandLine::Action::Desk: return RunDesk(line);
    case CommandLine::Action::Fen: return RunFen(line);
    case CommandLine::Action::XfccFetch: return RunXfccFetch(line);
    case CommandLine::Action::XfccSend: return RunXfccSend(line);
    case CommandLine::Action::MoveMessage: return RunMoveMessage(line);
    case CommandLine::Action::Analyse: return RunAnalyse(line);
    case CommandLine::Action::Conditionals: return RunConditionals(line);
    default: return line.Answer();
  }
}

int RunPrintPdf(const CommandLine& line) {
  const std::string& file = line.games.front();
  const std::unique_ptr<ChessGame> game = ReadRunnerGame(file);
  if (game == nullptr) return 1;
  std::string reason;
  // Declared before the printout, so that it outlives it: locals are destroyed in reverse order.
  const TPrintSession session;
  const bool flipped = game->IsBoardFlipped() == 1;
  TPrintSetup setup = line.card ? CardSetup() : SheetSetup();
  // A paper named on the command line replaces that of the usual setup, and landscape is then
  // worked out afresh: a card on A6 gets it, a card on larger paper or a score sheet does not.
  if (!line.paper.empty()) {
    PaperFromName(line.paper, setup.paper);
    setup.landscape = line.card && setup.paper == PaperSize::A6;
  }
  std::unique_ptr<TPrintout> printout;
  if (line.card) {
    printout = CardPrintout(*game, flipped, line.blankReply, reason);
    if (printout == nullptr) {
      std::fprintf(stderr, "pawnpost: %s: %s No card printed (--blank-reply prints one with an empty reply line).\n",
                   file.c_str(), reason.c_str());
      return 1;
    }
  } else {
    printout = SheetPrintout(*game, flipped);
  }
  // Reached only with a printout in hand: a refused card has returned before anything beside the
  // PDF is touched.
  RemoveStraysBeside(line.pdf);
  reason = WritePdf(line.pdf, setup, *printout);
  if (!reason.empty()) {
    std::fprintf(stderr, "pawnpost: %s\n", reason.c_str());
    return 1;
  }
  std::fprintf(stderr, "pawnpost: printed the %s of %s to %s.\n", line.card ? "move card" : "score sheet", file.c_str(),
               line.pdf.c_str());
  return 0;
}

int RunDesk(const CommandLine& line) {
  // A folder on the command line wins over the remembered one; with neither, the run ends here.
  const std::string folder = line.folder.empty() ? ReadSetting(kDeskFolderKey) : line.folder;
  if (folder.empty()) {
    std::fputs("pawnpost: --desk needs a folder; none has been chosen in the Games Desk yet.\n", stderr);
    return 1;
  }
  if (IsFolder(folder) != 1) {
    std::fprintf(stderr, "pawnpost: %s: no such folder.\n", folder.c_str());
    return 1;
  }
  const bool subfolders = ReadSetting(kDeskSubfoldersKey, "0") == "1";
  const std::vector<std::string> names = line.names.empty() ? MyNames() : line.names;
  DeskList desk;
  desk.Refresh(folder, subfolders, names, Today());
  const std::vector<DeskRow> rows = desk.Sorted();
  const std::string out = line.json ? DeskJson(rows) : DeskText(rows);
  // Output is buffered, so a full disk may show only at the flush; both the count written and the
  // flush must succeed for status 0.
  const bool ok = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
  return ok ? 0 : 1;
}

int RunMoveMessage(const CommandLine& line) {
  const std::string& file = line.games.front();
  const std::unique_ptr<ChessGame> game = ReadRunnerGame(file);
  if (game == nullptr) return 1;
  const MoveMessage message =
      GameMoveMessage(*game, game->IsBoardFlipped() == 1, static_cast<std::int16_t>(line.repeat));
  if (!message.Refusal.empty()) {
    std::fprintf(stderr, "pawnpost: %s: %s\n", file.c_str(), message.Refusal.c_str());
    return 1;
  }
  const std::string out = "Subject: " + message.Subject + "\n\n" + message.Body;
  const bool ok = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
  return ok ? 0 : 1;
}

int RunConditionals(const CommandLine& line) {
  const std::unique_ptr<ChessGame> game = ReadRunnerGame(line.games.front());
  if (game == nullptr) return 1;
  std::string out;
  // A game without conditional lines leaves out empty; writing nothing still succeeds and gives 0.
  for (const std::string& l : ConditionalLines(*game, LineNotation::kSan)) out += l + "\n";
  return std::fputs(out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
