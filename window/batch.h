// The batch conversions between game files and PGN, and the export of game
// scores in ICCF numeric notation, run from the command line without a
// window (RunBatch in runners.h).
#pragma once

#include <memory>
#include <string>

#include "chessgam.h"

// Reads a game file whole into g; false with the reason when it cannot be
// read or is no game file.
bool ReadGameFile(const std::string& path, ChessGame& g, std::string& reason);

// The one game file a command-line runner works on, read whole; null, after
// one line on standard error naming the file and the reason, when it cannot
// be read.
std::unique_ptr<ChessGame> ReadRunnerGame(const std::string& path);
