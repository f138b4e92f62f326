// The game file named on the command line.
#include "chesswin.h"

// At start there is no game to offer saving and no move-entry dialog to
// close: reading goes straight to the reader, which then brings up the
// Enter Moves dialog or the game's result.
void ChessWindow::OpenStartFile(const std::string& path) {
  FileData->FileName = path;
  OpenGame();
}
