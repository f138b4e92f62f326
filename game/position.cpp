/*
 * Keeps a chess position in two forms, a piece for each square and bit sets by colour and by kind,
 * and builds attacks, move generation, FEN and SAN on them. Moves are first made by the movement
 * rules from tables computed at compile time, then filtered by whether the mover's king would
 * stand attacked, which is worked out from the sets without making the move. Play fills an Undo
 * that Unplay needs, so moves are taken back in reverse order. Whatever changes a piece must
 * change both forms; debug builds check this after Play, Unplay and a successful ReadFen.
 */
#include "position.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace chess {

const char kStartFen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

namespace {

// Attack tables

constexpr int kKnightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr int kKingSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

constexpr bool OnBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

// Steps that leave the board are dropped, so a knight on a1 (square 0) gets b3 and c2 alone.
struct StepTable {
  Squares knight[64] = {};
  Squares king[64] = {};
  Squares pawn[2][64] = {};  // the squares a pawn of that colour on the square attacks
  constexpr StepTable() {
    for (int sq = 0; sq < 64; ++sq) {
      const int f = FileOf(sq), r = RankOf(sq);
      for (const auto& s : kKnightSteps)
        if (OnBoard(f + s[0], r + s[1])) knight[sq] |= Bit(SquareAt(f + s[0], r + s[1]));
      for (const auto& s : kKingSteps)
        if (OnBoard(f + s[0], r + s[1])) king[sq] |= Bit(SquareAt(f + s[0], r + s[1]));
      // Filled for the first and last ranks too, where no pawn stands, because attack tests read
      // the table backwards: the white pawns that attack e8 are looked for where a black pawn on
      // e8 would attack, on d7 and f7.
      for (int df : {-1, 1}) {
        if (OnBoard(f + df, r + 1)) pawn[kWhite][sq] |= Bit(SquareAt(f + df, r + 1));
        if (OnBoard(f + df, r - 1)) pawn[kBlack][sq] |= Bit(SquareAt(f + df, r - 1));
      }
    }
  }
};
constexpr StepTable kSteps;


// The eight lines from a square, the four that run to higher squares
// first, and the squares along each, made when the program is built.
enum Line { kNorth, kEast, kNorthEast, kNorthWest, kSouth, kWest, kSouthWest, kSouthEast, kLines };
// File step, then rank step, in the order of Line. The first four raise the square number (north
// by 8, north-west by 7), and Along counts on that when it compares a line with kSouth.
constexpr int kLineSteps[kLines][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}, {0, -1}, {-1, 0}, {-1, -1}, {1, -1}};

// The line from a farther square is the tail of the line from a nearer one, so the XOR of two
// entries of one direction cuts out the stretch from one to the other. Between and Along both rest
// on this.
struct LineTable {
  Squares beyond[kLines][64] = {};  // the squares along the line from sq, sq itself not included
  constexpr LineTable() {
    for (int l = 0; l < kLines; ++l) {
      for (int sq = 0; sq < 64; ++sq) {
        for (int f = FileOf(sq) + kLineSteps[l][0], r = RankOf(sq) + kLineSteps[l][1]; OnBoard(f, r);
             f += kLineSteps[l][0], r += kLineSteps[l][1])
          beyond[l][sq] |= Bit(SquareAt(f, r));
      }
    }
  }
};
constexpr LineTable kLineTable;

// The set must not be empty: the result of __builtin_ctzll for 0 is undefined.
int LowestSquare(Squares s) { return __builtin_ctzll(s); }
int PopLowest(Squares& s) {
  const int sq = LowestSquare(s);
  // Subtracting 1 flips the lowest set bit and the zeros under it, so the AND clears just that
  // bit: 12 (1100) gives square 2 and leaves 8 (1000).
  s &= s - 1;
  return sq;
}

// For each square, the squares on its straight lines and on its diagonal
// ones; and for two squares on one line, that line from the first (-1 for
// two squares on no line). A rook, bishop or queen on a line of its kind
// through a square reaches it when nothing stands between the two.
struct LinesThrough {
  Squares straight[64] = {};
  Squares diagonal[64] = {};
  std::int8_t line[64][64] = {};
  constexpr LinesThrough() {
    for (int sq = 0; sq < 64; ++sq) {
      // A square is on no line with itself either, so line[sq][sq] stays -1.
      for (int other = 0; other < 64; ++other) line[sq][other] = -1;
      for (int l = 0; l < kLines; ++l) {
        for (int f = FileOf(sq) + kLineSteps[l][0], r = RankOf(sq) + kLineSteps[l][1]; OnBoard(f, r);
             f += kLineSteps[l][0], r += kLineSteps[l][1])
          line[sq][SquareAt(f, r)] = static_cast<std::int8_t>(l);
        (kLineSteps[l][0] == 0 || kLineSteps[l][1] == 0 ? straight[sq] : diagonal[sq]) |= kLineTable.beyond[l][sq];
      }
    }
  }
};
constexpr LinesThrough kThrough;

// The squares strictly between two squares on one line.
Squares Between(int sq, int other) {
  // The two squares must share a line, since -1 is no index. From a1 to d1 the line is east: b1 to
  // h1 XOR e1 to h1 leaves b1, c1 and d1, and the last XOR takes d1 out.
  const int l = kThrough.line[sq][other];
  return kLineTable.beyond[l][sq] ^ kLineTable.beyond[l][other] ^ Bit(other);
}

// Whether one of the rooks and queens (straight) or bishops and queens
// (diagonal) reaches sq, with occupied what stands on the board.
bool SlidersReach(int sq, Squares straight, Squares diagonal, Squares occupied) {
  // Only sliders that share a line of their own kind with sq enter the loop, which gives Between
  // the line it needs. Neither end counts as between, so it makes no difference whether sq itself
  // is in occupied.
  for (Squares on = (kThrough.straight[sq] & straight) | (kThrough.diagonal[sq] & diagonal); on;) {
    if (!(Between(sq, PopLowest(on)) & occupied)) return true;
  }
  return false;
}

// The squares a slider on sq reaches along the four lines, the first
// piece met on each line included. The first piece on a line is its lowest
// square on a line that runs to higher squares, its highest on one that
// runs to lower ones, and the squares beyond it are those of its own line.
template <int kLine>
Squares Along(int sq, Squares occupied) {
  const Squares line = kLineTable.beyond[kLine][sq];
  const Squares met = line & occupied;
  if (!met) return line;
  // Both builtins need a set that is not empty, which the return above sees to. A rook on a1
  // looking north with pieces on a3 and a6 finds first = 16 (a3); the XOR then drops a4 to a8 and
  // leaves a2 and a3.
  const int first = kLine < kSouth ? __builtin_ctzll(met) : 63 - __builtin_clzll(met);
  return line ^ kLineTable.beyond[kLine][first];
}
Squares RookReach(int sq, Squares occupied) {
  return Along<kNorth>(sq, occupied) | Along<kEast>(sq, occupied) | Along<kSouth>(sq, occupied) |
         Along<kWest>(sq, occupied);
}
Squares BishopReach(int sq, Squares occupied) {
  return Along<kNorthEast>(sq, occupied) | Along<kNorthWest>(sq, occupied) | Along<kSouthWest>(sq, occupied) |
         Along<kSouthEast>(sq, occupied);
}

// The squares a piece of kind (no pawn) on sq reaches, those of its own
// side included.
inline Squares PieceReach(Kind kind, int sq, Squares occupied) {
  switch (kind) {
    case kKnight: return kSteps.knight[sq];
    case kBishop: return BishopReach(sq, occupied);
    case kRook: return RookReach(sq, occupied);
    case kQueen: return RookReach(sq, occupied) | BishopReach(sq, occupied);
    case kKing: return kSteps.king[sq];
    // Pawns have no entry here, since their steps depend on colour and on what stands on the
    // target; AddPawnMoves makes them.
    default: return 0;
  }
}

int Count(Squares s) { return __builtin_popcountll(s); }

// The castling rights a move from or to a square leaves standing: a king
// or rook that moves, or a rook taken, loses its side's right.
struct RightsTable {
  std::uint8_t keptBy[64] = {};
  constexpr RightsTable() {
    // Squares other than the six where kings and rooks start keep every right, so Play can AND the
    // entries of both ends of a move without asking what moved. A rook taking from h1 to h8 (7 to
    // 63) ends both short rights at once.
    for (std::uint8_t& kept : keptBy) kept = kAllCastling;
    keptBy[4] = kAllCastling & ~(kWhiteShort | kWhiteLong);
    keptBy[7] = kAllCastling & ~kWhiteShort;
    keptBy[0] = kAllCastling & ~kWhiteLong;
    keptBy[60] = kAllCastling & ~(kBlackShort | kBlackLong);
    keptBy[63] = kAllCastling & ~kBlackShort;
    keptBy[56] = kAllCastling & ~kBlackLong;
  }
};
constexpr RightsTable kRights;
constexpr std::uint8_t RightsKeptBy(int sq) { return kRights.keptBy[sq]; }

// Indexed by the piece itself: 1 to 6 are White's, 9 to 14 Black's, and the blanks fill the values
// between and 0. So 'n' is piece 10.
constexpr char kPieceLetters[] = " PNBRQK  pnbrqk";
char LetterOf(Piece p) { return kPieceLetters[p]; }
Piece PieceOfLetter(char c) {
  for (Piece p = 1; p < 15; ++p)
    if (kPieceLetters[p] == c && c != ' ') return p;
  return kNoPiece;
}

// Castling: the king's and the rook's squares, and the squares that must
// be empty and those the king crosses, which no enemy may attack.
struct CastlingRule {
  std::uint8_t right;
  int king, kingTo, rook, rookTo;
  Squares empty, crossed;
};
// The crossed squares include the king's target but not its start, which AddCastling tests apart.
// On the queen's side b1 or b8 must be empty for the rook to pass, yet may be attacked, as the
// king does not cross it.
constexpr CastlingRule kCastlings[4] = {
    {kWhiteShort, 4, 6, 7, 5, Bit(5) | Bit(6), Bit(5) | Bit(6)},
    {kWhiteLong, 4, 2, 0, 3, Bit(1) | Bit(2) | Bit(3), Bit(2) | Bit(3)},
    {kBlackShort, 60, 62, 63, 61, Bit(61) | Bit(62), Bit(61) | Bit(62)},
    {kBlackLong, 60, 58, 56, 59, Bit(57) | Bit(58) | Bit(59), Bit(58) | Bit(59)},
};
// Null when the two squares fit no rule. Play and Unplay use the result without a test, so they
// ask only once they know the move castles.
const CastlingRule* CastlingOf(int king, int kingTo) {
  for (const CastlingRule& c : kCastlings)
    if (c.king == king && c.kingTo == kingTo) return &c;
  return nullptr;
}

bool ReadNumber(std::string_view text, int limit, int& out) {
  // Five digits make at most 99999, so the sum below cannot overflow an int. Leading zeros pass
  // within that length: "0012" is 12. When the text is refused, out may already have changed.
  if (text.empty() || text.size() > 5) return false;
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return out <= limit;
}

}  // namespace

std::string SquareName(int sq) {
  // Also the way Fen writes a missing en passant square. Square 28 has file 4 and rank 3, which
  // makes "e4".
  if (sq == kNoSquare) return "-";
  return {static_cast<char>('a' + FileOf(sq)), static_cast<char>('1' + RankOf(sq))};
}

// Setting up

// The starting position is read once and copied: every game replayed or
// read starts there.
Position::Position() : Position(StartPosition(), CopyTag{}) {}

const Position& Position::StartPosition() {
  static const Position start = [] {
    // Made with the empty tag because the default constructor calls this function, which would
    // then enter the initialisation of start again while it is still running.
    Position p{EmptyTag{}};
    std::string unused;
    // The read stands outside the assert, because NDEBUG removes an assert with everything in it.
    const bool read = p.ReadFen(kStartFen, unused);
    assert(read);
    (void)read;
    return p;
  }();
  return start;
}

// Copies field by field, so a field added to the class must be added here too, or Copy, San and
// the default constructor lose it.
Position::Position(const Position& o, CopyTag)
    : side_(o.side_),
      castling_(o.castling_),
      enPassant_(o.enPassant_),
      halfMoveClock_(o.halfMoveClock_),
      moveNumber_(o.moveNumber_) {
  for (int i = 0; i < 64; ++i) board_[i] = o.board_[i];
  byColour_[0] = o.byColour_[0];
  byColour_[1] = o.byColour_[1];
  for (int k = 0; k < kKinds; ++k) byKind_[k] = o.byKind_[k];
}

Position Position::Copy() const { return Position(*this, CopyTag{}); }

// Leaves a board without kings, which IsOk refuses. ReadFen starts from this state and demands
// both kings before its result goes anywhere.
void Position::Clear() {
  for (Piece& p : board_) p = kNoPiece;
  byColour_[0] = byColour_[1] = 0;
  for (Squares& s : byKind_) s = 0;
  side_ = kWhite;
  castling_ = 0;
  enPassant_ = kNoSquare;
  halfMoveClock_ = 0;
  moveNumber_ = 1;
}

void Position::Remove(int sq) {
  // The piece is read before the square is emptied, since its colour and kind tell which sets hold
  // the bit.
  const Piece p = board_[sq];
  byColour_[ColourOf(p)] &= ~Bit(sq);
  byKind_[KindOf(p)] &= ~Bit(sq);
  board_[sq] = kNoPiece;
}

void Position::MovePiece(int from, int to) {
  const Piece p = board_[from];
  // The XOR clears from and sets to in one go, which works only when from is occupied and to is
  // empty. A piece standing on the target has to be taken off first.
  const Squares both = Bit(from) | Bit(to);
  byColour_[ColourOf(p)] ^= both;
  byKind_[KindOf(p)] ^= both;
  board_[to] = p;
  board_[from] = kNoPiece;
}

int Position::KingSquare(Colour c) const {
  const Squares k = Pieces(c, kKing);
  // Code that uses the result as an index needs a king on the board, which is why ReadFen counts
  // the kings before it asks.
  return k ? LowestSquare(k) : kNoSquare;
}

bool Position::operator==(const Position& o) const {
  // The sets follow from the board and need no comparison. The clocks count as well, so the same
  // placement reached at another move number is not equal.
  for (int i = 0; i < 64; ++i)
    if (board_[i] != o.board_[i]) return false;
  return side_ == o.side_ && castling_ == o.castling_ && enPassant_ == o.enPassant_ &&
         halfMoveClock_ == o.halfMoveClock_ && moveNumber_ == o.moveNumber_;
}

// FEN

bool Position::ReadFen(std::string_view fen, std::string& reason) {
  // A run of blanks separates like a single one, and blanks at either end are ignored.
  std::string_view fields[6];
  int n = 0;
  std::size_t at = 0;
  while (at < fen.size()) {
    while (at < fen.size() && fen[at] == ' ') ++at;
    if (at == fen.size()) break;
    std::size_t end = fen.find(' ', at);
    if (end == std::string_view::npos) end = fen.size();
    // A seventh field is refused before it is stored, since the array has room for six.
    if (n == 6) {
      reason = "A FEN has six fields; this one has more.";
      return false;
    }
    fields[n++] = fen.substr(at, end - at);
    at = end;
  }
  if (n != 4 && n != 6) {
    reason = "A FEN has six fields (or four, without the clocks); this one has " + std::to_string(n) + ".";
    return false;
  }

  // Everything is read into p, and *this changes only at the end, so a refused FEN leaves the
  // position as it was. Copying and clearing avoids the default constructor, which would wait on
  // StartPosition while that is itself reading its FEN.
  Position p(*this, CopyTag{});
  p.Clear();
  int rank = 7, file = 0;
  bool afterDigit = false;
  for (char c : fields[0]) {
    if (c == '/') {
      // A slash must close a full rank, and none may come after the last one.
      if (file != 8 || rank == 0) {
        reason = "The board of a FEN has eight ranks of eight squares.";
        return false;
      }
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      // Without this "44" would pass as a second way to write "8".
      if (afterDigit) {
        reason = "The board of a FEN has no two digits in a row.";
        return false;
      }
      // A digit only moves the file on: Clear has already emptied the squares.
      file += c - '0';
      if (file > 8) {
        reason = "The board of a FEN has eight ranks of eight squares.";
        return false;
      }
    } else {
      const Piece piece = PieceOfLetter(c);
      if (piece == kNoPiece) {
        reason = std::string("The board of a FEN holds no '") + c + "'.";
        return false;
      }
      // Tested before Put, since a ninth piece has no square on this rank.
      if (file > 7) {
        reason = "The board of a FEN has eight ranks of eight squares.";
        return false;
      }
      p.Put(SquareAt(file++, rank), piece);
    }
    afterDigit = c >= '1' && c <= '8';
  }
  if (rank != 0 || file != 8) {
    reason = "The board of a FEN has eight ranks of eight squares.";
    return false;
  }
  // KingSquare is used for the check test at the end, so both kings must be known to exist by
  // then.
  if (Count(p.Pieces(kWhite, kKing)) != 1 || Count(p.Pieces(kBlack, kKing)) != 1) {
    reason = "A position has one king of each colour.";
    return false;
  }
  // The mask is the lowest and the highest byte, ranks one and eight. AddPawnMoves steps a pawn
  // one rank forward without looking for the edge of the board, and this rule is what allows it.
  if (p.byKind_[kPawn] & 0xFF000000000000FFULL) {
    reason = "A pawn cannot stand on the first or the last rank.";
    return false;
  }

  if (fields[1] == "w") {
    p.side_ = kWhite;
  } else if (fields[1] == "b") {
    p.side_ = kBlack;
  } else {
    reason = "The side to move of a FEN is w or b.";
    return false;
  }

  if (fields[2] != "-") {
    for (char c : fields[2]) {
      const std::uint8_t right = c == 'K' ? kWhiteShort : c == 'Q' ? kWhiteLong : c == 'k' ? kBlackShort : c == 'q' ? kBlackLong : 0;
      // The second half refuses a letter given twice, as its bit is already set.
      if (right == 0 || (p.castling_ & right)) {
        reason = "The castling rights of a FEN are - or some of KQkq, each once.";
        return false;
      }
      p.castling_ |= right;
    }
    // AddCastling takes a right as proof that king and rook are at home and does not look at the
    // board, so a right without them must not get in.
    if (!p.CastlingHasItsPieces()) {
      reason = "A castling right needs the king and that rook on their first squares.";
      return false;
    }
  }

  if (fields[3] != "-") {
    const std::string_view e = fields[3];
    // The pawn that passed belongs to the side not to move. With White to move, Black has just
    // played something like e7 to e5, and the square is e6, rank 5 counted from 0.
    const int passedRank = p.side_ == kWhite ? 5 : 2;
    if (e.size() != 2 || e[0] < 'a' || e[0] > 'h' || e[1] != '1' + passedRank) {
      reason = std::string("The en passant square of a FEN is - or a square on the ") +
               (p.side_ == kWhite ? "sixth" : "third") + " rank.";
      return false;
    }
    p.enPassant_ = static_cast<std::int8_t>(SquareAt(e[0] - 'a', passedRank));
    // This looks at the side to move and at the board, so both have to be read before it.
    if (!p.EnPassantWasPassedOver()) {
      reason = "The en passant square of a FEN is the one a pawn has just passed over.";
      return false;
    }
  }

  // With four fields the clocks keep what Clear gave them, 0 and 1.
  if (n == 6) {
    int clock = 0, number = 0;
    if (!ReadNumber(fields[4], 9999, clock)) {
      reason = "The half-move clock of a FEN is a number from 0 to 9999.";
      return false;
    }
    if (!ReadNumber(fields[5], 9999, number) || number < 1) {
      reason = "The move number of a FEN is a number from 1 to 9999.";
      return false;
    }
    // The limit of 9999 keeps both numbers within 16 bits.
    p.halfMoveClock_ = static_cast<std::int16_t>(clock);
    p.moveNumber_ = static_cast<std::int16_t>(number);
  }

  // Otherwise the side to move could take the king. The test needs the whole board and the side to
  // move, so it comes last.
  if (p.Attacked(p.KingSquare(Other(p.side_)), p.side_)) {
    reason = "The side that has just moved cannot be in check.";
    return false;
  }
  *this = std::move(p);
  CheckInDebug();
  return true;
}

std::string Position::Fen() const {
  std::string out;
  for (int rank = 7; rank >= 0; --rank) {
    // A run of empty squares is written when a piece or the end of the rank closes it, so a lone
    // king on e1 gives "4K3".
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const Piece p = board_[SquareAt(file, rank)];
      if (p == kNoPiece) {
        ++empty;
        continue;
      }
      if (empty) out += static_cast<char>('0' + empty);
      empty = 0;
      out += LetterOf(p);
    }
    if (empty) out += static_cast<char>('0' + empty);
    if (rank) out += '/';
  }
  out += side_ == kWhite ? " w " : " b ";
  if (castling_ == 0) out += '-';
  if (castling_ & kWhiteShort) out += 'K';
  if (castling_ & kWhiteLong) out += 'Q';
  if (castling_ & kBlackShort) out += 'k';
  if (castling_ & kBlackLong) out += 'q';
  // The en passant square is written after every double step, whether or not a pawn stands ready
  // to take there.
  out += ' ' + SquareName(enPassant_) + ' ' + std::to_string(halfMoveClock_) + ' ' + std::to_string(moveNumber_);
  return out;
}

// Attacks

bool Position::AttackedBy(int sq, Colour by, Squares theirs, Squares occupied) const {
  // Looks outward from sq: a knight on sq would attack just the squares from which a knight
  // attacks it, and the same goes for kings and sliders. Pawns attack one way only, so their table
  // is read for the other colour. The caller passes theirs and occupied so that LeavesKingSafe can
  // ask about a board not yet made; masking with theirs also leaves out a piece about to be
  // captured, which byKind_ still holds.
  return (kSteps.knight[sq] & byKind_[kKnight] & theirs) || (kSteps.king[sq] & byKind_[kKing] & theirs) ||
         (kSteps.pawn[Other(by)][sq] & byKind_[kPawn] & theirs) ||
         SlidersReach(sq, (byKind_[kRook] | byKind_[kQueen]) & theirs, (byKind_[kBishop] | byKind_[kQueen]) & theirs,
                      occupied);
}

bool Position::Attacked(int sq, Colour by) const { return AttackedBy(sq, by, byColour_[by], Occupied()); }

// Move generation

void Position::AddPawnMoves(MoveList& out) const {
  const Squares empty = ~Occupied();
  const int forward = side_ == kWhite ? 8 : -8;
  const int startRank = side_ == kWhite ? 1 : 6;
  const int lastRank = side_ == kWhite ? 7 : 0;
  // A pawn that reaches the last rank gives four moves, one for each piece it can become.
  const auto add = [&out, lastRank](int from, int to) {
    if (RankOf(to) != lastRank) {
      out.Add({static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), kNoKind});
      return;
    }
    for (Kind k : {kQueen, kRook, kBishop, kKnight})
      out.Add({static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), k});
  };
  // With the en passant square among the targets, that capture comes out of the same loop as the
  // others; LeavesKingSafe and Play then tell it apart.
  Squares targets = byColour_[Other(side_)];
  if (enPassant_ != kNoSquare) targets |= Bit(enPassant_);
  for (Squares pawns = Pieces(side_, kPawn); pawns;) {
    const int from = PopLowest(pawns);
    // No pawn stands on its last rank, so this square is on the board. The square beyond it is
    // looked at only from the starting rank, where it exists too.
    const int one = from + forward;
    if (empty & Bit(one)) {
      add(from, one);
      if (RankOf(from) == startRank && (empty & Bit(one + forward))) add(from, one + forward);
    }
    for (Squares takes = kSteps.pawn[side_][from] & targets; takes;) add(from, PopLowest(takes));
  }
}

void Position::AddCastling(MoveList& out) const {
  const Squares occupied = Occupied();
  for (const CastlingRule& c : kCastlings) {
    // The king's square 4 marks White's two rules. King and rook are not looked for: Play drops
    // the right as soon as either leaves its square or the rook is taken.
    if (!(castling_ & c.right) || (c.king == 4) != (side_ == kWhite) || (occupied & c.empty)) continue;
    // The king still stands on its square during these tests and could hide a crossed square from
    // a slider on the far side. Such a slider gives check, though, and that is refused here,
    // before the crossed squares are looked at.
    if (Attacked(c.king, Other(side_))) continue;
    bool crossedSafe = true;
    for (Squares s = c.crossed; s && crossedSafe;) crossedSafe = !Attacked(PopLowest(s), Other(side_));
    if (crossedSafe) out.Add({static_cast<std::int8_t>(c.king), static_cast<std::int8_t>(c.kingTo), kNoKind});
  }
}

// These moves may leave the mover's king attacked, except for castling, which AddCastling has
// already tested in full.
void Position::PseudoMoves(MoveList& out) const {
  const Squares own = byColour_[side_];
  const Squares occupied = Occupied();
  AddPawnMoves(out);
  for (Squares pieces = own & ~byKind_[kPawn]; pieces;) {
    const int from = PopLowest(pieces);
    Squares reach = PieceReach(KindOf(board_[from]), from, occupied);
    for (reach &= ~own; reach;) out.Add({static_cast<std::int8_t>(from), static_cast<std::int8_t>(PopLowest(reach)), kNoKind});
  }
  AddCastling(out);
}

// Whether the mover's king stands unattacked once m (a move by the
// movement rules, castling already checked) is made: the board after it is
// told by the sets alone.
inline bool Position::LeavesKingSafe(Move m) const {
  const Colour them = Other(side_);
  // The XOR empties the square left, which is sure to be occupied. The target is ORed in because
  // on a capture its bit is set already, and an XOR would clear it.
  Squares occupied = (Occupied() ^ Bit(m.from)) | Bit(m.to);
  Squares captured = Bit(m.to) & byColour_[them];
  if (IsEnPassantCapture(m)) {
    // En passant empties two squares at once, which can open a rank. With a white king on a5, a
    // white pawn on b5, a black pawn on c5 and a black rook on h5, taking on c6 (42) removes c5
    // (34) as well, and the rook then reaches the king.
    const int taken = m.to + (side_ == kWhite ? -8 : 8);
    occupied ^= Bit(taken);
    captured = Bit(taken);
  }
  // A moving king is tested on its target with its old square empty, so it cannot hide behind
  // itself: with a rook on e8, a king on e4 may not step to e3.
  const int king = KindOf(board_[m.from]) == kKing ? m.to : KingSquare(side_);
  // Without taking the captured piece out, capturing a checking piece would still look like
  // standing in check.
  return !AttackedBy(king, them, byColour_[them] & ~captured, occupied);
}

void Position::LegalMoves(MoveList& out) const {
  MoveList pseudo;
  PseudoMoves(pseudo);
  out.count = 0;
  // Castling skips the test because LeavesKingSafe does not move the rook, and its squares were
  // checked when it was made.
  for (const Move& m : pseudo)
    if (IsCastling(m) || LeavesKingSafe(m)) out.Add(m);
}

bool Position::IsLegal(Move m) const {
  // The origin is tested first because board_ is indexed by it. A target off the board is left to
  // MovesTo, which then gives an empty list.
  if (m.from < 0 || m.from > 63 || board_[m.from] == kNoPiece || ColourOf(board_[m.from]) != side_) return false;
  MoveList moves;
  MovesTo(m.to, KindOf(board_[m.from]), moves);
  for (const Move& l : moves)
    if (l == m) return true;
  return false;
}

// PieceReach turned round: it starts at the target and finds the pieces that could come there.
// Pins are ignored, so a caller that needs legal moves must still ask LeavesKingSafe. For a pawn
// the result is empty; PawnReachersOf does that work.
inline Squares Position::PieceReachersOf(int to, Kind kind) const {
  const Squares ours = Pieces(side_, kind);
  Squares lines = 0;
  switch (kind) {
    case kKnight: return kSteps.knight[to] & ours;
    case kKing: return kSteps.king[to] & ours;
    case kBishop: lines = kThrough.diagonal[to]; break;
    case kRook: lines = kThrough.straight[to]; break;
    case kQueen: lines = kThrough.straight[to] | kThrough.diagonal[to]; break;
    default: return 0;
  }
  // The pieces on the square's lines with nothing between.
  Squares reach = 0;
  const Squares occupied = Occupied();
  for (Squares on = lines & ours; on;) {
    const int from = PopLowest(on);
    if (!(Between(to, from) & occupied)) reach |= Bit(from);
  }
  return reach;
}

// A step or a first double step onto an empty square, a capture of a
// piece, or en passant onto the square passed over; the pawns a capture
// comes from stand where a pawn of the other side on the square would
// attack.
Squares Position::PawnReachersOf(int to) const {
  const Squares ours = Pieces(side_, kPawn);
  const Squares occupied = Occupied();
  const int forward = side_ == kWhite ? 8 : -8;
  Squares from = 0;
  if (!(occupied & Bit(to))) {
    // For White and e4 (28), one is e3 (20), and if that is empty the double step comes from e2
    // (12). A target on the mover's first rank puts one off the board, as d1 (3) gives -5, hence
    // the range tests. The rank test does the same for the square farther back.
    const int one = to - forward;
    if (one >= 0 && one < 64 && (ours & Bit(one))) {
      from |= Bit(one);
    } else if (one >= 0 && one < 64 && !(occupied & Bit(one)) && RankOf(to) == (side_ == kWhite ? 3 : 4) &&
               (ours & Bit(one - forward))) {
      from |= Bit(one - forward);
    }
  }
  if ((byColour_[Other(side_)] & Bit(to)) || to == enPassant_) from |= kSteps.pawn[Other(side_)][to] & ours;
  return from;
}

void Position::MovesTo(int to, Kind kind, MoveList& out) const {
  out.count = 0;
  // A piece of the mover's own on the target rules out every move there, so the functions that
  // look for reachers need not test for it.
  if (to < 0 || to > 63 || (byColour_[side_] & Bit(to))) return;
  const bool promotes = kind == kPawn && RankOf(to) == (side_ == kWhite ? 7 : 0);
  for (Squares from = kind == kPawn ? PawnReachersOf(to) : PieceReachersOf(to, kind); from;) {
    const Move m{static_cast<std::int8_t>(PopLowest(from)), static_cast<std::int8_t>(to), kNoKind};
    // Tested once, before the promotions are spread out: what the pawn becomes cannot change
    // whether its own king is attacked.
    if (!LeavesKingSafe(m)) continue;
    if (!promotes) {
      out.Add(m);
      continue;
    }
    for (Kind k : {kQueen, kRook, kBishop, kKnight}) out.Add({m.from, m.to, k});
  }
  // Castling is no entry of the king's step table, so it is added apart. The four squares are c1,
  // g1, c8 and g8, the only ones a castling king lands on.
  if (kind == kKing && castling_ && (to == 2 || to == 6 || to == 58 || to == 62)) {
    MoveList castlings;
    AddCastling(castlings);
    for (const Move& m : castlings)
      if (m.to == to) out.Add(m);
  }
}

// Piece by piece, up to the first legal move. Castling is never the only
// one: the square the king crosses is a legal step of its own.
bool Position::HasLegalMove() const {
  const Squares own = byColour_[side_];
  const Squares occupied = Occupied();
  // Each move is tested as soon as it is found, so in most positions little of the board is
  // visited.
  for (Squares pieces = own & ~byKind_[kPawn]; pieces;) {
    const int from = PopLowest(pieces);
    Squares reach = PieceReach(KindOf(board_[from]), from, occupied);
    for (reach &= ~own; reach;)
      if (LeavesKingSafe({static_cast<std::int8_t>(from), static_cast<std::int8_t>(PopLowest(reach)), kNoKind}))
        return true;
  }
  // Pawns come last because their moves are gathered into a list before the first is tested.
  MoveList pawnMoves;
  AddPawnMoves(pawnMoves);
  for (const Move& m : pawnMoves)
    if (LeavesKingSafe(m)) return true;
  return false;
}

bool Position::FindMove(int from, int to, Kind promotion, Move& out) const {
  const Move wanted{static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), promotion};
  // The range is tested on the ints and not on wanted, where the cast has already cut them to
  // eight bits: 256 would become 0 and pass for a1. When the move is refused, out is left alone.
  if (from < 0 || from > 63 || to < 0 || to > 63 || !IsLegal(wanted)) return false;
  out = wanted;
  return true;
}

// Doing and undoing moves

void Position::Play(Move m, Undo& undo) {
  // The move must be legal here; nothing below checks it.
  const Piece piece = board_[m.from];
  const Kind kind = KindOf(piece);
  const Colour us = side_;
  Piece captured = board_[m.to];
  // What the move alone cannot tell Unplay is saved before anything changes.
  undo.castling = castling_;
  undo.enPassant = enPassant_;
  undo.halfMoveClock = halfMoveClock_;
  undo.moveNumber = moveNumber_;

  if (kind == kPawn && m.to == enPassant_ && FileOf(m.from) != FileOf(m.to)) {
    // The pawn taken stands beside the mover, not on the target: White's e5xd6 lands on 43 and
    // removes 35, d5.
    const int taken = m.to + (us == kWhite ? -8 : 8);
    captured = board_[taken];
    Remove(taken);
  } else if (captured != kNoPiece) {
    // These bits must go before the XORs below. When a rook takes a rook, the target's bit in the
    // rook set is already on, and the XOR would turn it off. The board needs no clearing, as the
    // mover overwrites the square.
    byColour_[Other(us)] &= ~Bit(m.to);
    byKind_[KindOf(captured)] &= ~Bit(m.to);
  }
  undo.captured = captured;
  // The mover leaves its square and stands on the target, as itself or as
  // the piece it becomes.
  const Squares both = Bit(m.from) | Bit(m.to);
  byColour_[us] ^= both;
  board_[m.from] = kNoPiece;
  if (m.promotion == kNoKind) {
    byKind_[kind] ^= both;
    board_[m.to] = piece;
  } else {
    // The pawn only leaves its set and the new piece only enters its own, so one XOR over both
    // squares would not do here.
    byKind_[kPawn] &= ~Bit(m.from);
    byKind_[m.promotion] |= Bit(m.to);
    board_[m.to] = MakePiece(us, m.promotion);
  }
  // An ordinary king step changes the square number by 1, 7, 8 or 9, so a difference of 2 is
  // castling. The king has moved by now and only the rook is left.
  if (kind == kKing && (m.to - m.from == 2 || m.from - m.to == 2)) {
    const CastlingRule* c = CastlingOf(m.from, m.to);
    MovePiece(c->rook, c->rookTo);
  }

  // The square left covers a king or rook that moves, the target a rook that is taken.
  if (castling_) castling_ &= RightsKeptBy(m.from) & RightsKeptBy(m.to);
  // A double step changes the square by 16, and the mean is the square passed over: 12 and 28 (e2
  // to e4) give 20, e3. Any other move clears it, so the chance to take en passant lasts one move.
  enPassant_ = kind == kPawn && (m.to - m.from == 16 || m.from - m.to == 16)
                   ? static_cast<std::int8_t>((m.from + m.to) / 2)
                   : static_cast<std::int8_t>(kNoSquare);
  // Both counts stop at the largest 16-bit value; wrapping round would make them negative, which
  // IsOk refuses.
  constexpr std::int16_t kMostCount = 32767;
  halfMoveClock_ = kind == kPawn || captured != kNoPiece ? 0
                   : halfMoveClock_ < kMostCount      ? static_cast<std::int16_t>(halfMoveClock_ + 1)
                                                      : kMostCount;
  if (us == kBlack && moveNumber_ < kMostCount) ++moveNumber_;
  side_ = Other(us);
  CheckInDebug();
}

void Position::Unplay(Move m, const Undo& undo) {
  // The state goes back before the pieces, because the colour of the pawn put back and the square
  // of an en passant capture are worked out from side_ as it was before the move.
  side_ = Other(side_);
  moveNumber_ = undo.moveNumber;
  castling_ = undo.castling;
  enPassant_ = undo.enPassant;
  halfMoveClock_ = undo.halfMoveClock;

  // The promoted piece turns into a pawn again on the target, so the step back below carries a
  // pawn.
  if (m.promotion != kNoKind) {
    Remove(m.to);
    Put(m.to, MakePiece(side_, kPawn));
  }
  MovePiece(m.to, m.from);
  // With the mover back on its square, the move is told as before it.
  if (IsCastling(m)) {
    const CastlingRule* c = CastlingOf(m.from, m.to);
    MovePiece(c->rookTo, c->rook);
  }
  // Only now is the target free: the mover stood there, and Put before it left would have two
  // pieces on one square.
  if (undo.captured != kNoPiece) {
    Put(IsEnPassantCapture(m) ? m.to + (side_ == kWhite ? -8 : 8) : m.to, undo.captured);
  }
  CheckInDebug();
}

// SAN

std::string Position::SanWithoutMark(Move m) const {
  if (IsCastling(m)) return m.to > m.from ? "O-O" : "O-O-O";
  const Kind kind = KindOf(board_[m.from]);
  const bool capture = board_[m.to] != kNoPiece || IsEnPassantCapture(m);
  char out[8];  // the longest is Qa1xb2 or exd8=Q
  int n = 0;
  if (kind == kPawn) {
    if (capture) out[n++] = static_cast<char>('a' + FileOf(m.from));
  } else {
    out[n++] = KindLetter(kind);
    // The other legal moves of a piece of the kind to the same square,
    // looked for where another piece of the kind reaches it.
    MoveList moves;
    // The first test is cheap but counts pinned pieces; MovesTo then drops them, as SAN names only
    // legal rivals. With knights on b1 and f3 and the one on f3 pinned, b1 to d2 is Nd2, not Nbd2.
    if (kind != kKing && (PieceReachersOf(m.to, kind) & ~Bit(m.from))) MovesTo(m.to, kind, moves);
    bool twin = false, sameFile = false, sameRank = false;
    for (const Move& o : moves) {
      if (o.from == m.from) continue;
      twin = true;
      sameFile = sameFile || FileOf(o.from) == FileOf(m.from);
      sameRank = sameRank || RankOf(o.from) == RankOf(m.from);
    }
    // The file is given unless a rival shares it, then the rank, and both when one rival shares
    // the file and another the rank. Rooks on a1 and a5 going to a3 give R1a3; queens on a1, a3
    // and c1 going to b2 give Qa1b2 for the first.
    if (twin && (!sameFile || sameRank)) out[n++] = static_cast<char>('a' + FileOf(m.from));
    if (twin && sameFile) out[n++] = static_cast<char>('1' + RankOf(m.from));
  }
  if (capture) out[n++] = 'x';
  out[n++] = static_cast<char>('a' + FileOf(m.to));
  out[n++] = static_cast<char>('1' + RankOf(m.to));
  if (m.promotion != kNoKind) {
    out[n++] = '=';
    out[n++] = KindLetter(m.promotion);
  }
  return std::string(out, static_cast<std::size_t>(n));
}

std::string Position::San(Move m) const {
  std::string out = SanWithoutMark(m);
  // The mark depends on the position after the move, so the move is played on a copy and this
  // position stays as it is.
  Position after = Copy();
  Undo undo;
  after.Play(m, undo);
  if (const char mark = after.CheckMark()) out += mark;
  return out;
}

char Position::CheckMark() const {
  if (!InCheck()) return 0;
  // The search for a legal move runs only when there is check, so stalemate gets no mark.
  return HasLegalMove() ? '+' : '#';
}

bool Position::ReadSan(std::string_view san, Move& out, std::string& reason) const {
  // The messages quote the text as it was given, while san is cut down step by step.
  const std::string given(san);
  // The marks and annotations after the move: check, mate, !, ?, e.p.
  std::size_t end = san.size();
  while (end > 0 && (san[end - 1] == '+' || san[end - 1] == '#' || san[end - 1] == '!' || san[end - 1] == '?'))
    --end;
  san = san.substr(0, end);
  // The words are dropped without a test that the move is en passant. Something must stand before
  // them, so "ep" alone is not cut to nothing.
  for (std::string_view tail : {"e.p.", "ep"}) {
    if (san.size() > tail.size() && san.substr(san.size() - tail.size()) == tail) {
      san.remove_suffix(tail.size());
      while (!san.empty() && san.back() == ' ') san.remove_suffix(1);
      break;
    }
  }
  if (san.empty()) {
    reason = "\"" + given + "\" names no move.";
    return false;
  }

  MoveList moves;
  LegalMoves(moves);
  if (san == "O-O" || san == "0-0" || san == "O-O-O" || san == "0-0-0") {
    // Three characters are the short form; capital O and zero are both taken.
    const bool isShort = san.size() == 3;
    for (const Move& m : moves) {
      if (IsCastling(m) && (m.to > m.from) == isShort) {
        out = m;
        return true;
      }
    }
    reason = "\"" + given + "\": castling " + (isShort ? "king-side" : "queen-side") + " is not legal here.";
    return false;
  }

  // [piece] [file] [rank] [x] square [=] [promotion]
  Kind kind = kPawn;
  std::size_t i = 0;
  // A leading P is not read as a piece: it stays in rest and is refused below, so "Pe4" is not a
  // move here.
  if (san[0] != 'P' && KindOfLetter(san[0]) != kNoKind) kind = KindOfLetter(san[i++]);
  // The piece a pawn becomes: =Q or Q, or after '=' in lower case (=q).
  Kind promotion = kNoKind;
  std::string_view rest = san.substr(i);
  if (rest.size() >= 2 && rest[rest.size() - 2] == '=') {
    const char letter = rest.back();
    promotion = PromotionKind(letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter);
    if (promotion == kNoKind) {
      reason = "\"" + given + "\" names no piece a pawn can become.";
      return false;
    }
    rest.remove_suffix(2);
  } else if (!rest.empty() && PromotionKind(rest.back()) != kNoKind) {
    promotion = PromotionKind(rest.back());
    rest.remove_suffix(1);
  }
  const auto isFile = [](char c) { return c >= 'a' && c <= 'h'; };
  const auto isRank = [](char c) { return c >= '1' && c <= '8'; };
  if (rest.size() < 2 || !isFile(rest[rest.size() - 2]) || !isRank(rest.back())) {
    reason = "\"" + given + "\" is not a move in SAN.";
    return false;
  }
  // The rest is read from its end, since the target is the one part that must be there. "R1xa3"
  // arrives as "1xa3": a3 is the target, the x is dropped, and 1 is left for the origin.
  const int to = SquareAt(rest[rest.size() - 2] - 'a', rest.back() - '1');
  rest.remove_suffix(2);
  if (!rest.empty() && (rest.back() == 'x' || rest.back() == ':')) rest.remove_suffix(1);
  // -1 means not given. File and rank may both be given, so "e2e4" and "Ng1f3" are read as well.
  int fromFile = -1, fromRank = -1;
  if (!rest.empty() && isFile(rest[0])) {
    fromFile = rest[0] - 'a';
    rest.remove_prefix(1);
  }
  if (!rest.empty() && isRank(rest[0])) {
    fromRank = rest[0] - '1';
    rest.remove_prefix(1);
  }
  if (!rest.empty()) {
    reason = "\"" + given + "\" is not a move in SAN.";
    return false;
  }

  int found = 0;
  std::string others;
  for (const Move& m : moves) {
    if (m.to != to || KindOf(board_[m.from]) != kind || IsCastling(m)) continue;
    if ((fromFile >= 0 && FileOf(m.from) != fromFile) || (fromRank >= 0 && RankOf(m.from) != fromRank)) continue;
    // A pawn's move without its file stays on the file (e4; a capture is exd5).
    if (kind == kPawn && fromFile < 0 && FileOf(m.from) != FileOf(to)) continue;
    // The promotion must match exactly, so "e8" without a piece finds nothing and gets the message
    // of its own after the loop.
    if (m.promotion != promotion) continue;
    if (found++) others += " or ";
    others += SanWithoutMark(m);
    // This holds the last match, so out counts only when the result is true.
    out = m;
  }
  if (found == 1) return true;
  if (found > 1) {
    reason = "\"" + given + "\" is ambiguous: it could be " + others + ".";
    return false;
  }
  if (kind == kPawn && promotion == kNoKind && RankOf(to) == (side_ == kWhite ? 7 : 0)) {
    reason = "\"" + given + "\" reaches the last rank without naming the piece the pawn becomes.";
    return false;
  }
  reason = "\"" + given + "\" is not a legal move here.";
  return false;
}

// Invariants

bool Position::CastlingHasItsPieces() const {
  // The right is enough reason to look: without it the king and the rook may stand anywhere.
  for (const CastlingRule& c : kCastlings) {
    const Colour side = c.king == 4 ? kWhite : kBlack;
    if ((castling_ & c.right) &&
        (board_[c.king] != MakePiece(side, kKing) || board_[c.rook] != MakePiece(side, kRook)))
      return false;
  }
  return true;
}

bool Position::EnPassantWasPassedOver() const {
  if (enPassant_ == kNoSquare) return true;
  const int ahead = side_ == kWhite ? -8 : 8;  // toward the pawn that passed
  // The rank is tested first, which keeps the two squares next to it on the board. With White to
  // move and e6 (44), the black pawn must stand on e5 (36) while e6 and e7 (52) are empty.
  return RankOf(enPassant_) == (side_ == kWhite ? 5 : 2) && board_[enPassant_] == kNoPiece &&
         board_[enPassant_ - ahead] == kNoPiece && board_[enPassant_ + ahead] == MakePiece(Other(side_), kPawn);
}

// Reports the first rule found broken, and why may be null. The order counts: the sets are
// compared with the board before they are used, and the kings are counted before the last attack
// test takes a king's square as an index.
bool Position::IsOk(std::string* why) const {
  const auto fail = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (byColour_[kWhite] & byColour_[kBlack]) return fail("a square holds both colours");
  Squares kinds = 0;
  // The count starts at pawns because the set of kNoKind must stay empty, which is tested after
  // the loop.
  for (int k = kPawn; k < kKinds; ++k) {
    if (kinds & byKind_[k]) return fail("a square holds two kinds");
    kinds |= byKind_[k];
  }
  if (byKind_[kNoKind] || kinds != Occupied()) return fail("the kind sets and the colour sets disagree");
  for (int sq = 0; sq < 64; ++sq) {
    const Piece p = board_[sq];
    const bool set = Occupied() & Bit(sq);
    if ((p != kNoPiece) != set) return fail("the squares and the sets disagree");
    if (p != kNoPiece && (!(byColour_[ColourOf(p)] & Bit(sq)) || !(byKind_[KindOf(p)] & Bit(sq)) ||
                          KindOf(p) == kNoKind || KindOf(p) >= kKinds || ColourOf(p) > kBlack))
      return fail("a square holds another piece than its sets say");
  }
  if (Count(Pieces(kWhite, kKing)) != 1 || Count(Pieces(kBlack, kKing)) != 1) return fail("not one king a side");
  if (byKind_[kPawn] & 0xFF000000000000FFULL) return fail("a pawn on the first or last rank");
  if (!CastlingHasItsPieces()) return fail("a castling right without its king and rook");
  if (!EnPassantWasPassedOver()) return fail("an en passant square with no pawn just past it");
  // After Play this is also what a move that leaves its own king attacked runs into.
  if (Attacked(KingSquare(Other(side_)), side_)) return fail("the side not to move is in check");
  if (halfMoveClock_ < 0 || moveNumber_ < 1) return fail("a clock out of range");
  return true;
}

// With NDEBUG the body is empty. Otherwise each call goes over the whole board, and a broken rule
// prints the position and ends the program.
void Position::CheckInDebug() const {
#ifndef NDEBUG
  std::string why;
  if (!IsOk(&why)) {
    std::fprintf(stderr, "chess::Position: %s in %s\n", why.c_str(), Fen().c_str());
    std::abort();
  }
#endif
}

}  // namespace chess
