/*
 * Sets up and reads ChessGame tables for tests and generates legal games to run against them. A
 * position is either written straight into the 32 piece entries or reached by sending typed moves
 * through RecordEntry. The model lists raw moves, plays each on a copy to drop those that leave
 * the king attacked, and only then writes the texts, using none of the chess:: code. The PGN and
 * movetext generators do use chess::Position, sorting its legal moves into a fixed order before
 * picking, so a seed's game does not depend on the order in which the moves are generated.
 */
#include "game_support.h"

#include <cstdio>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#include "pgn.h"
#include "walk.h"
#include "position.h"

namespace support {

std::vector<std::string> HalfMoveTexts(const ChessGame& g) {
  std::vector<std::string> out;
  ForEachHalfMove(g, [&out](const HalfMove& h) { out.push_back(h.Text); });
  return out;
}

namespace {

// Entries of a colour, by preference: the one that starts on the square,
// then one that starts as the piece, then a pawn's (a promoted piece).
int FreeEntry(const ChessPos (&start)[kPieceCount], const bool (&used)[kPieceCount], char piece,
              char color, char file, char rank) {
  // White owns entries 0 to 15 and Black 16 to 31, with the pawns in the upper eight of each half,
  // which the last pass relies on.
  const int base = color == 'W' ? 0 : 16;
  for (int i = base; i < base + 16; ++i) {
    if (!used[i] && start[i].Piece == piece && start[i].File == file && start[i].Rank == rank) return i;
  }
  for (int i = base; i < base + 16; ++i) {
    if (!used[i] && start[i].Piece == piece) return i;
  }
  for (int i = base + 8; i < base + 16; ++i) {
    if (!used[i]) return i;
  }
  // With no entry left the caller drops the piece without a message, so a listing with too many
  // pieces gives a board that lacks some of them.
  return -1;
}

}  // namespace

void NewGame(ChessGame& g, std::int16_t notation) {
  g.Reset();
  g.PutNotation(notation);
  report->Promotion = 0;
}

// The order of the list matters, since each piece takes its entry at once. In "Qe5 Qd1" the first
// queen takes the entry that starts on d1, so the second falls to a pawn entry and gets Origin 0;
// "Qd1 Qe5" gives the queen on d1 her own entry with Origin 1.
void Place(ChessGame& g, const char* pieces) {
  g.InitPosition();
  ChessPos start[kPieceCount];
  for (int i = 0; i < kPieceCount; ++i) {
    // The starting entry is copied before anything is overwritten, because both the choice of an
    // entry and its Origin are judged against the starting table. Every entry then counts as
    // captured until a listed piece claims it.
    start[i] = g.PosArray[i];
    g.PosArray[i].Alive = 0;
  }
  bool used[kPieceCount] = {};
  for (const char* p = pieces; *p != '\0';) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    const char letter = *p;
    const char color = (letter >= 'A' && letter <= 'Z') ? 'W' : 'B';
    const char piece = color == 'W' ? letter : static_cast<char>(letter - 'a' + 'A');
    // A last group of fewer than three characters ends the reading, which also keeps p[2] from
    // being read past the terminator.
    if (p[1] == '\0' || p[2] == '\0') break;
    const int i = FreeEntry(start, used, piece, color, p[1], p[2]);
    if (i >= 0) {
      used[i] = true;
      ChessPos& e = g.PosArray[i];
      e.Piece = piece;
      e.Color = color;
      e.File = p[1];
      e.Rank = p[2];
      e.Alive = 1;
      e.Origin = (e.File == start[i].File && e.Rank == start[i].Rank) ? 1 : 0;
    }
    p += 3;
  }
}

std::string BoardOf(const ChessGame& g) {
  std::string board(64, '.');
  for (const ChessPos& p : g.PosArray) {
    if (p.Alive != 1 || p.File < 'a' || p.File > 'h' || p.Rank < '1' || p.Rank > '8') continue;
    // Rank 8 comes first, so e4 lands at (8 - 4) * 8 + 4 = 36. Entries off the board were skipped
    // above, which keeps the index within 0 to 63.
    const int at = ('8' - p.Rank) * 8 + (p.File - 'a');
    const char letter = p.Color == 'W' ? p.Piece : static_cast<char>(p.Piece - 'A' + 'a');
    board[at] = board[at] == '.' ? letter : '#';
  }
  return board;
}

int OneLivingPiecePerSquare(const ChessGame& g) {
  for (int i = 0; i < kPieceCount; ++i) {
    for (int j = i + 1; j < kPieceCount; ++j) {
      const ChessPos& a = g.PosArray[i];
      const ChessPos& b = g.PosArray[j];
      if (a.Alive == 1 && b.Alive == 1 && a.File == b.File && a.Rank == b.Rank) return 0;
    }
  }
  return 1;
}

ChessMove NewestPair(ChessGame& g) {
  const ChessMove* newest = g.Moves.Newest();
  // A list without a newest pair gives a default-made one, so callers need no null check.
  return newest != nullptr ? *newest : ChessMove{};
}

int MoveEntry::Add(const char* typed, char side, char promoteTo) {
  Entry entry;
  entry.text = typed;
  entry.side = side;
  entry.promotion = promoteTo;
  // The buffer is emptied first so that a refused entry cannot leave the previous move's text in
  // it. firstMove_ is not reset here: it carries over from one call to the next, so one MoveEntry
  // should serve a whole game.
  checked_[0] = '\0';
  entry.played = checked_;
  const EntryOutcome outcome = RecordEntry(g_, firstMove_, entry);
  return outcome == EntryOutcome::kRecorded || outcome == EntryOutcome::kResult ? 1 : 0;
}

}  // namespace support

namespace support {

namespace {

bool IsWhitePiece(char c) { return c >= 'A' && c <= 'Z'; }
bool IsBlackPiece(char c) { return c >= 'a' && c <= 'z'; }
char Upper(char c) { return IsBlackPiece(c) ? static_cast<char>(c - 'a' + 'A') : c; }
int FileOf(int sq) { return sq % 8; }
int RankOf(int sq) { return sq / 8; }
std::string Square(int sq) { return {static_cast<char>('a' + FileOf(sq)), static_cast<char>('1' + RankOf(sq))}; }

const int kKnightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
const int kKingSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
const int kRookLines[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const int kBishopLines[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

ChessModel::ChessModel()
    : board_("RNBQKBNR"
             "PPPPPPPP"
             "................................"
             "pppppppp"
             "rnbqkbnr") {}

std::string ChessModel::Board() const {
  std::string out;
  for (int r = 7; r >= 0; --r) out += board_.substr(static_cast<std::size_t>(r) * 8, 8);
  return out;
}

bool ChessModel::Attacked(int square, bool byWhite) const {
  const int f = FileOf(square), r = RankOf(square);
  // The bounds test comes before the board is read, so a step off the h-file cannot wrap round to
  // the a-file of the next rank.
  auto is = [&](int ff, int rr, char piece) {
    if (ff < 0 || ff > 7 || rr < 0 || rr > 7) return false;
    return board_[rr * 8 + ff] == (byWhite ? piece : static_cast<char>(piece - 'A' + 'a'));
  };
  const int behind = byWhite ? -1 : 1;  // an attacking pawn stands one rank behind
  if (is(f - 1, r + behind, 'P') || is(f + 1, r + behind, 'P')) return true;
  for (const auto& s : kKnightSteps) {
    if (is(f + s[0], r + s[1], 'N')) return true;
  }
  for (const auto& s : kKingSteps) {
    if (is(f + s[0], r + s[1], 'K')) return true;
  }
  auto slides = [&](const int (&lines)[4][2], char a, char b) {
    for (const auto& d : lines) {
      for (int ff = f + d[0], rr = r + d[1]; ff >= 0 && ff < 8 && rr >= 0 && rr < 8; ff += d[0], rr += d[1]) {
        if (is(ff, rr, a) || is(ff, rr, b)) return true;
        // The piece test comes before this stop, so the first occupied square on a line can still
        // attack, while nothing behind it can.
        if (board_[rr * 8 + ff] != '.') break;
      }
    }
    return false;
  };
  return slides(kRookLines, 'R', 'Q') || slides(kBishopLines, 'B', 'Q');
}

bool ChessModel::InCheck(bool white) const {
  const std::size_t king = board_.find(white ? 'K' : 'k');
  // A board without that king counts as not in check.
  return king != std::string::npos && Attacked(static_cast<int>(king), !white);
}

// Lists moves by how the pieces move, without asking whether the mover's own king is left
// attacked; LegalMoves removes those afterwards.
void ChessModel::Pseudo(std::vector<ModelMove>& out) const {
  auto own = [&](char c) { return white_ ? IsWhitePiece(c) : IsBlackPiece(c); };
  auto theirs = [&](char c) { return white_ ? IsBlackPiece(c) : IsWhitePiece(c); };
  auto add = [&](int from, int to, char promote = 0, bool ep = false) {
    ModelMove m;
    m.from = from;
    m.to = to;
    m.promote = promote;
    m.enPassant = ep;
    out.push_back(m);
  };
  for (int sq = 0; sq < 64; ++sq) {
    const char c = board_[sq];
    if (!own(c)) continue;
    const int f = FileOf(sq), r = RankOf(sq);
    auto onBoard = [](int ff, int rr) { return ff >= 0 && ff < 8 && rr >= 0 && rr < 8; };
    switch (Upper(c)) {
      case 'P': {
        const int dir = white_ ? 1 : -1;
        const int last = white_ ? 7 : 0;
        auto pawnTo = [&](int to) {
          if (RankOf(to) == last) {
            for (char p : {'Q', 'R', 'B', 'N'}) add(sq, to, p);
          } else {
            add(sq, to);
          }
        };
        // This index stays on the board because a pawn reaching the last rank is replaced by its
        // promotion piece, so no pawn ever stands there.
        const int one = sq + 8 * dir;
        if (board_[one] == '.') {
          pawnTo(one);
          const int two = one + 8 * dir;
          if (r == (white_ ? 1 : 6) && board_[two] == '.') add(sq, two);
        }
        for (int df : {-1, 1}) {
          if (!onBoard(f + df, r + dir)) continue;
          const int to = (r + dir) * 8 + f + df;
          if (theirs(board_[to])) pawnTo(to);
          // The passed square is empty, so the capture test above has not already added this move.
          // After e2-e4 it is 20 (e3), and a black pawn on d4 reaches it as 2 * 8 + 3 + 1.
          if (to == epSquare_) add(sq, to, 0, true);
        }
        break;
      }
      case 'N':
      case 'K': {
        const auto& steps = Upper(c) == 'N' ? kKnightSteps : kKingSteps;
        for (const auto& s : steps) {
          if (onBoard(f + s[0], r + s[1]) && !own(board_[(r + s[1]) * 8 + f + s[0]])) {
            add(sq, (r + s[1]) * 8 + f + s[0]);
          }
        }
        // Castling asks that the king is on its home square and not in check, and the tests below
        // that the square it crosses is not attacked. The square it lands on is left to the check
        // test in LegalMoves. On the long side the b-file square must be empty but may be
        // attacked.
        if (Upper(c) == 'K' && sq == (white_ ? 4 : 60) && !InCheck(white_)) {
          const int home = white_ ? 0 : 56;
          const int k = white_ ? 0 : 2;
          const bool enemyWhite = !white_;
          if (castle_[k] && board_[home + 7] == (white_ ? 'R' : 'r') && board_[home + 5] == '.' &&
              board_[home + 6] == '.' && !Attacked(home + 5, enemyWhite)) {
            add(sq, home + 6);
          }
          if (castle_[k + 1] && board_[home] == (white_ ? 'R' : 'r') && board_[home + 1] == '.' &&
              board_[home + 2] == '.' && board_[home + 3] == '.' && !Attacked(home + 3, enemyWhite)) {
            add(sq, home + 2);
          }
        }
        break;
      }
      default: {
        const char p = Upper(c);
        for (int lines = 0; lines < 2; ++lines) {
          const auto& dirs = lines == 0 ? kRookLines : kBishopLines;
          // A rook skips the diagonals and a bishop the straight lines, so a queen goes through
          // both sets.
          if ((lines == 0 && p == 'B') || (lines == 1 && p == 'R')) continue;
          for (const auto& d : dirs) {
            for (int ff = f + d[0], rr = r + d[1]; onBoard(ff, rr); ff += d[0], rr += d[1]) {
              const char t = board_[rr * 8 + ff];
              if (own(t)) break;
              add(sq, rr * 8 + ff);
              if (t != '.') break;
            }
          }
        }
        break;
      }
    }
  }
}

std::vector<ModelMove> ChessModel::LegalMoves() const {
  std::vector<ModelMove> pseudo;
  Pseudo(pseudo);
  std::vector<ModelMove> legal;
  for (const ModelMove& m : pseudo) {
    ChessModel after = *this;
    after.Play(m);
    // Play has handed the turn over in the copy, so the colour comes from this object, which still
    // names the mover.
    if (!after.InCheck(white_)) legal.push_back(m);
  }
  // The texts wait until the list is filtered, because a pinned piece that cannot legally reach
  // the square must not force a longer start square on another.
  Write(legal);
  return legal;
}

// The texts, which need the whole list of legal moves for the disambiguation.
std::string Shown(const ModelMove& m, bool abbreviated) {
  std::string text = abbreviated ? m.abv : m.lng;
  if (m.promote == 0) return text;
  // The piece goes in front of a check mark, or at the end when there is none: "bxa8+" with a
  // knight becomes "bxa8=N+".
  const std::size_t mark = text.find_first_of("+#");
  return text.insert(mark == std::string::npos ? text.size() : mark, std::string("=") + m.promote);
}

void ChessModel::Write(std::vector<ModelMove>& moves) const {
  for (ModelMove& m : moves) {
    const char piece = Upper(board_[m.from]);
    // An en passant capture lands on an empty square, so the board alone would not show it as a
    // capture.
    const bool capture = board_[m.to] != '.' || m.enPassant;
    ChessModel after = *this;
    after.Play(m);
    const std::string check = after.InCheck(!white_) ? "+" : "";
    const std::string from = Square(m.from), to = Square(m.to);
    m.lng = from + (capture ? "x" : "-") + to;
    if (piece == 'K' && std::abs(FileOf(m.to) - FileOf(m.from)) == 2) {
      m.abv = FileOf(m.to) == 6 ? "0-0" : "0-0-0";
    } else if (piece == 'P') {
      m.abv = capture ? std::string(1, from[0]) + "x" + to : to;
    } else {
      bool rival = false, sameFile = false, sameRank = false;
      for (const ModelMove& o : moves) {
        if (o.to != m.to || o.from == m.from || Upper(board_[o.from]) != piece) continue;
        rival = true;
        sameFile = sameFile || FileOf(o.from) == FileOf(m.from);
        sameRank = sameRank || RankOf(o.from) == RankOf(m.from);
      }
      std::string by;
      // The file is enough unless a rival shares it, then the rank, then the whole square. Knights
      // on b1 and f3 that can both reach d2 give "Nbd2" and "Nfd2"; knights on b1 and b3 give
      // "N1d2" and "N3d2".
      if (rival) by = !sameFile ? from.substr(0, 1) : (!sameRank ? from.substr(1, 1) : from);
      m.abv = std::string(1, piece) + by + (capture ? "x" : "") + to;
    }
    if (m.enPassant) {
      m.lng += " ep";
      m.abv += " ep";
    } else {
      m.lng += check;
    }
    m.abv += check;
  }
}

// Applies the move without testing it, so it must come from the list made for this very position.
void ChessModel::Play(const ModelMove& m) {
  const char piece = board_[m.from];
  const int home = white_ ? 0 : 56;
  if (Upper(piece) == 'K') {
    // Only castling moves a king by two squares, so the difference alone tells that the rook must
    // move too.
    if (m.to - m.from == 2) {
      board_[home + 5] = board_[home + 7];
      board_[home + 7] = '.';
    } else if (m.from - m.to == 2) {
      board_[home + 3] = board_[home];
      board_[home] = '.';
    }
    castle_[white_ ? 0 : 2] = castle_[white_ ? 1 : 3] = false;
  }
  // A rook leaving its corner, or taken on it, ends that castling.
  for (int sq : {m.from, m.to}) {
    if (sq == 7) castle_[0] = false;
    if (sq == 0) castle_[1] = false;
    if (sq == 63) castle_[2] = false;
    if (sq == 56) castle_[3] = false;
  }
  // The captured pawn stands on the start rank and the target file: for e5xd6, from 36 to 43, the
  // square cleared is 4 * 8 + 3 = 35, which is d5.
  if (m.enPassant) board_[RankOf(m.from) * 8 + FileOf(m.to)] = '.';
  board_[m.to] = m.promote != 0 ? (white_ ? m.promote : static_cast<char>(m.promote - 'A' + 'a')) : piece;
  board_[m.from] = '.';
  // A two-step changes the index by 16 and the passed square is the midpoint: e2-e4 gives (12 +
  // 28) / 2 = 20, e3. Any other move sets -1, so the right lasts one reply.
  epSquare_ = Upper(piece) == 'P' && std::abs(m.to - m.from) == 16 ? (m.from + m.to) / 2 : -1;
  // The turn changes last, since the lines above read white_ as the colour of the mover.
  white_ = !white_;
}

ModelGame RandomGame(unsigned seed, int maxPlies) {
  ModelGame game;
  ChessModel model;
  unsigned state = seed * 2654435761u + 12345u;
  for (int ply = 0; ply < maxPlies; ++ply) {
    const std::vector<ModelMove> moves = model.LegalMoves();
    if (moves.empty()) break;
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so they are shifted out before
    // the remainder is taken.
    const ModelMove& m = moves[(state >> 8) % moves.size()];
    game.moves.push_back(m);
    model.Play(m);
    game.boards.push_back(model.Board());
  }
  return game;
}

namespace {

// Where a legal move stands in the order the generated files were first
// made in, which keeps their games, and so the golden outputs, as they
// are: by start square, castling last (king-side first); a pawn's step,
// its double step, its capture to the lower file, then to the higher, each
// promotion as queen, rook, bishop, knight; a knight's and a king's steps
// in the order below; a slider's lines in the order below, nearest first.
int GeneratedOrder(const chess::Position& pos, chess::Move m) {
  static constexpr int kKnightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  static constexpr int kKingSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  static constexpr int kLines[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  const int df = chess::FileOf(m.to) - chess::FileOf(m.from), dr = chess::RankOf(m.to) - chess::RankOf(m.from);
  const auto stepIndex = [df, dr](const int (&steps)[8][2]) {
    for (int i = 0; i < 8; ++i)
      if (steps[i][0] == df && steps[i][1] == dr) return i;
    return 8;
  };
  const auto sign = [](int d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
  int within = 0;
  switch (chess::KindOf(pos.At(m.from))) {
    case chess::kPawn: {
      const int promotion = m.promotion == chess::kQueen ? 0 : m.promotion == chess::kRook ? 1
                            : m.promotion == chess::kBishop ? 2 : m.promotion == chess::kKnight ? 3 : 0;
      // A capture to the lower file that promotes to a rook gives 4 * 2 + 1 = 9; the largest value
      // for a pawn is 4 * 3 + 3 = 15.
      within = 4 * (df < 0 ? 2 : df > 0 ? 3 : (dr == 2 || dr == -2) ? 1 : 0) + promotion;
      break;
    }
    case chess::kKnight: within = stepIndex(kKnightSteps); break;
    case chess::kKing:
      // Ordinary keys end at 63 * 64 + 63 = 4095, so 4096 and 4097 put castling behind every other
      // move.
      if (df == 2 || df == -2) return 64 * 64 + (df > 0 ? 0 : 1);
      within = stepIndex(kKingSteps);
      break;
    default: {
      const int dx = sign(df), dy = sign(dr);
      int line = 0;
      while (line < 8 && (kLines[line][0] != dx || kLines[line][1] != dy)) ++line;
      within = line * 8 + std::max(df * dx, dr * dy);
      break;
    }
  }
  return m.from * 64 + within;
}

// The legal moves in that order.
void GeneratedMoves(const chess::Position& pos, chess::MoveList& legal) {
  pos.LegalMoves(legal);
  // No chess position has more than 218 legal moves, so 256 places are enough. Each move has its
  // own key, so the unstable sort still gives one fixed order.
  std::pair<int, chess::Move> ordered[256];
  for (int i = 0; i < legal.count; ++i) ordered[i] = {GeneratedOrder(pos, legal.moves[i]), legal.moves[i]};
  std::sort(ordered, ordered + legal.count,
            [](const std::pair<int, chess::Move>& a, const std::pair<int, chess::Move>& b) { return a.first < b.first; });
  for (int i = 0; i < legal.count; ++i) legal.moves[i] = ordered[i].second;
}

}  // namespace

std::string GeneratedPgn(int games, unsigned seed, bool varied) {
  static const char* const kResults[] = {"*", "1-0", "0-1", "1/2-1/2"};
  std::mt19937 random(seed);
  std::string text;
  ChessGame g;
  std::string reason;
  for (int game = 0; game < games;) {
    const char* result = varied ? kResults[game % 4] : "*";
    std::string one = "[Event \"Bench\"]\n[White \"Player " + std::to_string(game) + "\"]\n[Black \"Other\"]\n";
    if (varied) {
      one += "[Date \"20" + std::to_string(10 + game % 17) + ".0" + std::to_string(1 + game % 9) + ".??\"]\n";
      one += "[WhiteElo \"" + std::to_string(1500 + game % 900) + "\"]\n[Result \"" + result + "\"]\n";
    }
    one += "\n";
    if (varied && game % 3 == 0) one += "{Game " + std::to_string(game) + " of the set}\n";
    chess::Position pos;
    for (int half = 0; half < 80; ++half) {
      chess::MoveList legal;
      GeneratedMoves(pos, legal);
      if (legal.count == 0) break;
      // The engine's raw output is fixed by the C++ standard, whereas the library distributions
      // may differ between implementations, so the remainder keeps a seed's file the same
      // everywhere.
      const chess::Move m = legal.moves[random() % legal.count];
      if (half % 2 == 0) one += std::to_string(half / 2 + 1) + ". ";
      one += pos.San(m) + (half % 16 == 15 ? "\n" : " ");
      if (varied && half == 21 && game % 5 == 0) one += "{a comment\n  over two lines} ";
      chess::Undo undo;
      pos.Play(m, undo);
    }
    one += std::string(result) + "\n\n";
    // A refused game is dropped and its number tried again. The random engine is not reseeded, so
    // the next attempt draws different moves.
    if (pgn::ReadGame(one, g, reason) != 1) continue;
    text += one;
    ++game;
  }
  return text;
}

std::string RandomSanMovetext(int maxHalves, const std::function<int(int count)>& pick) {
  chess::Position pos;
  std::string movetext;
  for (int half = 0; half < maxHalves; ++half) {
    chess::MoveList legal;
    GeneratedMoves(pos, legal);
    if (legal.count == 0) break;
    const int chosen = pick(legal.count);
    if (chosen < 0) break;
    const chess::Move m = legal.moves[chosen];
    if (half % 2 == 0) movetext += std::to_string(half / 2 + 1) + ". ";
    movetext += pos.San(m) + " ";
    chess::Undo undo;
    pos.Play(m, undo);
  }
  // The final position decides, however the loop ended, so a mate on the last allowed half-move
  // still gets its result. In check without a move, the side to move has lost.
  if (!pos.HasLegalMove()) return movetext + (pos.InCheck() ? (pos.SideToMove() == chess::kWhite ? "0-1" : "1-0") : "1/2-1/2");
  return movetext + "*";
}

void OutputHash::Add(std::string_view bytes) {
  const std::uint64_t n = bytes.size();
  // The length goes in as eight bytes, lowest first, taken by shifts, so the hash does not depend
  // on the machine's byte order or the width of size_t.
  for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(n >> (8 * i)));
  for (char c : bytes) Byte(static_cast<unsigned char>(c));
}

std::string OutputHash::Hex() const {
  // Sixteen digits and the terminator; the format pads with leading zeros, so the text always has
  // the same length.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h_));
  return out;
}

}  // namespace support
