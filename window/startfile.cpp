// The game file named on the command line.
#include <fstream>

#include "chesswin.h"

void ChessWindow::OpenStartFile(const std::string& path) {
  FileData->FileName = path;
  // INTERIM until the game-file reader lands: only the unreadable file's message.
  if (!std::ifstream(path, std::ios::binary).is_open())
    MessageBox(this, "Unable to open file", "File Error", MB_OK | MB_ICONEXCLAMATION);
  Invalidate(true);
  CmGameMoves();
}
