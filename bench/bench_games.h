// Games for the benchmarks: well-known master games in the program's
// abbreviated notation, and a long game made up of random legal moves.
#pragma once

#include <string>
#include <vector>

namespace bench {

using Score = std::vector<std::string>;  // half-moves, White first

std::vector<Score> MasterGames();

// A game of the given number of pairs, random but legal (no move leaves its
// own king attacked), in abbreviated texts that translate back to the move
// played. The same seed gives the same game.
Score RandomGame(int pairs, unsigned seed);

}  // namespace bench
