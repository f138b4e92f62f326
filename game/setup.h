// The position a game starts from: the usual one, or one set up from a FEN,
// as a thematic tournament gives every game of it.
//
// The game keeps the FEN (ChessGame::StartFen, empty for the usual start);
// its 32-entry table stays the stored form, so the FEN is laid onto the
// table: each piece in the entry of its kind, a piece beyond a side's first
// queen, two rooks, two bishops and two knights in a pawn's entry, as a
// promoted pawn; the rooks a castling right needs in the entries castling
// moves (0, 7, 16, 23), unmoved; a pawn on its first rank unmoved; the
// entries of pieces the position lacks taken.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chessgam.h"

namespace chess {
class Position;
}

// Whether the game starts from a set-up position.
inline bool HasSetUpStart(const ChessGame& game) { return game.StartFen[0] != '\0'; }

// The FEN of the position the game starts from; the usual start's for a
// game without a set-up position.
std::string StartFenOf(const ChessGame& game);

// Makes fen the game's start (the usual start's FEN makes it the usual one
// again), kept as the position writes it. Nothing else of the game changes:
// the caller lays the start out with ChessGame::SetUpStartPosition where the
// game has no moves. False, with the reason and the game unchanged, for a
// FEN that is not a legal position or whose pieces do not fit the table.
bool SetStartFen(ChessGame& game, std::string_view fen, std::string& reason);

// Checks a FEN as SetStartFen would, without a game.
bool IsStartFen(std::string_view fen, std::string& reason);

// Lays the set-up start out in the game: the 32 entries, the four castling
// rights, EnPassant 0 and the square passed over the FEN names. False, and
// nothing changed, for a game from the usual start: what
// ChessGame::SetUpStartPosition, the start of every replay, asks first.
bool LayOutSetUpStart(ChessGame& game);

// The move number and the side of the game's first half-move.
std::int16_t FirstMoveNumber(const ChessGame& game);
char FirstSide(const ChessGame& game);

// The en passant square of a set-up start, the capture the first half-move
// may make; chess::kNoSquare for none and for the usual start.
int StartEnPassantSquare(const ChessGame& game);

// The start as a position of its own.
void StartPosition(const ChessGame& game, chess::Position& out);

// Whether the score holds no half-move: no pair, or only the empty one.
bool ScoreIsEmpty(const ChessGame& game);
