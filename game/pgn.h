// Portable Game Notation: a game written as standard PGN, and games read
// back from PGN files. Plain C++; the window and the command line call it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chessgam.h"

namespace pgn {

// Writing

// Appends the game as PGN to out: the tags, a blank line, the movetext in
// lines of at most 80 characters, and a blank line. The moves are written in
// SAN from a replay of the score in the game's notation; a promoted pawn
// becomes the piece its entry holds in the game's table. The game itself is
// left as it was. Returns 1; 0 with the reason in reason when a move of the
// score is not legal chess and so has no standard notation.
int WriteGame(ChessGame& g, std::string& out, std::string& reason);

// The date field as a PGN date "YYYY.MM.DD", with "??" for unknown parts:
// a year, a month and year, or a full date in the usual orders (1994.03.12,
// 12.3.1994, 3/12/1994, 12 March 1994, March 12, 1994). Returns false, and
// "????.??.??", for anything else.
bool PgnDate(const char* date, std::string& out);

// Reading

// A file's text in the program's character set, Latin-1: a file that is
// valid UTF-8 throughout is taken as UTF-8 (characters beyond Latin-1 become
// '?'), anything else as Latin-1; a UTF-8 byte-order mark is dropped.
std::string ToLatin1(std::string_view bytes);

// One game of a file, as the game list shows it.
struct GameListing {
  std::string White, Black, Event, Date, Result;
  int Moves = 0;           // move pairs, counted without playing them
  std::size_t Begin = 0;   // the game's text: Begin to End in the file's text
  std::size_t End = 0;
};

// Splits a file's text (after ToLatin1) into its games. progress, when
// given, is called now and then with the bytes scanned and the total.
std::vector<GameListing> ListGames(std::string_view text,
                                   const std::function<void(std::size_t, std::size_t)>& progress = {});

// Reads the one game in text (a GameListing's range) into g as a new game in
// abbreviated notation, every move stored as the program itself writes it.
// Returns 1; or 0 with the reason in reason, g then being of no use.
int ReadGame(std::string_view text, ChessGame& g, std::string& reason);

}  // namespace pgn
