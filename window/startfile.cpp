// The game file named on the command line.
#include <cctype>
#include <string>

#include "chesswin.h"

namespace {

// A name ending in ".pgn", in any case.
bool IsPgnName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pgn";
}

}  // namespace

// At start there is no game to offer saving and no move-entry dialog to
// close: reading goes straight to the reader, which then brings up the
// Enter Moves dialog or the game's result.
void ChessWindow::OpenStartFile(const std::string& path) {
  if (IsPgnName(path)) {
    PgnFileData->FileName = path;
    ImportPgnFile(path);
    return;
  }
  FileData->FileName = path;
  OpenGame();
}
