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
int Offset(int sq, int df, int dr) {
  const int f = sq % 8 + df;
  const int r = sq / 8 + dr;
  if (f < 0 || f > 7 || r < 0 || r > 7) return -1;
  return r * 8 + f;
}

const int kKnight[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
const int kKing[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
const int kStraight[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const int kDiagonal[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

QuietRules::QuietRules() : saved_(report) {
  std::memcpy(message_, message, sizeof message_);
  report = &scratch_;
}

QuietRules::~QuietRules() {
  report = saved_;
  std::memcpy(message, message_, sizeof message_);
}

Position::Position() {
  static const char kBackRank[] = "RNBQKBNR";
  for (int f = 0; f < 8; ++f) {
    squares_[f] = kBackRank[f];
    squares_[8 + f] = 'P';
    squares_[48 + f] = 'p';
    squares_[56 + f] = Colored(kBackRank[f], false);
  }
}

Position Position::FromGame(const ChessGame& g, char sideToMove) {
  Position p;
  std::memset(p.squares_, 0, sizeof p.squares_);
  for (const ChessPos& e : g.PosArray) {
    if (e.Alive != 1 || e.File < 'a' || e.File > 'h' || e.Rank < '1' || e.Rank > '8') continue;
    const int sq = SquareOf(e.File, e.Rank);
    if (p.squares_[sq] == 0) p.squares_[sq] = Colored(e.Piece, e.Color == 'W');
  }
  auto unmoved = [&g](int i, char piece, char file, char rank) {
    const ChessPos& e = g.PosArray[i];
    return e.Alive == 1 && e.Origin == 1 && e.Piece == piece && e.File == file && e.Rank == rank;
  };
  const bool wk = unmoved(4, 'K', 'e', '1');
  const bool bk = unmoved(20, 'K', 'e', '8');
  p.castle_[0] = wk && g.WhiteCanCastleK == 1 && unmoved(7, 'R', 'h', '1');
  p.castle_[1] = wk && g.WhiteCanCastleQ == 1 && unmoved(0, 'R', 'a', '1');
  p.castle_[2] = bk && g.BlackCanCastleK == 1 && unmoved(23, 'R', 'h', '8');
  p.castle_[3] = bk && g.BlackCanCastleQ == 1 && unmoved(16, 'R', 'a', '8');
  p.side_ = sideToMove;
  p.FindKings();
  return p;
}

// The first square of each colour's king, -1 when it has none.
void Position::FindKings() {
  king_[0] = king_[1] = -1;
  for (int sq = 63; sq >= 0; --sq) {
    if (squares_[sq] == 'K') king_[0] = sq;
    if (squares_[sq] == 'k') king_[1] = sq;
  }
}

bool Position::IsOwn(char piece) const {
  return side_ == 'W' ? IsWhitePiece(piece) : IsBlackPiece(piece);
}

bool Position::IsEnemy(char piece) const {
  return side_ == 'W' ? IsBlackPiece(piece) : IsWhitePiece(piece);
}

bool Position::Attacked(int sq, bool byWhite) const {
  const int pawnRank = byWhite ? -1 : 1;  // an attacking pawn stands one rank behind
  for (int df : {-1, 1}) {
    const int from = Offset(sq, df, pawnRank);
    if (from >= 0 && squares_[from] == Colored('P', byWhite)) return true;
  }
  for (const auto& d : kKnight) {
    const int from = Offset(sq, d[0], d[1]);
    if (from >= 0 && squares_[from] == Colored('N', byWhite)) return true;
  }
  for (const auto& d : kKing) {
    const int from = Offset(sq, d[0], d[1]);
    if (from >= 0 && squares_[from] == Colored('K', byWhite)) return true;
  }
  auto slides = [&](const int (&dirs)[4][2], char kind) {
    for (const auto& d : dirs) {
      for (int at = Offset(sq, d[0], d[1]); at >= 0; at = Offset(at, d[0], d[1])) {
        const char p = squares_[at];
        if (p == 0) continue;
        if (p == Colored(kind, byWhite) || p == Colored('Q', byWhite)) return true;
        break;
      }
    }
    return false;
  };
  return slides(kStraight, 'R') || slides(kDiagonal, 'B');
}

bool Position::InCheck() const {
  const int king = king_[side_ == 'W' ? 0 : 1];
  return king >= 0 && Attacked(king, side_ != 'W');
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
  const int base = white ? 0 : 56;
  const int king = base + 4;
  if (squares_[king] != Colored('K', white)) return;
  const bool byWhite = !white;
  for (int queenSide = 0; queenSide < 2; ++queenSide) {
    if (!castle_[(white ? 0 : 2) + queenSide]) continue;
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
  for (int from = 0; from < 64; ++from) {
    const char p = squares_[from];
    if (!IsOwn(p) || (onlyKind != 0 && KindOf(p) != onlyKind)) continue;
    auto to = [&](int sq) {
      if (sq >= 0 && !IsOwn(squares_[sq])) {
        Move m;
        m.from = from;
        m.to = sq;
        out.Add(m);
      }
    };
    auto slide = [&](const int (&dirs)[4][2]) {
      for (const auto& d : dirs) {
        for (int at = Offset(from, d[0], d[1]); at >= 0; at = Offset(at, d[0], d[1])) {
          to(at);
          if (squares_[at] != 0) break;
        }
      }
    };
    switch (KindOf(p)) {
      case 'P': AddPawnMoves(from, out); break;
      case 'N': for (const auto& d : kKnight) to(Offset(from, d[0], d[1])); break;
      case 'K': for (const auto& d : kKing) to(Offset(from, d[0], d[1])); break;
      case 'R': slide(kStraight); break;
      case 'B': slide(kDiagonal); break;
      case 'Q': slide(kStraight); slide(kDiagonal); break;
      default: break;
    }
  }
  if (onlyKind == 0 || onlyKind == 'K') AddCastling(out);
}

void Position::PseudoMovesTo(int to, char kind, MoveList& out) const {
  if (to < 0 || to > 63 || IsOwn(squares_[to])) return;
  const bool white = side_ == 'W';
  const char own = Colored(kind, white);
  auto add = [&](int from) {
    Move m;
    m.from = from;
    m.to = to;
    out.Add(m);
  };
  auto jumps = [&](const int (&steps)[8][2]) {
    for (const auto& d : steps) {
      const int from = Offset(to, d[0], d[1]);
      if (from >= 0 && squares_[from] == own) add(from);
    }
  };
  // The first piece along each line from the square, when it is one of ours.
  auto slides = [&](const int (&dirs)[4][2]) {
    for (const auto& d : dirs) {
      for (int at = Offset(to, d[0], d[1]); at >= 0; at = Offset(at, d[0], d[1])) {
        if (squares_[at] == 0) continue;
        if (squares_[at] == own) add(at);
        break;
      }
    }
  };
  switch (kind) {
    case 'N': jumps(kKnight); break;
    case 'K': jumps(kKing); break;
    case 'R': slides(kStraight); break;
    case 'B': slides(kDiagonal); break;
    case 'Q': slides(kStraight); slides(kDiagonal); break;
    case 'P': {
      // Each pawn that could reach the square, with its moves as
      // AddPawnMoves makes them, those to this square kept.
      const int back = white ? -1 : 1;
      MoveList pawn;
      for (const int from : {Offset(to, 0, back), Offset(to, 0, 2 * back), Offset(to, -1, back), Offset(to, 1, back)}) {
        if (from < 0 || squares_[from] != own) continue;
        pawn.count = 0;
        AddPawnMoves(from, pawn);
        for (int i = 0; i < pawn.count; ++i) {
          if (pawn.moves[i].to == to) out.Add(pawn.moves[i]);
        }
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

bool Position::HasLegalMove() const {
  MoveList pseudo;
  PseudoMoves(pseudo);
  for (int i = 0; i < pseudo.count; ++i) {
    if (!LeavesKingAttacked(pseudo.moves[i])) return true;
  }
  return false;
}

void Position::LegalMoves(MoveList& out) const {
  MoveList pseudo;
  PseudoMoves(pseudo);
  out.count = 0;
  for (int i = 0; i < pseudo.count; ++i) {
    if (!LeavesKingAttacked(pseudo.moves[i])) out.Add(pseudo.moves[i]);
  }
}

void Position::Play(const Move& m) {
  const bool white = side_ == 'W';
  const char piece = squares_[m.from];
  const char kind = KindOf(piece);
  if (m.enPassant) squares_[Offset(m.to, 0, white ? -1 : 1)] = 0;
  if (m.castling) {
    const int base = white ? 0 : 56;
    const bool kingSide = m.to > m.from;
    squares_[base + (kingSide ? 5 : 3)] = squares_[base + (kingSide ? 7 : 0)];
    squares_[base + (kingSide ? 7 : 0)] = 0;
  }
  const char taken = squares_[m.to];
  squares_[m.to] = m.promotion != 0 ? Colored(m.promotion, white) : piece;
  squares_[m.from] = 0;
  if (kind == 'K' || KindOf(taken) == 'K') FindKings();

  // A right goes with its king's or its rook's first move, and with the
  // capture of that rook at home.
  auto drop = [this](int sq) {
    if (sq == 4) castle_[0] = castle_[1] = false;
    if (sq == 60) castle_[2] = castle_[3] = false;
    if (sq == 7) castle_[0] = false;
    if (sq == 0) castle_[1] = false;
    if (sq == 63) castle_[2] = false;
    if (sq == 56) castle_[3] = false;
  };
  drop(m.from);
  drop(m.to);
  enPassant_ = kind == 'P' && std::abs(m.to - m.from) == 16 ? (m.from + m.to) / 2 : -1;
  side_ = white ? 'B' : 'W';
}

// The text of a piece's move names it apart from every other piece of its
// kind that has a legal move to the same square: by its file when that
// tells them apart, else by its rank, else by both.
std::string Position::San(const Move& m, const MoveList& legal) const {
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
  return Marked(std::move(san), m);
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

// The check mark after a move, and the mate mark when no reply is legal.
std::string Position::Marked(std::string san, const Move& m) const {
  Position after = *this;
  after.Play(m);
  if (after.InCheck()) san += after.HasLegalMove() ? '+' : '#';
  return san;
}

}  // namespace pgn
