// The batch conversions of the command line. They are read before anything
// of the window system exists and run without a display.
#pragma once

#include <string>
#include <vector>

struct BatchLine {
  enum class Action {
    None,       // not a batch command line: the interactive start
    ExportPgn,  // --export-pgn OUT.pgn FILE.chs...
    ImportPgn,  // --import-pgn IN.pgn --output DIR
    Refuse,     // a batch option without what it needs: text says why
  };
  Action action = Action::None;
  std::string pgn;                 // the PGN file written or read; "-" is standard output
  std::string folder;              // where the imported games go
  std::vector<std::string> games;  // the game files to export, in order
  std::string text;
};

// Exit status of a command line that could not be read.
constexpr int kBatchUsageError = 2;

// Reads the arguments, argv[0] first. Only a line with --export-pgn or
// --import-pgn is a batch line.
BatchLine ReadBatchLine(int argc, const char* const* argv);

// Writes text to standard output or standard error; false on a failure.
bool PrintOut(const std::string& text);
void PrintError(const std::string& text);
