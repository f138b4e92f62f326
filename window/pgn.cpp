// The PGN commands: the game in hand written to a PGN file, and a game of a
// PGN file brought in as a new game.
#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chessdia.h"
#include "chessfile.h"
#include "chesswin.h"
#include "chooser.h"
#include "conditional.h"
#include "gamelist.h"
#include "files.h"
#include "pgn.h"
#include "folders.h"

namespace {

constexpr char kTooLarge[] = "The file is too large to be a PGN file.";
constexpr char kExportCaption[] = "Export PGN";
constexpr char kImportCaption[] = "Import PGN";

void Refuse(TWindow* owner, const std::string& text, const char* caption) {
  MessageBox(owner, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::unique_ptr<TOpenSaveDialogData> MakePgnFileData() {
  return std::make_unique<TOpenSaveDialogData>(OFN_HIDEREADONLY, "PGN Files (*.pgn)|*.pgn|", nullptr, "", "pgn");
}

// In analysis mode ThisGame is the analysis copy: what the board shows is
// what is written.
void ChessWindow::CmFileExportPgn() {
  std::string game, reason;
  if (pgn::WriteGame(ThisGame, game, reason) != 1) {
    Refuse(this, reason, kExportCaption);
    return;
  }
  PgnFileData->Flags = OFN_HIDEREADONLY | OFN_NOOVERWRITEPROMPT;
  if (PgnFileData->FileName.empty()) PgnFileData->FileName = "*.pgn";
  if (RunFileDialog(this, FileDialogKind::Save, *PgnFileData) != IDOK) return;
  const std::string& path = PgnFileData->FileName;

  if (TargetOrTell(path) != 1) return;
  std::string bytes = pgn::FileBytes(game);
  if (FileExists(path)) {
    // The buttons say what they do: Append is Yes, Replace is No.
    const MessageButtons buttons{"&Append", "&Replace", "Cancel"};
    const int answer = MessageBox(this, "The file already exists. Add the game at its end, or replace the file?",
                                  kExportCaption, MB_YESNOCANCEL | MB_ICONQUESTION, nullptr, &buttons);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
      std::string old;
      errno = 0;
      const FileStatus status = ReadWholeFile(path, pgn::kMostFileBytes, old);
      if (status != FileStatus::Ok) {
        ShowFileError(this, status == FileStatus::TooLarge ? kTooLarge : "Unable to open file", path,
                      status == FileStatus::TooLarge ? 0 : errno);
        return;
      }
      bytes = pgn::AppendedBytes(std::move(old), game);
    }
  }
  WriteOrTell(path, bytes);
}

// As File > Open: the close question first, then the file; in analysis mode
// the game brought in is held as the real game too. The game is read once
// on a scratch record, so a refused game changes nothing.
void ChessWindow::CmFileImportPgn() {
  if (CanClose() != 1) return;
  PgnFileData->Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
  if (PgnFileData->FileName.empty()) PgnFileData->FileName = "*.pgn";
  if (RunFileDialog(this, FileDialogKind::Open, *PgnFileData) != IDOK) return;
  ImportPgnFile(PgnFileData->FileName);
}

void ChessWindow::ImportPgnFile(const std::string& path) {
  // The file is mapped, not read into memory: the listing looks through it
  // once, giving back what it has passed, and the list shows its texts from
  // the file.
  MappedFile file;
  errno = 0;
  const FileStatus status = file.Open(path, pgn::kMostFileBytes);
  if (status != FileStatus::Ok) {
    ShowFileError(this, status == FileStatus::TooLarge ? kTooLarge : "Unable to open file", path,
                  status == FileStatus::TooLarge ? 0 : errno);
    return;
  }
  pgn::FileView view;
  std::vector<pgn::GameListing> games;
  {
    // Cancel stops the reading, and the game in hand stays.
    ProgressBox progress(this, "Reading the games of the file...");
    const pgn::Stop cancelled = [&progress] { return progress.Cancelled(); };
    const std::size_t size = file.Bytes().size();
    view = pgn::ViewFile(file.Bytes(), [&](std::size_t passed) {
      file.DropBefore(passed);
      progress.Set(passed / 2, size);
    }, cancelled);
    if (progress.Cancelled()) return;
    games = pgn::ListGames(view, [&](std::size_t done, std::size_t total) {
      file.DropBefore(view.bytes.data() + done);
      progress.Set(size / 2 + done / 2, size / 2 + total / 2);
    }, cancelled);
    if (progress.Cancelled()) return;
  }
  if (games.empty()) {
    Refuse(this, "The file holds no game.", kImportCaption);
    return;
  }
  int chosen = 0;
  if (games.size() > 1) {
    chosen = ChooseGame(this, games, view, [&](std::size_t at) { file.DropBefore(view.bytes.data() + at); });
    if (chosen < 0) return;
  }
  // The game is read where it stands in the file, which is given back as
  // the read passes it: once on a scratch record, which Cancel stops, then
  // into the game in hand, which is as quick and is not stopped half-way
  // (Cancel is greyed then).
  const pgn::GameListing& listing = games[static_cast<std::size_t>(chosen)];
  pgn::ReadNotes notes;
  std::string refused;
  bool stopped = false;
  std::unique_ptr<ChessGame> held;
  {
    ProgressBox progress(this, "Reading the game...");
    const std::size_t length = listing.End - listing.Begin;
    bool inHand = false;
    std::size_t given = listing.Begin;
    notes.passed = [&](std::size_t at) {
      file.GiveBack(view.bytes.data() + given, view.bytes.data() + at);
      given = at;
      progress.Set((inHand ? length : 0) + (at - listing.Begin), 2 * length);
    };
    notes.stop = [&] { return !inHand && progress.Cancelled(); };
    {
      ChessGame trial;
      std::string reason;
      if (pgn::ReadGame(view, listing, trial, reason, &notes) != 1) {
        stopped = reason == pgn::kStopped;
        refused = reason;
      }
    }
    if (refused.empty()) {
      progress.DisableCancel();
      inHand = true;
      given = listing.Begin;
      CloseMoveDialog();
      // The game in hand's conditional lines, for the same game read again
      // with the opponent's move.
      if (HasConditionals(ThisGame)) {
        held = std::make_unique<ChessGame>();
        CopyGameRecord(*held, ThisGame);
      }
      std::string reason;
      pgn::ReadGame(view, listing, ThisGame, reason, &notes);
      progress.Set(2 * length, 2 * length);
    }
  }
  if (stopped) return;
  if (!refused.empty()) {
    Refuse(this, refused, kImportCaption);
    return;
  }
  IsFlipped = ThisGame.IsBoardFlipped();
  IsNewGame = 1;
  IsDirty = 1;
  IsSavedGame = 0;
  FirstMove = HoldsOnlyTheEmptyFirstPair(ThisGame);
  Promotion = 0;
  Invalidate(true);
  if (held && CarryConditionals(*held, ThisGame)) AnswerConditionals();
  CmGameMoves();
  if (AnalysisMode == 1) HoldThisGame();
  if (!notes.warning.empty()) MessageBox(this, notes.warning.c_str(), kImportCaption, MB_OK | MB_ICONINFORMATION);
}
