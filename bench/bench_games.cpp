/*
 * Supplies the move texts that the benchmarks replay: five fixed games split into half-moves, and
 * a generated game of a requested length. The generator asks LegalMoves for one side's moves in
 * square-to-square form, shuffles them and plays the first whose abbreviated text translates back
 * to the same move. The position, its four castling flags and the global report carry over from
 * one half-move to the next, so trial checks put the flags back before a move is really played.
 */
#include "bench_games.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>

#include "game_support.h"

namespace bench {

namespace {

// Adjacent literals join into one string, so each line within a game must end in a space or two
// moves would run together; the comma ends the game.
const char* const kMasterGames[] = {
    // Paris 1858
    "e4 e5 Nf3 d6 d4 Bg4 dxe5 Bxf3 Qxf3 dxe5 Bc4 Nf6 Qb3 Qe7 Nc3 c6 Bg5 b5 Nxb5 cxb5 "
    "Bxb5+ Nbd7 0-0-0 Rd8 Rxd7 Rxd7 Rd1 Qe6 Bxd7+ Nxd7 Qb8+ Nxb8 Rd8+",
    // London 1851
    "e4 e5 f4 exf4 Bc4 Qh4+ Kf1 b5 Bxb5 Nf6 Nf3 Qh6 d3 Nh5 Nh4 Qg5 Nf5 c6 g4 Nf6 Rg1 cxb5 "
    "h4 Qg6 h5 Qg5 Qf3 Ng8 Bxf4 Qf6 Nc3 Bc5 Nd5 Qxb2 Bd6 Bxg1 e5 Qxa1+ Ke2 Na6 Nxg7+ Kd8 "
    "Qf6+ Nxf6 Be7+",
    // Berlin 1852
    "e4 e5 Nf3 Nc6 Bc4 Bc5 b4 Bxb4 c3 Ba5 d4 exd4 0-0 d3 Qb3 Qf6 e5 Qg6 Re1 Nge7 Ba3 b5 "
    "Qxb5 Rb8 Qa4 Bb6 Nbd2 Bb7 Ne4 Qf5 Bxd3 Qh5 Nf6+ gxf6 exf6 Rg8 Rad1 Qxf3 Rxe7+ Nxe7 "
    "Qxd7+ Kxd7 Bf5+ Ke8 Bd7+ Kf8 Bxe7+",
    // New York 1956
    "Nf3 Nf6 c4 g6 Nc3 Bg7 d4 0-0 Bf4 d5 Qb3 dxc4 Qxc4 c6 e4 Nbd7 Rd1 Nb6 Qc5 Bg4 Bg5 Na4 "
    "Qa3 Nxc3 bxc3 Nxe4 Bxe7 Qb6 Bc4 Nxc3 Bc5 Rfe8+ Kf1 Be6 Bxb6 Bxc4+ Kg1 Ne2+ Kf1 Nxd4+ "
    "Kg1 Ne2+ Kf1 Nc3+ Kg1 axb6 Qb4 Ra4 Qxb6 Nxd1 h3 Rxa2 Kh2 Nxf2 Re1 Rxe1 Qd8+ Bf8 Nxe1 "
    "Bd5 Nf3 Ne4 Qb8 b5 h4 h5 Ne5 Kg7 Kg1 Bc5+ Kf1 Ng3+ Ke1 Bb4+ Kd1 Bb3+ Kc1 Ne2+ Kb1 Nc3+ "
    "Kc1 Rc2+",
    // Wijk aan Zee 1999
    "e4 d6 d4 Nf6 Nc3 g6 Be3 Bg7 Qd2 c6 f3 b5 Nge2 Nbd7 Bh6 Bxh6 Qxh6 Bb7 a3 e5 0-0-0 Qe7 "
    "Kb1 a6 Nc1 0-0-0 Nb3 exd4 Rxd4 c5 Rd1 Nb6 g3 Kb8 Na5 Ba8 Bh3 d5 Qf4+ Ka7 Rhe1 d4 Nd5 "
    "Nbxd5 exd5 Qd6 Rxd4 cxd4 Re7+ Kb6 Qxd4+ Kxa5 b4+ Ka4 Qc3 Qxd5 Ra7 Bb7 Rxb7 Qc4 Qxf6 "
    "Kxa3 Qxa6+ Kxb4 c3+ Kxc3 Qa1+ Kd2 Qb2+ Kd1 Bf1 Rd2 Rd7 Rxd7 Bxc4 bxc4 Qxh8 Rd3 Qa8 c3 "
    "Qa4+ Ke1 f4 f5 Kc1 Rd2 Qa7",
};

// The four castling flags as one value, enough to undo a trial without copying the whole game.
// SaveRights fills it by position, so the field order matters.
struct Rights {
  std::int16_t wk, wq, bk, bq;
};

Rights SaveRights(const ChessGame& g) {
  return {g.WhiteCanCastleK, g.WhiteCanCastleQ, g.BlackCanCastleK, g.BlackCanCastleQ};
}

void RestoreRights(ChessGame& g, const Rights& r) {
  g.WhiteCanCastleK = r.wk;
  g.WhiteCanCastleQ = r.wq;
  g.BlackCanCastleK = r.bk;
  g.BlackCanCastleQ = r.bq;
}

// Every move the check accepts for side that keeps its king safe.
std::vector<std::string> LegalMoves(ChessGame& g, char side) {
  std::vector<std::string> moves;
  const Rights rights = SaveRights(g);
  for (const ChessPos& p : g.PosArray) {
    if (p.Alive != 1 || p.Color != side) continue;
    for (char f = 'a'; f <= 'h'; ++f) {
      for (char r = '1'; r <= '8'; ++r) {
        // Built as from-square, dash, to-square: a piece on e2 tried on e4 gives e2-e4.
        const char move[] = {p.File, p.Rank, '-', f, r, '\0'};
        if (g.IsLegalMove(move, side) == 1 && g.LeavesKingAttacked(move) == 0) moves.push_back(move);
        // Done after accepted and refused trials alike, so that no check's effect on the flags
        // reaches the next one.
        RestoreRights(g, rights);
      }
    }
  }
  return moves;
}

}  // namespace

std::vector<Score> MasterGames() {
  std::vector<Score> games;
  for (const char* text : kMasterGames) {
    std::istringstream in(text);
    Score score;
    for (std::string move; in >> move;) score.push_back(move);
    games.push_back(score);
  }
  return games;
}

Score RandomGame(int pairs, unsigned seed) {
  // A game that stops short is dropped and the next seed starts afresh, so neighbouring seeds can
  // return the same game.
  for (;; ++seed) {
    std::mt19937 random(seed);
    ChessGame g;
    support::NewGame(g, kAbbreviated);
    Score score;
    char side = 'W';
    while (static_cast<int>(score.size()) < 2 * pairs) {
      std::vector<std::string> moves = LegalMoves(g, side);
      std::shuffle(moves.begin(), moves.end(), random);
      // Stays false when there is no legal move, or when none of them survives the round trip
      // below.
      bool played = false;
      for (const std::string& move : moves) {
        char abv[kMoveTextSize];
        CopyText(abv, move.c_str());
        g.TranslateToAbv(abv, side);
        char back[kMoveTextSize];
        CopyText(back, abv);
        const Rights rights = SaveRights(g);
        g.TranslateMove(back, side);
        if (std::strcmp(back, move.c_str()) != 0) {
          // The refused candidate's translation must not leave its mark on the castling flags for
          // the next candidate.
          RestoreRights(g, rights);
          continue;
        }
        g.UpdatePosition(move.c_str());
        if (report->Promotion == 1) {
          // Promotion is settled as a queen at once, so that the next search for moves sees the
          // new piece.
          g.PosArray[report->CurrentPos].Piece = 'Q';
          report->Promotion = 0;
        }
        score.push_back(abv);
        played = true;
        break;
      }
      if (!played) break;  // mate or stalemate: another seed
      side = side == 'W' ? 'B' : 'W';
    }
    if (static_cast<int>(score.size()) == 2 * pairs) return score;
  }
}

}  // namespace bench
