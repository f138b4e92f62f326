// Analysis mode: the real game is held in HoldGame while moves are tried on
// ThisGame, the copy, in the Analysis Mode dialog; Reset and Analysis mode
// off bring the held game back.
#include "chessdia.h"
#include "chesswin.h"
#include "ids.h"
#include "movelists.h"

namespace {

// Copies the held part of a game: the header texts, ratings, comment,
// notation, result, times, castling rights, every pair in order of play and
// all 32 pieces. EnPassant and IsBoardFlip are never copied, so the board
// keeps the way it faces. The source's score ends as it began.
void CopyHeldPart(ChessGame& from, ChessGame& to) {
  to.PutPlayerW(from.GetPlayerW());
  to.PutPlayerB(from.GetPlayerB());
  to.PutOpening(from.GetOpening());
  to.PutDate(from.GetDate());
  to.PutEvent(from.GetEvent());
  to.PutComment(from.GetComment());
  to.PutPlayerWRating(from.GetPlayerWRating());
  to.PutPlayerBRating(from.GetPlayerBRating());
  to.PutNotation(from.GetNotation());
  to.PutResolution(from.GetResolution());
  to.PutTimeW(from.GetTimeW());
  to.PutTimeB(from.GetTimeB());
  to.SetBlackCanCastleK(from.CanBlackCastleK());
  to.SetBlackCanCastleQ(from.CanBlackCastleQ());
  to.SetWhiteCanCastleK(from.CanWhiteCastleK());
  to.SetWhiteCanCastleQ(from.CanWhiteCastleQ());

  to.InitMoves();
  to.FlMoves();  // not even the placeholder pair remains
  MovesList parked;
  const int n = from.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove pair = from.GetMove();
    to.PutMove(pair);
    parked.Put(pair);
  }
  while (parked.Count() > 0) from.PutMove(parked.Get());

  for (int i = 0; i < kPieceCount; ++i) to.PutPosition(i, from.GetPosition(i));
}

}  // namespace

void ChessWindow::HoldThisGame() { CopyHeldPart(ThisGame, HoldGame); }

// Given again while analysis mode is on, the command never holds again, which
// would copy the analysis over the real game: it only brings the Analysis
// Mode dialog back when it is closed.
void ChessWindow::CmGameAnalysis() {
  if (FirstMove == 1) {
    MessageBox(this, "Cannot enter Analysis mode\nUntil a move has been played.\n", "Too Soon!!",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (AnalysisMode == 1) {
    if (InAnalEnter != 1) GameMovesAnalysis();
    return;
  }
  AnalysisMode = 1;
  if (InEnter == 1) {
    if (ptdEnterMoves) ptdEnterMoves->CloseWindow();
    InEnter = 0;
  }
  // The game is held before the dialog opens, so nothing entered can reach it.
  HoldThisGame();
  GameMovesAnalysis();
  Invalidate(true);
}

void ChessWindow::GameMovesAnalysis() {
  ptdAnalysisEnterMoves.reset();
  AnalysisBuffer = std::make_unique<TAnalysisEnterMovesTransBuffer>();
  ptdAnalysisEnterMoves = std::make_unique<TAnalysisEnterMovesDialog>(this, IDD_ANALYSIS, *AnalysisBuffer);
  if (ThisGame.GetResolution() == kInProgress) {
    InAnalEnter = 1;
    IsMouseActive = 1;
    ptdAnalysisEnterMoves->Create();
  } else {
    ShowResultMessage(this, ThisGame.GetResolution());
  }
}

// The restored position is the held one, piece for piece, so no promotion
// can be pending for it.
void ChessWindow::BoardReset() {
  CopyHeldPart(HoldGame, ThisGame);
  Promotion = 0;
  Invalidate(true);
}

// Outside analysis mode the command never replaces the game in hand: it only
// brings up the Enter Moves dialog (or the result of a decided game).
void ChessWindow::CmGameAnalysisOff() {
  if (AnalysisMode != 1) {
    CmGameMoves();
    return;
  }
  if (InAnalEnter == 1 && ptdAnalysisEnterMoves) ptdAnalysisEnterMoves->CloseWindow();
  AnalysisMode = 0;
  InAnalEnter = 0;
  BoardReset();
  CmGameMoves();
}
