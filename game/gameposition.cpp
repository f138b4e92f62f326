#include "gameposition.h"

#include "entry.h"
#include "numeric.h"

bool PositionAfter(const ChessGame& game, int ply, chess::Position& pos, int& played, std::string& reason) {
  pos = chess::Position();
  played = 0;
  // The record gives each half-move as its squares, in numbers.
  for (const numeric::NumericPair& pair : numeric::NumericPairs(game)) {
    for (const std::string* half : {&pair.White, &pair.Black}) {
      if (half->empty() || IsResultKeyword(half->c_str())) continue;
      if (played == ply) return true;
      numeric::NumericText text;
      chess::Move m;
      if (numeric::ParseNumericText(half->c_str(), text) != 1 ||
          !pos.FindMove(chess::SquareAt(text.stf - 'a', text.str - '1'), chess::SquareAt(text.fif - 'a', text.fir - '1'),
                        chess::PromotionKind(text.promotion), m)) {
        reason = "move " + std::to_string(pair.MoveNum) + " for " + (half == &pair.White ? "White" : "Black") +
                 " cannot be played.";
        return false;
      }
      chess::Undo undo;
      pos.Play(m, undo);
      ++played;
    }
  }
  return true;
}
