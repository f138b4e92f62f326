// Game files and the exported score: File > Open, Save, Save As and Print to
// File.
#include <cerrno>
#include <cstring>
#include <string>

#include "chessdia.h"
#include "chessfile.h"
#include "chesswin.h"
#include "files.h"

namespace {

constexpr char kCannotOpen[] = "Unable to open file";
constexpr char kCannotWrite[] = "Unable to write file";
constexpr char kDamaged[] = "The file is damaged or is not a game file.";
constexpr char kTooLarge[] = "The file is too large to be a game file.";
constexpr char kNotRegular[] =
    "The name is not a regular file but a device, a pipe, a folder or a link that leads nowhere. "
    "It is left as it is.";
constexpr char kReadOnly[] = "The file is read-only; it is left as it is.";

}  // namespace

void ShowFileError(TWindow* owner, const char* text, const std::string& path, int error) {
  if (path.empty()) {
    MessageBox(owner, text, "File Error", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string detail = path;
  if (error != 0) detail += std::string(": ") + std::strerror(error);
  MessageBox(owner, text, "File Error", MB_OK | MB_ICONEXCLAMATION, detail.c_str());
}

void ChessWindow::FileError(const char* text, const std::string& path, int error) {
  ShowFileError(this, text, path, error);
}

// 1 when the bytes are in the file; otherwise the reason has been shown.
int ChessWindow::WriteOrTell(const std::string& path, const std::string& bytes) {
  errno = 0;
  const FileStatus status = WriteFileAtomically(path, bytes);
  const int error = errno;
  switch (status) {
    case FileStatus::Ok: return 1;
    case FileStatus::CannotOpen: FileError(kCannotOpen, path, error); return 0;
    case FileStatus::NotRegular: FileError(kNotRegular); return 0;
    case FileStatus::ReadOnly: FileError(kReadOnly, path); return 0;
    default: FileError(kCannotWrite, path, error); return 0;
  }
}

// 1 when a save may write to path; otherwise the reason has been shown.
int ChessWindow::TargetOrTell(const std::string& path) {
  const FileStatus status = CheckTarget(path);
  if (status == FileStatus::Ok) return 1;
  if (status == FileStatus::ReadOnly) {
    FileError(kReadOnly, path);
  } else {
    FileError(kNotRegular);
  }
  return 0;
}

std::string ChessWindow::DocumentFolder() const {
  if (IsNewGame == 1) return std::string();
  const std::string& path = FileData->FileName;
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// In analysis mode the real game is the held one: that is what a save keeps.
// The held game never takes the board's orientation, so it is given the one
// on the screen, which the real game has again once analysis ends.
ChessGame& ChessWindow::GameToSave() {
  if (AnalysisMode != 1) return ThisGame;
  HoldGame.SetBoardFlipped(ThisGame.IsBoardFlipped());
  return HoldGame;
}

void ChessWindow::NoteFileOnDisk() {
  notedFile_ = FileData->FileName;
  notedStamp_ = StampOf(notedFile_);
}

// Another copy of the program, or another program, may have written the
// game's file since it was read or saved here: the player is asked before
// it is replaced. 1 when the save may go on.
int ChessWindow::MayReplaceFileOnDisk() {
  const std::string& path = FileData->FileName;
  if (path != notedFile_ || !notedStamp_.exists) return 1;
  const FileStamp now = StampOf(path);
  if (!now.exists || now == notedStamp_) return 1;
  const std::string question = "The file " + path +
                               " has been changed on disk since it was opened or last saved here.\n"
                               "Replace it with the game in hand?";
  return MessageBox(this, question.c_str(), "File Changed", MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

int ChessWindow::SaveGame() {
  if (MayReplaceFileOnDisk() != 1) return 0;
  const int saved = WriteOrTell(FileData->FileName, GameFileBytes(GameToSave()));
  if (saved == 1) {
    IsNewGame = 0;
    IsDirty = 0;
    IsSavedGame = 1;
    NoteFileOnDisk();
  }
  Invalidate(true);
  return saved;
}

// The file is read whole and checked before anything of the game in hand is
// replaced; a damaged file is refused.
int ChessWindow::OpenGame() {
  std::string bytes;
  int read = 0;
  errno = 0;
  const FileStatus status = ReadWholeFile(FileData->FileName, kGameFileLimit, bytes);
  const int error = errno;
  GameFileFault fault = GameFileFault::None;
  if (status == FileStatus::CannotOpen) {
    FileError(kCannotOpen, FileData->FileName, error);
  } else if (status == FileStatus::NotRegular) {
    FileError(kNotRegular);
  } else if (status == FileStatus::TooLarge) {
    FileError(kTooLarge);
  } else if (ReadGameBytes(bytes, ThisGame, &fault) != 1) {
    FileError(fault == GameFileFault::TooLarge ? kTooLarge : kDamaged);
  } else {
    read = 1;
    NoteFileOnDisk();
    IsFlipped = ThisGame.IsBoardFlipped();
    IsNewGame = 0;
    // A game saved before its first move still starts at move 1.
    FirstMove = HoldsOnlyTheEmptyFirstPair(ThisGame);
    IsSavedGame = 1;
    IsDirty = 0;
  }
  Invalidate(true);
  CmGameMoves();
  return read;
}

// A file that is not read leaves the game in hand with its own file name,
// so that File > Save never writes it over the file that was refused.
void ChessWindow::CmFileOpen() {
  if (CanClose() != 1) return;
  const std::string gameFile = FileData->FileName;
  if (RunFileDialog(this, FileDialogKind::Open, *FileData) != IDOK) return;
  OpenChosenFile(gameFile);
}

void ChessWindow::OpenChosenFile(const std::string& previous) {
  CloseMoveDialog();
  if (OpenGame() != 1) {
    FileData->FileName = previous;
  } else if (AnalysisMode == 1) {
    HoldThisGame();  // the game just read is held as well
  } else if (AnswerConditionals()) {
    // The opponent's move came into the file (a server's, say) after the
    // lines: they answer it now, and the move dialog shows the reply.
    CmGameMoves();
  }
}

int ChessWindow::CmFileSave() {
  if (IsNewGame == 1) return CmFileSaveas();
  return SaveGame();
}

// A Save As that fails keeps the game's previous file name, so that File >
// Save goes on writing where the game was last kept.
int ChessWindow::CmFileSaveas() {
  const std::string previous = FileData->FileName;
  if (IsSavedGame == 0) FileData->FileName = "*.chs";
  if (RunFileDialog(this, FileDialogKind::Save, *FileData) != IDOK) {
    FileData->FileName = previous;
    return 0;
  }
  const int saved = SaveGame();
  if (saved != 1) FileData->FileName = previous;
  return saved;
}

void ChessWindow::CmFilePrint() {
  PrintFileData->FileName = "*.prt";
  if (RunFileDialog(this, FileDialogKind::Save, *PrintFileData) != IDOK) return;
  PrintGame();
}

// Exporting is not saving: no flag changes and nothing is repainted.
int ChessWindow::PrintGame() { return WriteOrTell(PrintFileData->FileName, ScoreBytes(ThisGame)); }
