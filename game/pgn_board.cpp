#include "pgn_board.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pgn {

namespace {

bool IsWhitePiece(char p) { return p >= 'A' && p <= 'Z'; }
bool IsBlackPiece(char p) { return p >= 'a' && p <= 'z'; }

char Colored(char kind, bool white) {
  return white ? kind : static_cast<char>(kind - 'A' + 'a');
}

// (file, rank) steps; a step that leaves the board gives -1.
constexpr int Offset(int sq, int df, int dr) {
  const int f = sq % 8 + df;
  const int r = sq / 8 + dr;
  if (f < 0 || f > 7 || r < 0 || r > 7) return -1;
  return r * 8 + f;
}

constexpr int kKnightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr int kKingSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
// The lines, straight ones first: 0 to 3 for rooks, 4 to 7 for bishops.
constexpr int kLines[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr int kFirstDiagonal = 4;

using Squares = std::uint64_t;

// What each byte is as a square's content: the index of its kind among the
// kind sets (-1 for what is no piece) and its side (0 White, 1 Black, -1
// neither), so that a piece is put or taken without a test of its letter.
struct PieceClasses {
  std::int8_t kind[256] = {};
  std::int8_t colour[256] = {};
  constexpr PieceClasses() {
    for (int c = 0; c < 256; ++c) kind[c] = colour[c] = -1;
    for (int c = 'A'; c <= 'Z'; ++c) colour[c] = 0;
    for (int c = 'a'; c <= 'z'; ++c) colour[c] = 1;
    const char kinds[] = "KQRBNP";  // in the order of Position's kind sets
    for (int k = 0; k < 6; ++k) {
      kind[static_cast<unsigned char>(kinds[k])] = static_cast<std::int8_t>(k);
      kind[static_cast<unsigned char>(kinds[k] - 'A' + 'a')] = static_cast<std::int8_t>(k);
    }
  }
};
constexpr PieceClasses kPieces;

int ColourOf(char piece) { return kPieces.colour[static_cast<unsigned char>(piece)]; }

// The castling rights (bits as Position keeps them) that a move from or to
// a square ends: those of the king or the rook whose home it is.
struct CastlingHomes {
  std::uint8_t rightsEnded[64] = {};
  constexpr CastlingHomes() {
    rightsEnded[4] = 0x3;   // e1: both of White's
    rightsEnded[7] = 0x1;   // h1
    rightsEnded[0] = 0x2;   // a1
    rightsEnded[60] = 0xC;  // e8: both of Black's
    rightsEnded[63] = 0x4;  // h8
    rightsEnded[56] = 0x8;  // a8
  }
};
constexpr CastlingHomes kHomes;

constexpr Squares Bit(int sq) { return Squares{1} << sq; }
int Lowest(Squares s) { return __builtin_ctzll(s); }
int Highest(Squares s) { return 63 - __builtin_clzll(s); }

// What every square reaches, worked out when the program is built: the
// jumps in the order the moves are listed, and the lines square by square
// from the nearest.
struct Tables {
  std::int8_t knight[64][9] = {};  // the targets, -1 after the last
  std::int8_t king[64][9] = {};
  std::int8_t line[64][8][8] = {};  // along each line, nearest first, -1 after the last
  Squares knightSet[64] = {};
  Squares kingSet[64] = {};
  Squares lineSet[64][8] = {};
  Squares straightSet[64] = {};
  Squares diagonalSet[64] = {};
  Squares pawnFrom[2][64] = {};  // where a White (0) or Black (1) pawn stands that attacks the square
  std::int8_t through[64][64] = {};  // the line from the first square that passes the second, -1 for none

  constexpr Tables() {
    for (int sq = 0; sq < 64; ++sq) {
      auto jumps = [sq](const int (&steps)[8][2], std::int8_t (&list)[9], Squares& set) {
        int n = 0;
        set = 0;
        for (const auto& d : steps) {
          const int to = Offset(sq, d[0], d[1]);
          if (to < 0) continue;
          list[n++] = static_cast<std::int8_t>(to);
          set |= Bit(to);
        }
        for (; n < 9; ++n) list[n] = -1;
      };
      jumps(kKnightSteps, knight[sq], knightSet[sq]);
      jumps(kKingSteps, king[sq], kingSet[sq]);
      straightSet[sq] = diagonalSet[sq] = 0;
      for (int other = 0; other < 64; ++other) through[sq][other] = -1;
      for (int d = 0; d < 8; ++d) {
        int n = 0;
        lineSet[sq][d] = 0;
        for (int at = Offset(sq, kLines[d][0], kLines[d][1]); at >= 0; at = Offset(at, kLines[d][0], kLines[d][1])) {
          line[sq][d][n++] = static_cast<std::int8_t>(at);
          lineSet[sq][d] |= Bit(at);
          through[sq][at] = static_cast<std::int8_t>(d);
        }
        for (; n < 8; ++n) line[sq][d][n] = -1;
        (d < kFirstDiagonal ? straightSet[sq] : diagonalSet[sq]) |= lineSet[sq][d];
      }
      for (int colour = 0; colour < 2; ++colour) {
        pawnFrom[colour][sq] = 0;
        for (int df : {-1, 1}) {
          // An attacking pawn stands one rank behind the square, as it moves.
          const int from = Offset(sq, df, colour == 0 ? -1 : 1);
          if (from >= 0) pawnFrom[colour][sq] |= Bit(from);
        }
      }
    }
  }
};

constexpr Tables kTables;

const Tables& T() { return kTables; }

// Lines that run towards higher squares (east, north, north-east, north-west).
bool Rising(int d) { return kLines[d][1] * 8 + kLines[d][0] > 0; }

// The nearest occupied square along line d of sq; there is one.
int Nearest(int sq, int d, Squares occupied) {
  const Squares on = T().lineSet[sq][d] & occupied;
  return Rising(d) ? Lowest(on) : Highest(on);
}

// The pieces of one side that could attack, and what stands on the board.
struct Attackers {
  Squares pawns, knights, kings, straight, diagonal;  // straight: rooks and queens; diagonal: bishops and queens
  Squares occupied;
};

// Whether the attackers reach sq; colour is theirs, for the pawns.
bool Reaches(const Attackers& a, int sq, int colour) {
  const Tables& t = T();
  if ((t.pawnFrom[colour][sq] & a.pawns) != 0 || (t.knightSet[sq] & a.knights) != 0 ||
      (t.kingSet[sq] & a.kings) != 0) {
    return true;
  }
  // A rook, bishop or queen on one of the square's lines of its kind
  // reaches it when nothing stands between: it is the first piece along
  // that line (each one stands on the board, so the line has one).
  for (Squares on = (t.straightSet[sq] & a.straight) | (t.diagonalSet[sq] & a.diagonal); on != 0; on &= on - 1) {
    const int at = Lowest(on);
    if (Nearest(sq, t.through[sq][at], a.occupied) == at) return true;
  }
  return false;
}

}  // namespace

// Set up once and copied: every game read starts here.
Position::Position() {
  static const Position start{Start{}};
  *this = start;
}

Position::Position(Start) {
  static const char kBackRank[] = "RNBQKBNR";
  for (int f = 0; f < 8; ++f) {
    Put(f, kBackRank[f]);
    Put(8 + f, 'P');
    Put(48 + f, 'p');
    Put(56 + f, Colored(kBackRank[f], false));
  }
}

Position Position::FromGame(const ChessGame& g, char sideToMove, int enPassant) {
  Position p{Empty{}};
  for (const ChessPos& e : g.PosArray) {
    if (e.Alive != 1 || e.File < 'a' || e.File > 'h' || e.Rank < '1' || e.Rank > '8') continue;
    const int sq = SquareOf(e.File, e.Rank);
    if (p.squares_[sq] == 0) p.Put(sq, Colored(e.Piece, e.Color == 'W'));
  }
  auto unmoved = [&g](int i, char piece, char file, char rank) {
    const ChessPos& e = g.PosArray[i];
    return e.Alive == 1 && e.Origin == 1 && e.Piece == piece && e.File == file && e.Rank == rank;
  };
  const bool wk = unmoved(4, 'K', 'e', '1');
  const bool bk = unmoved(20, 'K', 'e', '8');
  p.castle_ = static_cast<std::uint8_t>((wk && g.WhiteCanCastleK == 1 && unmoved(7, 'R', 'h', '1') ? 0x1 : 0) |
                                        (wk && g.WhiteCanCastleQ == 1 && unmoved(0, 'R', 'a', '1') ? 0x2 : 0) |
                                        (bk && g.BlackCanCastleK == 1 && unmoved(23, 'R', 'h', '8') ? 0x4 : 0) |
                                        (bk && g.BlackCanCastleQ == 1 && unmoved(16, 'R', 'a', '8') ? 0x8 : 0));
  p.side_ = sideToMove;
  p.enPassant_ = enPassant;
  return p;
}

// The index of a piece's kind in kind_, -1 for what is no piece.
int Position::KindIndex(char piece) {
  static_assert(kKing == 0 && kQueen == 1 && kRook == 2 && kBishop == 3 && kKnight == 4 && kPawn == 5,
                "the kinds in the order of kPieces");
  return kPieces.kind[static_cast<unsigned char>(piece)];
}

// A square's piece, in the board and in its sets. Anything that is not
// empty stands in the way of a line; a letter is a piece of its side.
inline void Position::Put(int sq, char piece) {
  const Squares bit = Bit(sq);
  const char old = squares_[sq];
  if (old != 0) {
    occupied_ &= ~bit;
    if (const int colour = ColourOf(old); colour >= 0) colour_[colour] &= ~bit;
    if (const int kind = KindIndex(old); kind >= 0) kind_[kind] &= ~bit;
  }
  squares_[sq] = piece;
  if (piece == 0) return;
  occupied_ |= bit;
  if (const int colour = ColourOf(piece); colour >= 0) colour_[colour] |= bit;
  if (const int kind = KindIndex(piece); kind >= 0) kind_[kind] |= bit;
}

// The first square of a colour's king (0 White, 1 Black), -1 when it has none.
int Position::KingOf(int colour) const {
  const Squares kings = kind_[kKing] & colour_[colour];
  return kings == 0 ? -1 : Lowest(kings);
}

bool Position::IsOwn(char piece) const {
  return side_ == 'W' ? IsWhitePiece(piece) : IsBlackPiece(piece);
}

bool Position::IsEnemy(char piece) const {
  return side_ == 'W' ? IsBlackPiece(piece) : IsWhitePiece(piece);
}

inline bool Position::ReachedOn(const Squares (&kinds)[kKinds], Squares theirs, Squares occupied, int sq, int colour) {
  const Attackers a{kinds[kPawn] & theirs,
                    kinds[kKnight] & theirs,
                    kinds[kKing] & theirs,
                    (kinds[kRook] | kinds[kQueen]) & theirs,
                    (kinds[kBishop] | kinds[kQueen]) & theirs,
                    occupied};
  return Reaches(a, sq, colour);
}

bool Position::Reached(int sq, int colour, Squares taken, Squares occupied) const {
  return ReachedOn(kind_, colour_[colour] & ~taken, occupied, sq, colour);
}

bool Position::Attacked(int sq, bool byWhite) const { return Reached(sq, byWhite ? 0 : 1, 0, occupied_); }

bool Position::InCheck() const {
  const int king = KingOf(side_ == 'W' ? 0 : 1);
  return king >= 0 && Attacked(king, side_ != 'W');
}

// Whether the mover's king stays unattacked once m is made, judged on the
// board as it would be, as Play makes it. The usual move leaves its square,
// takes what stands on its target and fills it: when the king is not in
// check and does not move, only a line from the king through the square
// left can open, so a piece on no such line, or one that stays on it, is
// free to go, and one that leaves it is pinned when the first piece beyond
// it is an enemy that moves along such lines. Otherwise the king's square
// is looked at with the piece taken and the two squares changed. En
// passant and castling move a third piece, and are judged on the whole
// board after the move. inCheck true has every move looked at in full,
// which is right whether the side is in check or not.
bool Position::Legal(const Move& m, bool inCheck) const {
  const Tables& t = T();
  const int us = side_ == 'W' ? 0 : 1;
  const int them = 1 - us;
  const char piece = squares_[m.from];
  const bool kingMoves = KindOf(piece) == 'K';
  const Squares from = Bit(m.from);
  const Squares to = Bit(m.to);
  if (m.enPassant || m.castling) return LegalWithThirdPiece(m);

  const Squares ownKings = kind_[kKing] & colour_[us];
  const Squares kings = kingMoves ? (ownKings & ~from) | to : ownKings;
  if (kings == 0) return true;
  const int king = Lowest(kings);
  if (!inCheck && !kingMoves) {
    const int line = t.through[king][m.from];
    if (line < 0 || t.through[king][m.to] == line) return true;
    // The piece leaves the king's line: the first piece beyond it, if
    // any, is all that could now reach the king.
    const Squares left = occupied_ & ~from;
    if ((t.lineSet[king][line] & left) == 0) return true;
    const Squares sliders = line < kFirstDiagonal ? kind_[kRook] | kind_[kQueen] : kind_[kBishop] | kind_[kQueen];
    return (sliders & colour_[them] & Bit(Nearest(king, line, left))) == 0;
  }
  return !Reached(king, them, to, (occupied_ & ~from) | to);
}

bool Position::LegalWithThirdPiece(const Move& m) const {
  const int us = side_ == 'W' ? 0 : 1;
  const int them = 1 - us;
  const char piece = squares_[m.from];
  Squares occupied = occupied_;
  Squares mine = colour_[us];
  Squares theirs = colour_[them];
  Squares kinds[kKinds];
  for (int k = 0; k < kKinds; ++k) kinds[k] = kind_[k];
  auto clear = [&](Squares bit) {
    occupied &= ~bit;
    mine &= ~bit;
    theirs &= ~bit;
    for (Squares& k : kinds) k &= ~bit;
  };
  auto place = [&](Squares bit, char p) {
    clear(bit);
    if (p == 0) return;
    occupied |= bit;
    if (IsWhitePiece(p)) (us == 0 ? mine : theirs) |= bit;
    if (IsBlackPiece(p)) (us == 1 ? mine : theirs) |= bit;
    const int kind = KindIndex(p);
    if (kind >= 0) kinds[kind] |= bit;
  };
  if (m.enPassant) {
    const int taken = Offset(m.to, 0, us == 0 ? -1 : 1);
    if (taken >= 0) clear(Bit(taken));
  }
  if (m.castling) {
    const int base = us == 0 ? 0 : 56;
    const bool kingSide = m.to > m.from;
    const int rookFrom = base + (kingSide ? 7 : 0);
    const char rook = squares_[rookFrom];
    clear(Bit(rookFrom));
    place(Bit(base + (kingSide ? 5 : 3)), rook);
  }
  place(Bit(m.to), m.promotion != 0 ? Colored(m.promotion, us == 0) : piece);
  clear(Bit(m.from));
  const Squares kings = kinds[kKing] & mine;
  if (kings == 0) return true;
  return !ReachedOn(kinds, theirs, occupied, Lowest(kings), them);
}

void Position::AddPawnMoves(int from, MoveList& out) const {
  const bool white = side_ == 'W';
  const int dir = white ? 1 : -1;
  const int lastRank = white ? 7 : 0;
  auto add = [&](int to, bool enPassant) {
    Move m;
    m.from = from;
    m.to = to;
    m.enPassant = enPassant;
    if (to / 8 == lastRank) {
      for (char piece : {'Q', 'R', 'B', 'N'}) {
        m.promotion = piece;
        out.Add(m);
      }
    } else {
      out.Add(m);
    }
  };
  const int one = Offset(from, 0, dir);
  if (one >= 0 && squares_[one] == 0) {
    add(one, false);
    const int home = white ? 1 : 6;
    const int two = Offset(from, 0, 2 * dir);
    if (from / 8 == home && two >= 0 && squares_[two] == 0) add(two, false);
  }
  for (int df : {-1, 1}) {
    const int to = Offset(from, df, dir);
    if (to < 0) continue;
    if (IsEnemy(squares_[to])) add(to, false);
    if (to == enPassant_ && squares_[to] == 0) add(to, true);
  }
}

// The king and the rook unmoved, the squares between them empty, and the
// king neither in check nor crossing or reaching an attacked square.
void Position::AddCastling(MoveList& out) const {
  const bool white = side_ == 'W';
  const int right = white ? 0 : 2;
  if ((castle_ >> right & 0x3) == 0) return;
  const int base = white ? 0 : 56;
  const int king = base + 4;
  if (squares_[king] != Colored('K', white)) return;
  const bool byWhite = !white;
  for (int queenSide = 0; queenSide < 2; ++queenSide) {
    if ((castle_ >> (right + queenSide) & 1) == 0) continue;
    const int rook = base + (queenSide ? 0 : 7);
    if (squares_[rook] != Colored('R', white)) continue;
    bool empty = true;
    for (int sq = std::min(king, rook) + 1; sq < std::max(king, rook); ++sq) empty = empty && squares_[sq] == 0;
    if (!empty) continue;
    const int step = queenSide ? -1 : 1;
    if (Attacked(king, byWhite) || Attacked(king + step, byWhite) || Attacked(king + 2 * step, byWhite)) continue;
    Move m;
    m.from = king;
    m.to = king + 2 * step;
    m.castling = true;
    out.Add(m);
  }
}

void Position::PseudoMoves(MoveList& out, char onlyKind) const {
  const Tables& t = T();
  const int us = side_ == 'W' ? 0 : 1;
  Squares movers = colour_[us];
  if (onlyKind != 0) {
    const int kind = KindIndex(onlyKind);
    movers &= kind >= 0 ? kind_[kind] : 0;
  }
  for (; movers != 0; movers &= movers - 1) {
    const int from = Lowest(movers);
    const char p = squares_[from];
    auto to = [&](int sq) {
      if (!IsOwn(squares_[sq])) {
        Move m;
        m.from = from;
        m.to = sq;
        out.Add(m);
      }
    };
    auto jumps = [&](const std::int8_t (&targets)[9]) {
      for (const std::int8_t* at = targets; *at >= 0; ++at) to(*at);
    };
    auto slide = [&](int first, int last) {
      for (int d = first; d < last; ++d) {
        for (const std::int8_t* at = t.line[from][d]; at != t.line[from][d] + 8 && *at >= 0; ++at) {
          to(*at);
          if (squares_[*at] != 0) break;
        }
      }
    };
    switch (KindOf(p)) {
      case 'P': AddPawnMoves(from, out); break;
      case 'N': jumps(t.knight[from]); break;
      case 'K': jumps(t.king[from]); break;
      case 'R': slide(0, kFirstDiagonal); break;
      case 'B': slide(kFirstDiagonal, 8); break;
      case 'Q': slide(0, 8); break;
      default: break;
    }
  }
  if (onlyKind == 0 || onlyKind == 'K') AddCastling(out);
}

void Position::PseudoMovesTo(int to, char kind, MoveList& out) const {
  if (to < 0 || to > 63 || IsOwn(squares_[to])) return;
  const Tables& t = T();
  const bool white = side_ == 'W';
  auto add = [&](int from) {
    Move m;
    m.from = from;
    m.to = to;
    out.Add(m);
  };
  // Our pieces of the kind, found by their sets.
  const int k = KindIndex(kind);
  const Squares ours = k >= 0 ? kind_[k] & colour_[white ? 0 : 1] : 0;
  auto jumps = [&](Squares sources) {
    for (Squares at = sources & ours; at != 0; at &= at - 1) add(Lowest(at));
  };
  // Those on the square's lines that are the first piece along theirs.
  auto slides = [&](Squares lines) {
    for (Squares at = lines & ours; at != 0; at &= at - 1) {
      const int from = Lowest(at);
      if (Nearest(to, t.through[to][from], occupied_) == from) add(from);
    }
  };
  switch (kind) {
    case 'N': jumps(t.knightSet[to]); break;
    case 'K': jumps(t.kingSet[to]); break;
    case 'R': slides(t.straightSet[to]); break;
    case 'B': slides(t.diagonalSet[to]); break;
    case 'Q': slides(t.straightSet[to] | t.diagonalSet[to]); break;
    case 'P': {
      // The pawns that reach the square as AddPawnMoves moves them: a step
      // or a first double step onto an empty square, a capture of an enemy
      // piece, or en passant onto the square passed. On the last rank each
      // move is four, one a promotion piece.
      auto pawn = [&](int from, bool enPassant) {
        Move m;
        m.from = from;
        m.to = to;
        m.enPassant = enPassant;
        if (to / 8 == (white ? 7 : 0)) {
          for (char piece : {'Q', 'R', 'B', 'N'}) {
            m.promotion = piece;
            out.Add(m);
          }
        } else {
          out.Add(m);
        }
      };
      if (squares_[to] == 0) {
        const int one = Offset(to, 0, white ? -1 : 1);
        if (one >= 0 && (ours & Bit(one)) != 0) {
          pawn(one, false);
        } else if (one >= 0 && squares_[one] == 0 && to / 8 == (white ? 3 : 4)) {
          const int two = Offset(to, 0, white ? -2 : 2);
          if ((ours & Bit(two)) != 0) pawn(two, false);
        }
      }
      const bool capture = IsEnemy(squares_[to]);
      const bool enPassant = to == enPassant_ && squares_[to] == 0;
      if (capture || enPassant) {
        // Where our pawns stand that attack the square.
        for (Squares at = t.pawnFrom[white ? 0 : 1][to] & ours; at != 0; at &= at - 1) pawn(Lowest(at), enPassant);
      }
      break;
    }
    default: break;
  }
}

bool Position::LeavesKingAttacked(const Move& m) const {
  Position after = *this;
  after.Play(m);
  after.side_ = side_;
  return after.InCheck();
}

// The king's moves first: in check they are the likeliest way out.
bool Position::HasLegalMove() const {
  const bool inCheck = InCheck();
  MoveList pseudo;
  PseudoMoves(pseudo, 'K');
  for (int i = 0; i < pseudo.count; ++i) {
    if (Legal(pseudo.moves[i], inCheck)) return true;
  }
  pseudo.count = 0;
  PseudoMoves(pseudo);
  for (int i = 0; i < pseudo.count; ++i) {
    if (Legal(pseudo.moves[i], inCheck)) return true;
  }
  return false;
}

void Position::LegalMoves(MoveList& out) const {
  MoveList pseudo;
  PseudoMoves(pseudo);
  const bool inCheck = InCheck();
  out.count = 0;
  for (int i = 0; i < pseudo.count; ++i) {
    if (Legal(pseudo.moves[i], inCheck)) out.Add(pseudo.moves[i]);
  }
}

void Position::Play(const Move& m) {
  const bool white = side_ == 'W';
  const char piece = squares_[m.from];
  const char kind = KindOf(piece);
  if (m.enPassant) {
    const int taken = Offset(m.to, 0, white ? -1 : 1);
    if (taken >= 0) Put(taken, 0);
  }
  if (m.castling) {
    const int base = white ? 0 : 56;
    const bool kingSide = m.to > m.from;
    Put(base + (kingSide ? 5 : 3), squares_[base + (kingSide ? 7 : 0)]);
    Put(base + (kingSide ? 7 : 0), 0);
  }
  const int colour = ColourOf(piece);
  const int k = KindIndex(piece);
  if (m.promotion == 0 && colour >= 0 && k >= 0) {
    // A piece that stays itself: whatever it takes is lifted, then it
    // changes squares in its sets at once.
    if (squares_[m.to] != 0) Put(m.to, 0);
    const Squares both = Bit(m.from) | Bit(m.to);
    occupied_ ^= both;
    colour_[colour] ^= both;
    kind_[k] ^= both;
    squares_[m.to] = piece;
    squares_[m.from] = 0;
  } else {
    Put(m.to, m.promotion != 0 ? Colored(m.promotion, white) : piece);
    Put(m.from, 0);
  }

  // A right goes with its king's or its rook's first move, and with the
  // capture of that rook at home.
  castle_ &= static_cast<std::uint8_t>(~(kHomes.rightsEnded[m.from] | kHomes.rightsEnded[m.to]));
  enPassant_ = kind == 'P' && std::abs(m.to - m.from) == 16 ? (m.from + m.to) / 2 : -1;
  side_ = white ? 'B' : 'W';
}

// The text of a piece's move names it apart from every other piece of its
// kind that has a legal move to the same square: by its file when that
// tells them apart, else by its rank, else by both.
std::string Position::UnmarkedSan(const Move& m, const MoveList& legal) const {
  std::string san;
  const char kind = KindOf(squares_[m.from]);
  const bool capture = squares_[m.to] != 0 || m.enPassant;
  if (m.castling) {
    san = m.to > m.from ? "O-O" : "O-O-O";
  } else if (kind == 'P') {
    if (capture) {
      san += FileOf(m.from);
      san += 'x';
    }
    san += FileOf(m.to);
    san += RankOf(m.to);
    if (m.promotion != 0) {
      san += '=';
      san += m.promotion;
    }
  } else {
    san += kind;
    bool other = false, sameFile = false, sameRank = false;
    for (int i = 0; i < legal.count; ++i) {
      const Move& o = legal.moves[i];
      if (o.to != m.to || o.from == m.from || KindOf(squares_[o.from]) != kind) continue;
      other = true;
      sameFile = sameFile || o.from % 8 == m.from % 8;
      sameRank = sameRank || o.from / 8 == m.from / 8;
    }
    if (other) {
      if (!sameFile) {
        san += FileOf(m.from);
      } else if (!sameRank) {
        san += RankOf(m.from);
      } else {
        san += FileOf(m.from);
        san += RankOf(m.from);
      }
    }
    if (capture) san += 'x';
    san += FileOf(m.to);
    san += RankOf(m.to);
  }
  return san;
}

std::string Position::San(const Move& m, const MoveList& others) const {
  std::string san = UnmarkedSan(m, others);
  Position after = *this;
  after.Play(m);
  if (const char mark = after.MarkOfLastMove()) san += mark;
  return san;
}

std::string Position::San(const Move& m) const {
  MoveList legal;
  if (!m.castling && KindOf(squares_[m.from]) != 'P') {
    MoveList pseudo;
    PseudoMovesTo(m.to, KindOf(squares_[m.from]), pseudo);
    for (int i = 0; i < pseudo.count; ++i) {
      if (pseudo.moves[i].to == m.to && IsLegal(pseudo.moves[i])) legal.Add(pseudo.moves[i]);
    }
  }
  return San(m, legal);
}

// The check mark, and the mate mark when no reply is legal.
char Position::MarkOfLastMove() const {
  if (!InCheck()) return 0;
  return HasLegalMove() ? '+' : '#';
}

}  // namespace pgn
