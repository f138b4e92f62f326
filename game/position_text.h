// The program's long form and ICCF numbers of a move, beside the position
// that knows its moves.
//
// The long form is the start square, '-' or 'x' for a capture, and the
// target square: g1-f3, e4xd5, castling as the king's step (e1-g1), en
// passant the pawn's step with " ep" after it (e5xd6 ep). It names no piece
// a pawn becomes.
//
// ICCF numbers give each square as two digits, the file (a to h as 1 to 8)
// and then the rank: a move is its start and its target (e2-e4 is 5254),
// castling the king's step (5171), en passant the pawn's step, and a
// promotion adds a fifth digit for the piece: 1 queen, 2 rook, 3 bishop,
// 4 knight (c7-c8=Q is 37381).
#pragma once

#include <string>
#include <string_view>

#include "position.h"

namespace chess {

// m, legal in p, in the long form.
std::string LongForm(const Position& p, Move m);
// Reads a long form in p: its first five characters name the squares, and
// the legal move between them, a pawn becoming promotion on its last rank
// (a queen when promotion is kNoKind). False when they name no legal move.
bool ReadLongForm(const Position& p, std::string_view text, Kind promotion, Move& out);

// m in ICCF numbers.
std::string NumericForm(Move m);
// Reads four or five digits as squares and a piece, without a position.
// False with the reason when it is not four or five digits, names a square
// off the board, or its fifth digit is none of 1 to 4.
bool ReadNumericForm(std::string_view text, Move& out, std::string& reason);

}  // namespace chess
