// Construction, the starting position, the score and the accessors.
#include <cstring>

#include "chessgam.h"
#include "setup.h"

// Builds, resets and copies a game: a queue of move pairs, 32 piece entries, castling rights and
// header data. The constructor and Reset go through InitMoves and InitPosition, so score and board
// start out together. Pairs leave the queue at the front and join at the back, which lets a replay
// rotate through the score and end in the original order. Equality of pairs looks at number and
// texts, not clocks.
int ChessMove::operator==(const ChessMove& other) const {
  return MoveNum == other.MoveNum && std::strcmp(MoveW, other.MoveW) == 0 &&
                 std::strcmp(MoveB, other.MoveB) == 0
             ? 1
             : 0;
}

// An empty list yields a default pair rather than an error, so callers go by the count.
ChessMove MovesList::Get() {
  if (moves_.empty()) return ChessMove{};
  ChessMove oldest = moves_.front();
  moves_.pop_front();
  return oldest;
}

ChessGame::ChessGame() {
  InitMoves();
  InitPosition();
}

ChessGame::~ChessGame() { FlMoves(); }

void ChessGame::Reset() {
  PutPlayerW("");
  PutPlayerB("");
  PutOpening("");
  PutDate("");
  PutEvent("");
  PutComment("");
  PutPlayerWRating(0);
  PutPlayerBRating(0);
  PutNotation(kAbbreviated);
  PutResolution(kInProgress);
  PutTimeW(0);
  PutTimeB(0);
  SetBoardFlipped(0);
  TranslationRefused = 0;
  // Emptied before the two calls below, which hand the whole game to the set-up helpers.
  StartFen[0] = '\0';
  SetUpStartPosition();
  InitMoves();
  Clock = GameClock{};
  Server = ServerLink{};
  Exchange = GameExchange{};
  NoEngines = 0;
  Conditionals = ConditionalRecord{};
}

// The index layout is fixed: CastleRook relies on kings at 4 and 20 and rooks at 0, 7, 16 and 23.
// For f = 4 the loop puts the white king on e1 at 4 and the black one on e8 at 20.
void ChessGame::InitPosition() {
  static const char kBackRank[] = "RNBQKBNR";
  for (int f = 0; f < 8; ++f) {
    const char file = static_cast<char>('a' + f);
    PosArray[f] = ChessPos{kBackRank[f], 'W', file, '1', 1, 1};
    PosArray[8 + f] = ChessPos{'P', 'W', file, '2', 1, 1};
    PosArray[16 + f] = ChessPos{kBackRank[f], 'B', file, '8', 1, 1};
    PosArray[24 + f] = ChessPos{'P', 'B', file, '7', 1, 1};
  }
  PassedOver = -1;
}

void ChessGame::SetUpStartPosition() {
  if (LayOutSetUpStart(*this)) return;
  InitPosition();
  WhiteCanCastleK = 1;
  WhiteCanCastleQ = 1;
  BlackCanCastleK = 1;
  BlackCanCastleQ = 1;
  EnPassant = 0;
}

// Leaves one placeholder pair, so a fresh score counts 1, not 0.
void ChessGame::InitMoves() {
  Moves.Flush();
  ChessMove placeholder;
  placeholder.MoveNum = FirstMoveNumber(*this);
  Moves.Put(placeholder);
}

std::int16_t ChessGame::GetNumberOfMoves() const {
  return static_cast<std::int16_t>(Moves.Count());
}

void ChessGame::PutPosition(int i, const ChessPos& pos) {
  if (i < 0 || i >= kPieceCount) return;
  PosArray[i] = pos;
}

void CopyGameRecord(ChessGame& to, const ChessGame& from) {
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
  // Drops the target's own pairs, placeholder included, before the copied ones are appended.
  to.FlMoves();
  for (const ChessMove& pair : from.Moves) to.PutMove(pair);
  for (int i = 0; i < kPieceCount; ++i) to.PutPosition(i, from.GetPosition(i));
  to.PassedOver = ChessGame::kPassageUnknown;  // the score tells it when it is asked
  to.Clock = from.Clock;
  CopyText(to.StartFen, from.StartFen);
  to.Server = from.Server;
  to.Exchange = from.Exchange;
  to.NoEngines = from.NoEngines;
  to.Conditionals = from.Conditionals;
}

char SideToMove(const ChessGame& game) {
  // Asked first, since a placeholder with two empty texts would otherwise answer 'W' even when
  // Black starts.
  if (ScoreIsEmpty(game)) return FirstSide(game);
  const ChessMove* newest = game.Moves.Newest();
  return newest != nullptr && newest->MoveW[0] != '\0' && newest->MoveB[0] == '\0' ? 'B' : 'W';
}
