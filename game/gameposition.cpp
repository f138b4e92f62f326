/*
 * Replays a game's score on a chess::Position. Each half-move is parsed from its numeric text,
 * looked up by its squares in the position its predecessors left, and played there.
 */
#include "gameposition.h"

#include "entry.h"
#include "numeric.h"
#include "setup.h"

// The record gives each half-move as its squares, in numbers.
int PositionOfGame(const ChessGame& game, int ply, chess::Position& pos, std::string& why,
                   std::vector<chess::Move>* moves) {
  StartPosition(game, pos);  // the usual start, or the game's set-up one
  if (moves != nullptr) moves->clear();
  int played = 0;
  for (const numeric::NumericPair& pair : numeric::NumericPairs(game)) {
    for (const std::string* half : {&pair.White, &pair.Black}) {
      if (half->empty() || IsResultKeyword(half->c_str())) continue;
      // Tested before playing, so a ply of 0 leaves the start position. A ply of -1 never equals
      // played and runs through the score.
      if (played == ply) return played;
      numeric::NumericText text;
      chess::Move m;
      if (numeric::ParseNumericText(half->c_str(), text) != 1 ||
          !pos.FindMove(chess::SquareAt(text.stf - 'a', text.str - '1'), chess::SquareAt(text.fif - 'a', text.fir - '1'),
                        chess::PromotionKind(text.promotion), m)) {
        why = "move " + std::to_string(pair.MoveNum) + " for " + (half == &pair.White ? "White" : "Black") +
              " cannot be played.";
        // pos and moves keep the half-moves played before the failing one.
        return -1;
      }
      chess::Undo undo;
      pos.Play(m, undo);
      if (moves != nullptr) moves->push_back(m);
      ++played;
    }
  }
  return played;
}
