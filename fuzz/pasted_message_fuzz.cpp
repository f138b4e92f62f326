// Reads the opponent's move from a pasted message, as Game > Paste
// Opponent's Move does, in a game of real chess, and makes the message of
// the player's move. The game is left as it was; a move found is the text of
// a legal move that the entry road records; the message and its mailto:
// address are made from any header text.
//
// Input: the first byte picks the game (its seed and length) and whether
// numbers are asked for; the rest is the pasted text, whose first line is
// also the event's name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chessfile.h"
#include "entry.h"
#include "game_support.h"
#include "message.h"
#include "numeric.h"
#include "paste.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  ChessGame game;
  support::NewGame(game, pick & 1 ? kLongAlgebraic : kAbbreviated);
  CopyText(game.Event, text.substr(0, text.find('\n')).c_str());
  support::MoveEntry entry(game);
  const support::ModelGame model = support::RandomGame(pick >> 2, static_cast<int>(pick % 23));
  for (std::size_t k = 0; k < model.moves.size(); ++k) {
    const support::ModelMove& m = model.moves[k];
    Require(entry.Add((pick & 1 ? m.lng : m.abv).c_str(), k % 2 == 0 ? 'W' : 'B') == 1);
  }
  const std::string before = GameFileBytes(game);

  const PastedMove found = FindPastedMove(game, text, (pick & 2) != 0);
  Require(GameFileBytes(game) == before);
  Require(found.Found == found.Reason.empty());
  if (found.Found) {
    Require(!found.Text.empty() && found.Text.size() < static_cast<std::size_t>(kMoveTextSize));
    std::string typed = found.Text;
    if ((pick & 2) != 0) {
      numeric::NumericMove move;
      char written[kMoveTextSize] = "";
      Require(numeric::ReadNumeric(game, typed.c_str(), SideToMove(game), move) == 1);
      numeric::WrittenText(game, move, SideToMove(game), written);
      typed = written;
    }
    Require(entry.Add(typed.c_str(), SideToMove(game)) == 1);
  }

  for (char side : {'W', 'B'}) {
    const MoveMessage m = MakeMoveMessage(game, numeric::ShownPairs(game, (pick & 2) != 0), side);
    Require(m.Refusal.empty() != m.Body.empty());
    for (char c : MailtoUrl(text, m.Subject, m.Body)) Require(c > ' ' && c < 0x7F);
  }
  return 0;
}
