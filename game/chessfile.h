// The game file (*.chs) and the exported score (*.prt): a game record turned
// into bytes and, for the game file, back.
//
// Every line ends in blank, CR, CR, LF. Two things the plain line layout
// cannot carry are written in a form of their own:
//  - a blank inside a move text is written '_' (trailing blanks are not
//    written at all); the reader turns '_' back into a blank, and joins a
//    lone word "ep" to the word before it for files holding "exd6 ep" as typed;
//  - a line break of the comment (CR LF, or a lone CR or LF) is written as
//    the single byte 0x14, which the comment editor never produces; the
//    reader turns it back into CR LF.
#pragma once

#include <cstddef>
#include <string>

#include "chessgam.h"

// No game file is larger than this; a larger file is not a game.
constexpr std::size_t kGameFileLimit = 4u << 20;

// The byte that stands for a line break of the comment in a game file.
constexpr char kCommentBreak = '\x14';

// The byte that ends a game file's data; what follows it is not the game's.
constexpr char kEndOfData = '\x1A';

// Why a game file was refused.
enum class GameFileFault {
  None,
  TooLarge,  // more bytes than any game file holds
  Damaged,   // not a game file, or a damaged one
};

// The game file of game. The move list is rotated and left as it was.
// Whatever the record holds is written so that it reads back: in a header
// text, CR, LF and 0x1A are written as blanks; in the comment, 0x1A and 0x14
// are; in a move text, a blank, CR, LF and 0x1A are written '_'. The file is
// in Latin-1 when every text fits it, else in UTF-8. A game with dates, a
// control or leave, or fetched from a server, has the clock section of
// clockfile.h after the pieces.
std::string GameFileBytes(const ChessGame& game);

// Reads a game file, in UTF-8 when its bytes are valid UTF-8 and in Latin-1
// otherwise. When the bytes hold a whole game, every field of game except
// EnPassant is replaced and 1 is returned. A damaged or foreign file returns
// 0 and leaves game untouched; fault, when given, tells why. Refused among
// others: a notation other than 2 or 3, a result other than 1 to 4, and a
// pair count above 32767 or other than the pair lines that follow it.
int ReadGameBytes(const std::string& bytes, ChessGame& game, GameFileFault* fault = nullptr);

// The exported score of game: players with ratings, opening, date, event,
// the comment as held, and one line per pair as in the game file, except
// that a blank inside a move text stays a blank and a promotion carries the
// piece the pawn became (bxa8=N).
std::string ScoreBytes(const ChessGame& game);

// 1 when the move list holds exactly one pair, numbered as the game's first
// move (1, but for a set-up start), with both halves empty: the state of a
// game before its first move.
int HoldsOnlyTheEmptyFirstPair(const ChessGame& game);
