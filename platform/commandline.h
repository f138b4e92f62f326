// The program's command line. It is read before anything of the window
// system exists, so that an answer such as --version needs no display and a
// run that shows no window never makes one.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  enum class Action {
    Start,        // the interactive program, with the game file if one was given
    ShowHelp,     // print the usage and stop
    ShowVersion,  // print the name and version and stop
    Refuse,       // the arguments could not be read: say why and stop
    ExportPgn,    // --export-pgn OUT.pgn FILE.chs...: the games to one PGN file
    ImportPgn,    // --import-pgn IN.pgn --output DIR [--overwrite]: each game to its own game file
    ExportNumeric,  // --export-numeric OUT.txt FILE.chs...: the scores in ICCF numbers
    PrintPdf,     // --print-pdf OUT.pdf [--card [--blank-reply]] [--paper NAME] FILE.chs [--today DATE]: the score sheet or move card
    Desk,         // --desk [FOLDER] [--name NAME]... [--json] [--today DATE]: the games desk on standard output
    Fen,          // --fen FILE.chs [--ply N]: the FEN of the game's position on standard output
    XfccFetch,    // --xfcc-fetch ENDPOINT --user NAME --output DIR: the account's server games into game files
    XfccSend,     // --xfcc-send ENDPOINT --user NAME FILE.chs [--offer-draw | ...] [--message TEXT]: the reply sent
    MoveMessage,  // --move-message FILE.chs [--repeat 1|2] [--today DATE]: the message of the move to send
    Analyse,      // --analyse FILE.chs [--ply N] [--depth D | --movetime MS] [--lines K] [--engine PROGRAM] [--json]
    Conditionals,  // --conditionals FILE.chs: the game's conditional lines in SAN on standard output
  };
  Action action = Action::Start;
  std::string file;  // the game file to open at start (the first name given); empty for none
  std::string text;  // the help or version text, or the reason of a refusal
  std::string pgn;                 // the PGN or numeric file written, or the PGN file read; "-" is standard output
  std::string folder;              // where the imported games go; the desk's folder ("" for the remembered one)
  bool overwrite = false;          // --overwrite: imported games may replace files in the folder
  std::vector<std::string> games;  // the game files to export, in order; the one to print
  std::string pdf;    // the PDF file printed to
  bool card = false;  // the move card, not the score sheet
  bool blankReply = false;  // --blank-reply: a card without a reply to send gets an empty reply line
  std::string paper;  // A4, Letter or A6; empty for the usual one
  std::vector<std::string> names;  // --name: the player's names for this run
  bool json = false;               // the desk as JSON
  std::optional<std::string> today;  // --today, as given: the day the desk and printing count from
  int ply = -1;                    // --ply: the half-moves played before --fen's position; -1 for all
  // Server games: the server's address, the account, what goes with the
  // move, the time limit of a call. The password is never an argument.
  struct Xfcc {
    std::string endpoint, user, message;
    bool offerDraw = false, acceptDraw = false, claimDraw = false, resign = false;
    int seconds = 30;
  } xfcc;
  int repeat = 0;                  // --repeat: the message as that repeat; 0 for the first sending
  int depth = 0;                   // --depth of --analyse; 0: not given
  int movetime = 0;                // --movetime of --analyse, in milliseconds; 0: not given
  int lines = 0;                   // --lines of --analyse; 0: not given
  std::string engine;              // --engine of --analyse; empty: the chosen one

  // Prints what a non-starting action has to say (help and version on
  // standard output, a refusal on standard error) and returns the exit status.
  int Answer() const;
};

// Exit status of a command line that could not be read.
constexpr int kUsageError = 2;

// Reads the arguments as the program received them, argv[0] first.
CommandLine ReadCommandLine(int argc, const char* const* argv);
