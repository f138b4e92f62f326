#include "gamelist.h"

#include <algorithm>
#include <cctype>

#include "chesswin.h"
#include "chooser.h"
#include "ids.h"

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool Contains(const std::string& text, const std::string& lowered) {
  return std::search(text.begin(), text.end(), lowered.begin(), lowered.end(),
                     [](char a, char b) { return Lower(a) == b; }) != text.end();
}

}  // namespace

int GameMatches(const pgn::GameListing& game, const std::string& filter) {
  std::string lowered;
  for (char c : filter) lowered += Lower(c);
  for (const std::string* field : {&game.White, &game.Black, &game.Event, &game.Date, &game.Result}) {
    if (Contains(*field, lowered)) return 1;
  }
  return 0;
}

int ChooseGame(TWindow* owner, const std::vector<pgn::GameListing>& games) {
  ChooserContent content;
  content.caption = "Import PGN";
  content.headers = {"White", "Black", "Event", "Date", "Result", "Moves"};
  content.rows.reserve(games.size());
  for (const pgn::GameListing& g : games) {
    content.rows.push_back({g.White, g.Black, g.Event, g.Date, g.Result, std::to_string(g.Moves)});
  }
  content.matches = [&games](std::size_t row, const std::string& filter) {
    return GameMatches(games[row], filter) == 1;
  };
  content.helpFile = kHelpFile;
  content.helpContext = HELP_IMPORTPGN;
  return RunChooser(owner, content);
}
