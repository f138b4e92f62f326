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
int WriteGame(const ChessGame& g, std::string& out, std::string& reason);

// What a PGN comment keeps of a text's layout: its words, split at blanks
// and control characters, one blank between them and none at the ends.
std::string CommentWords(std::string_view text);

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

// A PGN file's bytes as the reader takes them: up to a byte 0x1A (the
// end-of-file mark of older systems) and after a UTF-8 byte-order mark; a
// file that is valid UTF-8 throughout is UTF-8, anything else Latin-1. The
// bytes stay where they are (in a mapped file, say): games are listed in
// them as they stand, and a game or a listed text is made UTF-8 only when
// it is read or shown.
struct FileView {
  FileView() = default;
  FileView(std::string_view utf8) : bytes(utf8) {}  // a text already held as UTF-8
  FileView(const std::string& utf8) : bytes(utf8) {}
  FileView(const char* utf8) : bytes(utf8) {}
  FileView(std::string_view b, bool isLatin1) : bytes(b), latin1(isLatin1) {}

  std::string_view bytes;
  bool latin1 = false;

  // The text of bytes begin to end as the program holds texts, UTF-8.
  std::string Text(std::size_t begin, std::size_t end) const;
};

// Asked now and then in a long pass through a file: true stops the pass
// where it is (a box's Cancel, say).
using Stop = std::function<bool()>;

// The view of a file's bytes. passed, when given, is called now and then
// with how many of the file's bytes have been looked through, so that a
// caller reading a mapped file can give back what is behind. A stopped look
// ends with the view of what was looked through.
FileView ViewFile(std::string_view bytes, const std::function<void(std::size_t)>& passed = {},
                  const Stop& stop = {});

// A file's text as the program holds texts, UTF-8, by the rules of a view.
// The bytes are moved, not copied, where they can be.
std::string FileText(std::string bytes);

// The longest game the reader takes, in move pairs: what a game file holds.
constexpr int kMostPairs = 32767;

// The most tags a game has: the tags after them are passed over, by the
// split into games as by the reader.
constexpr int kMostTags = 1000;

// The largest PGN file the program reads. A file is mapped, not held in
// memory, and given back as it is passed: what is held is 64 bytes a game of
// the listing and, of the game read, its fields.
constexpr std::size_t kMostFileBytes = std::size_t{512} << 20;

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

  std::string White(const FileView& file) const { return Shown(file, white); }
  std::string Black(const FileView& file) const { return Shown(file, black); }
  std::string Event(const FileView& file) const { return Shown(file, event); }
  std::string Date(const FileView& file) const { return Shown(file, date); }
  std::string Result(const FileView& file) const { return Shown(file, result); }
  // The game's own text, UTF-8, for ReadGame.
  std::string Text(const FileView& file) const { return file.Text(Begin, End); }
  static std::string Shown(const FileView& file, const ListedText& listed);
};
static_assert(sizeof(GameListing) <= 64, "a listed game costs at most 64 bytes beside its text");

// Splits a file (a view of its bytes, or a text held as UTF-8; less than
// 4 GiB) into its games, with their places in its bytes. progress, when
// given, is called now and then with the bytes scanned and the total; stop
// is asked as often, and a stopped split lists the games found so far.
std::vector<GameListing> ListGames(const FileView& file,
                                   const std::function<void(std::size_t, std::size_t)>& progress = {},
                                   const Stop& stop = {});

// The same split, each game handed to take as soon as it is found, so that
// a file of any size can be gone through without a list of its games.
void ForEachGame(const FileView& file, const std::function<void(const GameListing&)>& take,
                 const std::function<void(std::size_t, std::size_t)>& progress = {}, const Stop& stop = {});

// What a read tells beside its game. warning: one line for each kind of
// thing the read passed over in a game it took (tags beyond kMostTags), empty
// when there is none. passed, when given, is called now and then with how
// far into the file's bytes the read has come, so that a caller reading a
// mapped file can give back what is behind; stop is asked as often, and a
// stopped read returns 0 with the reason kStopped.
struct ReadNotes {
  std::string warning;
  std::function<void(std::size_t)> passed;
  Stop stop;
};
constexpr char kStopped[] = "The reading was stopped.";

// Reads the one game in text (a GameListing's range) into g as a new game in
// abbreviated notation, every move stored as the program itself writes it.
// A [%ccsnt ...] command in the comment after a move gives its Sent date (and
// leaves the comment), a TimeControl of whole days the game's control.
// A move that more than one piece can play is refused with its number, in
// the words an entry of it is refused in. What no field can hold is passed
// over as it is read: the read holds no more of the text than the game
// keeps. Returns 1; or 0 with the reason in reason, g then being of no use.
int ReadGame(std::string_view text, ChessGame& g, std::string& reason, ReadNotes* notes = nullptr);

// The same for a listed game, read where it stands in the file's bytes.
int ReadGame(const FileView& file, const GameListing& game, ChessGame& g, std::string& reason,
             ReadNotes* notes = nullptr);

}  // namespace pgn
