// Portable Game Notation: a game written as standard PGN, and games read
// back from PGN files. Plain C++; the window and the command line call it.
#pragma once

#include <cstddef>
#include <cstdint>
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
// left as it was. Each half-move's Sent date follows it as the comment
// {[%ccsnt 2026.12.24]}, and a time control of M moves in D days is the tag
// TimeControl "M/(D*86400)"; Received dates and the maximum per move have no
// PGN form and are not written. Returns 1; 0 with the reason in reason when a
// move of the score is not legal chess and so has no standard notation.
int WriteGame(ChessGame& g, std::string& out, std::string& reason);

// The bytes of a new PGN file holding text: Latin-1 when every character
// fits it, else UTF-8, as the game file has it.
std::string FileBytes(std::string_view text);

// The bytes of an existing PGN file with a game's text added at its end,
// after a blank line, in the file's own encoding: a UTF-8 file gets UTF-8, a
// Latin-1 file Latin-1; a Latin-1 file that cannot hold the game is turned
// into UTF-8 whole. A file all ASCII takes the rule of a new file.
std::string AppendedBytes(std::string file, std::string_view game);

// The date field as a PGN date "YYYY.MM.DD", with "??" for unknown parts:
// a year, a month and year, or a full date in the usual orders (1994.03.12,
// 12.3.1994, 3/12/1994, 12 March 1994, March 12, 1994). Returns false, and
// "????.??.??", for anything else.
bool PgnDate(const char* date, std::string& out);

// Reading

// A file's text as the program holds texts, UTF-8: a file that is valid
// UTF-8 throughout is taken as it is, anything else as Latin-1. A UTF-8
// byte-order mark is dropped, and a byte 0x1A (the end-of-file mark of older
// systems) ends the text. The bytes are moved, not copied, where they can be.
std::string FileText(std::string bytes);

// The longest game the reader takes, in move pairs: what a game file holds.
constexpr int kMostPairs = 32767;

// A tag value of a listed game as it stands in the file's text: where it
// starts and how many bytes it has (a longer value is shown cut), and how it
// is read.
struct ListedText {
  enum Form : std::uint8_t { AsWritten, Escaped, Halves };  // Halves: ½-½, shown 1/2-1/2
  std::uint32_t at = 0;
  std::uint16_t length = 0;
  Form form = AsWritten;
};

// One game of a file, as the game list shows it. The texts stay in the
// file's text, so that a listing costs a few bytes a game, whatever the
// file holds: the texts are made only when they are shown or searched.
struct GameListing {
  std::size_t Begin = 0;  // the game's text: Begin to End in the file's text
  std::size_t End = 0;
  std::int32_t Moves = 0;  // move pairs, counted without playing them
  ListedText white, black, event, date, result;

  std::string White(std::string_view text) const { return Shown(text, white); }
  std::string Black(std::string_view text) const { return Shown(text, black); }
  std::string Event(std::string_view text) const { return Shown(text, event); }
  std::string Date(std::string_view text) const { return Shown(text, date); }
  std::string Result(std::string_view text) const { return Shown(text, result); }
  static std::string Shown(std::string_view text, const ListedText& listed);
};
static_assert(sizeof(GameListing) <= 64, "a listed game costs at most 64 bytes beside its text");

// Splits a file's text (after FileText, less than 4 GiB) into its games.
// progress, when given, is called now and then with the bytes scanned and
// the total.
std::vector<GameListing> ListGames(std::string_view text,
                                   const std::function<void(std::size_t, std::size_t)>& progress = {});

// Reads the one game in text (a GameListing's range) into g as a new game in
// abbreviated notation, every move stored as the program itself writes it.
// A [%ccsnt ...] command in the comment after a move gives its Sent date (and
// leaves the comment), a TimeControl of whole days the game's control.
// Returns 1; or 0 with the reason in reason, g then being of no use.
int ReadGame(std::string_view text, ChessGame& g, std::string& reason);

}  // namespace pgn
