// The batch conversions between game files and PGN, and the export of game
// scores in ICCF numeric notation, run from the command line without a window.
#pragma once

#include <string>

#include "chessgam.h"
#include "commandline.h"

// Reads a game file whole into g; false with the reason when it cannot be
// read or is no game file.
bool ReadGameFile(const std::string& path, ChessGame& g, std::string& reason);

// Runs the conversion of --export-pgn, --import-pgn or --export-numeric: one
// line on standard error for each game that could not be converted, with its
// number and the reason, then a summary line. Returns the exit status: 0 when every game
// was converted, 1 otherwise.
int RunBatch(const CommandLine& line);

// Runs --fen: the FEN of the game file's position after its last half-move,
// or after half-move line.ply, on standard output. Returns 0; or 1 with one
// line on standard error when the file cannot be read, a half-move cannot
// be played, or the game has fewer half-moves than line.ply.
int RunFen(const CommandLine& line);
