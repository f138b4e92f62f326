/*
 * Shows the games of a PGN file in a modal chooser and narrows them by a typed filter. ChooseGame
 * hands RunChooser two callbacks, one for the text of a cell and one for the filter, so row texts
 * are made when asked for. The filter callback leaves the decision to GameMatches, which lowers
 * the filter once and then looks for it in five texts of the game.
 */
#include "gamelist.h"

#include <algorithm>
#include <cctype>

#include "chesswin.h"
#include "chooser.h"
#include "ids.h"

namespace {

// std::tolower is undefined for negative values other than EOF, so a char above 127 must go
// through unsigned char first.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only text is lowered during the search; lowered must already be in lower case, or its capitals
// would never match.
bool Contains(const std::string& text, const std::string& lowered) {
  return std::search(text.begin(), text.end(), lowered.begin(), lowered.end(),
                     [](char a, char b) { return Lower(a) == b; }) != text.end();
}

}  // namespace

int GameMatches(const pgn::GameListing& game, const pgn::FileView& file, const std::string& filter) {
  std::string lowered;
  for (char c : filter) lowered += Lower(c);
  for (const pgn::ListedText* field : {&game.white, &game.black, &game.event, &game.date, &game.result}) {
    if (Contains(pgn::GameListing::Shown(file, *field), lowered)) return 1;
  }
  return 0;
}

int ChooseGame(TWindow* owner, const std::vector<pgn::GameListing>& games, const pgn::FileView& file,
               const std::function<void(std::size_t)>& passed) {
  ChooserContent content;
  content.caption = "Import PGN";
  content.headers = {"White", "Black", "Event", "Date", "Result", "Moves"};
  content.rows = games.size();
  // The callbacks refer to the caller's games, which must outlive the modal run; the file view is
  // copied into them.
  content.cell = [&games, file](std::size_t row, std::size_t column) -> std::string {
    const pgn::GameListing& g = games[row];
    switch (column) {
      case 0: return g.White(file);
      case 1: return g.Black(file);
      case 2: return g.Event(file);
      case 3: return g.Date(file);
      case 4: return g.Result(file);
      default: return std::to_string(g.Moves);
    }
  };
  content.matches = [&games, file, &passed](std::size_t row, const std::string& filter) {
    // Reports at rows 0, 1024, 2048 and so on, to keep the cost per row small.
    if (passed && row % 1024 == 0) passed(games[row].Begin);
    return GameMatches(games[row], file, filter) == 1;
  };
  content.helpFile = kHelpFile;
  content.helpContext = HELP_IMPORTPGN;
  return RunChooser(owner, content);
}
