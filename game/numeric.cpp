// ICCF numeric notation, read for entry and written for showing.
#include "numeric.h"

#include <cstdio>
#include <cstring>

#include "chessgam_text.h"
#include "position_text.h"

namespace numeric {

// Declared extern in the header, so it stands outside the unnamed namespace and other files can
// use the same text.
const char kAddThePiece[] = "Add the piece: 1 queen, 2 rook, 3 bishop, 4 knight.";

namespace {

using movetext::IsFile;
using movetext::IsRank;
using movetext::Length;
using movetext::LongMove;
using movetext::ReadLong;

const char kNoPromotion[] = "Only a pawn reaching its last rank adds a piece.";

// Returns 0 so that a reader can set the reason and fail in one statement.
int Refuse(const char* reason) {
  CopyText(message, reason);
  return 0;
}

// What the rules may change while a text is only being looked at, put back
// when it goes: the castling rights (the check gives them up for a king's
// first move), the en passant mark, the translation's refusal and the
// refusal text, unless it is kept.
class Untouched {
 public:
  // Takes its snapshot on construction, so it must be created before the mark is set or a check is
  // run. The pieces themselves are not saved; code that moves them needs a scratch game.
  explicit Untouched(ChessGame& g)
      : g_(g), rights_(CastlingRights::Of(g)), ep_(g.EnPassant), refused_(g.TranslationRefused) {
    std::memcpy(message_, message, sizeof message_);
  }
  ~Untouched() {
    rights_.RestoreTo(g_);
    g_.EnPassant = ep_;
    g_.TranslationRefused = refused_;
    std::memcpy(message, message_, sizeof message_);
  }
  // A copy would restore the same game a second time, perhaps over later changes.
  Untouched(const Untouched&) = delete;
  Untouched& operator=(const Untouched&) = delete;

  // The refusal text stays as the rules leave it.
  void KeepMessage() { std::memcpy(message_, message, sizeof message_); }

 private:
  ChessGame& g_;
  CastlingRights rights_;
  std::int16_t ep_, refused_;
  char message_[kMessageSize];
};

bool IsBoardMove(const LongMove& m) {
  return IsFile(m.stf) && IsRank(m.str) && IsFile(m.fif) && IsRank(m.fir);
}

}  // namespace

int IsNumericText(const char* text) {
  const int n = Length(text, movetext::kLongestText + 1);
  if (n != 4 && n != 5) return 0;
  for (int i = 0; i < n; ++i) {
    // Digits 0 and 9 pass here, so 5294 has the numeric shape and is refused later by
    // ParseNumericText, which can then name the bad square 94.
    if (!movetext::IsDigit(text[i])) return 0;
  }
  return 1;
}

// The position's reader reads the digits.
int ParseNumericText(const char* text, NumericText& out) {
  out = NumericText{};
  chess::Move m;
  std::string reason;
  if (!chess::ReadNumericForm(std::string_view(text, static_cast<std::size_t>(Length(text, movetext::kLongestText + 1))),
                              m, reason)) {
    return Refuse(reason.c_str());
  }
  out.stf = static_cast<char>('a' + chess::FileOf(m.from));
  out.str = static_cast<char>('1' + chess::RankOf(m.from));
  out.fif = static_cast<char>('a' + chess::FileOf(m.to));
  out.fir = static_cast<char>('1' + chess::RankOf(m.to));
  out.promotion = m.promotion == chess::kNoKind ? '\0' : chess::KindLetter(m.promotion);
  return 1;
}

int ReadNumeric(ChessGame& g, const char* text, char side, NumericMove& out) {
  out = NumericMove{};
  NumericText named;
  if (ParseNumericText(text, named) != 1) return 0;
  const char stf = named.stf;
  const char str = named.str;
  const char fif = named.fif;
  const char fir = named.fir;

  // A pawn's diagonal step to an empty square can only take en passant.
  const int mover = g.PieceAt(stf, str);
  const bool occupied = g.PieceAt(fif, fir) >= 0;
  const ChessPos piece = g.GetPosition(mover);
  const int forward = piece.Color == 'W' ? 1 : -1;
  // For 5546 with a white pawn on e5 and d6 empty, the file changes by one and the rank by +1, so
  // the long form becomes "e5xd6 ep". Whether the capture is really open is left to the legality
  // check.
  out.enPassant = mover >= 0 && piece.Piece == 'P' && !occupied &&
                  (fif - stf == 1 || fif - stf == -1) && fir - str == forward;
  const char form[] = {stf, str, occupied || out.enPassant ? 'x' : '-', fif, fir, '\0'};
  CopyText(out.longForm, form);
  if (out.enPassant) std::strcat(out.longForm, " ep");

  {
    // The block ends before the promotion tests on purpose: the destructor puts the old message
    // back, and would wipe out a reason set by Refuse while it was still alive.
    Untouched keep(g);
    if (out.enPassant) g.EnPassant = 1;
    if (g.IsLegalMove(out.longForm, side) != 1) {
      keep.KeepMessage();
      return 0;
    }
  }

  // Tested only after the move is accepted, so an illegal pawn move gets the reason of the rules.
  // 3738 from a white pawn asks for the piece, while 52541 is refused for its extra digit.
  const bool promotes = piece.Piece == 'P' && fir == (side == 'W' ? '8' : '1');
  if (promotes && named.promotion == 0) return Refuse(kAddThePiece);
  if (!promotes && named.promotion != 0) return Refuse(kNoPromotion);
  out.promotion = named.promotion;
  return 1;
}

int WrittenText(ChessGame& g, const NumericMove& move, char side, char (&out)[kMoveTextSize]) {
  // Only the four squares are passed on; the capture sign and en passant mark are worked out again
  // from the board, so g must still stand before the move.
  const LongMove m = ReadLong(move.longForm);
  return WrittenMoveText(g, m.stf, m.str, m.fif, m.fir, side, out);
}

void NumericOfLong(const char* longForm, char promotion, char (&out)[kMoveTextSize]) {
  const LongMove m = ReadLong(longForm);
  if (!IsBoardMove(m)) {
    CopyText(out, longForm);
    return;
  }
  chess::Move move;
  move.from = static_cast<std::int8_t>(chess::SquareAt(m.stf - 'a', m.str - '1'));
  move.to = static_cast<std::int8_t>(chess::SquareAt(m.fif - 'a', m.fir - '1'));
  move.promotion = chess::PromotionKind(promotion);
  CopyText(out, chess::NumericForm(move).c_str());
}

void NumericOfStored(ChessGame& g, const char* stored, char side, char promotion,
                     char (&out)[kMoveTextSize]) {
  char move[kMoveTextSize];
  CopyText(move, stored);
  if (g.GetNotation() == kAbbreviated) {
    // Translation rewrites the local copy, so stored stays available as the fallback, and the
    // rights and mark it may change are put back at the end of this block.
    Untouched keep(g);
    g.TranslateMove(move, side);
  }
  const LongMove m = ReadLong(move);
  const int mover = IsBoardMove(m) ? g.PieceAt(m.stf, m.str) : -1;
  // Covers both a text that is no board move and one whose start square is empty in this position.
  if (mover < 0) {
    CopyText(out, stored);
    return;
  }
  const ChessPos piece = g.GetPosition(mover);
  const bool promotes = piece.Piece == 'P' && m.fir == (piece.Color == 'W' ? '8' : '1');
  // A piece passed in for any other move is ignored, so callers need not test for promotion first.
  NumericOfLong(move, promotes ? promotion : 0, out);
}

std::vector<NumericPair> NumericPairs(const ChessGame& g) {
  QuietRules quiet;
  ChessGame scratch;
  CopyGameRecord(scratch, g);
  // The replay tells of every half-move with a text, in the order of the
  // score; a move is written from the long form it was played as, anything
  // else (a result keyword) as it stands.
  std::vector<std::string> seen;
  scratch.ReplayMoves([&seen](std::int16_t, char, const char* stored, const char* played, char promoted) {
    char text[kMoveTextSize];
    if (IsBoardMove(ReadLong(played))) {
      NumericOfLong(played, promoted, text);
    } else {
      CopyText(text, stored);
    }
    seen.emplace_back(text);
  });
  std::vector<NumericPair> pairs;
  std::size_t next = 0;
  for (const ChessMove& stored : scratch.Moves) {
    NumericPair pair;
    pair.MoveNum = stored.MoveNum;
    if (stored.MoveW[0] != '\0' && next < seen.size()) pair.White = seen[next++];
    if (stored.MoveB[0] != '\0' && next < seen.size()) pair.Black = seen[next++];
    pairs.push_back(pair);
  }
  return pairs;
}

namespace {

// Whether a stored text can be a pawn's move to its last rank: it starts
// with a file, as a pawn's text and every long form do, and its move ends on
// the side's last rank, a long form's from the rank before. Only a game with
// such a text is replayed to show its score.
bool MayPromote(const char* text, char side) {
  const int core = movetext::WithoutAnnotation(text, Length(text, kMoveTextSize - 1));
  const bool white = side == 'W';
  if (core < 2 || !IsFile(text[0]) || text[core - 1] != (white ? '8' : '1')) return false;
  return core != 5 || !IsRank(text[1]) || text[1] == (white ? '7' : '2');
}

// The stored text with the piece its pawn became after the move, before
// any annotation: bxa8=N, b7xa8=N+.
std::string WithPiece(const char* stored, char piece) {
  const std::string text = stored;
  if (text.find('=') != std::string::npos) return text;
  const std::size_t core = static_cast<std::size_t>(movetext::WithoutAnnotation(stored, static_cast<int>(text.size())));
  return text.substr(0, core) + '=' + piece + text.substr(core);
}

}  // namespace

std::vector<NumericPair> ShownPairs(const ChessGame& g, bool numbers) {
  if (numbers) return NumericPairs(g);
  std::vector<NumericPair> pairs;
  bool mayPromote = false;
  for (const ChessMove& stored : g.Moves) {
    NumericPair pair;
    pair.MoveNum = stored.MoveNum;
    pair.White = stored.MoveW;
    pair.Black = stored.MoveB;
    mayPromote = mayPromote || MayPromote(stored.MoveW, 'W') || MayPromote(stored.MoveB, 'B');
    pairs.push_back(pair);
  }
  if (!mayPromote) return pairs;
  // The score does not name the piece a pawn became; the table does, and a
  // replay tells which half-move made it.
  QuietRules quiet;
  ChessGame scratch;
  CopyGameRecord(scratch, g);
  std::vector<char> promoted;
  scratch.ReplayMoves([&promoted](std::int16_t, char, const char*, const char*, char piece) { promoted.push_back(piece); });
  std::size_t next = 0;
  for (NumericPair& pair : pairs) {
    for (std::string* half : {&pair.White, &pair.Black}) {
      if (half->empty() || next >= promoted.size()) continue;
      const char piece = promoted[next++];
      if (piece == 'Q' || piece == 'R' || piece == 'B' || piece == 'N') *half = WithPiece(half->c_str(), piece);
    }
  }
  return pairs;
}

std::string NewestShown(const ChessGame& g) {
  const ChessMove* newest = g.Moves.Newest();
  if (newest == nullptr) return std::string();
  const bool black = newest->MoveB[0] != '\0';
  const char* text = black ? newest->MoveB : newest->MoveW;
  if (!MayPromote(text, black ? 'B' : 'W')) return text;
  const std::vector<NumericPair> pairs = ShownPairs(g, false);
  return black ? pairs.back().Black : pairs.back().White;
}

std::string NumericScore(const ChessGame& g) {
  std::string out;
  for (const NumericPair& pair : NumericPairs(g)) {
    if (pair.White.empty() && pair.Black.empty()) continue;  // a new game's empty pair
    out += std::to_string(pair.MoveNum) + ". " + (pair.White.empty() ? "..." : pair.White);
    if (!pair.Black.empty()) out += " " + pair.Black;
    out += '\n';
  }
  return out;
}

}  // namespace numeric
