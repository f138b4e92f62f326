// The command-line runners: each action of the command line but the
// interactive start, run without a window or a display. Each writes one line
// on standard error for what fails and returns the exit status.
#pragma once

#include "commandline.h"

// Runs the action of the command line that needs no window: a conversion,
// --print-pdf, --desk, --fen, --xfcc-fetch or --xfcc-send; for any other it
// gives line.Answer() (help, version, a wrong command line). A --today that is no day ends it with
// status 1.
int RunCommandLine(const CommandLine& line);

// Runs the conversion of --export-pgn, --import-pgn or --export-numeric: one
// line on standard error for each game that could not be converted, with its
// number and the reason, then a summary line. Returns the exit status: 0 when every game
// was converted, 1 otherwise.
int RunBatch(const CommandLine& line);

// Runs --print-pdf: the score sheet, or with --card the move card, of one
// game file as a PDF file, without a display. A file that cannot be read
// or written, and a card with no reply to send (unless --blank-reply), get
// one line on standard error and exit status 1; no PDF is left then.
int RunPrintPdf(const CommandLine& line);

// Runs --desk: the desk of the folder given, or of the remembered one, as a
// text table or with --json as JSON on standard output. Returns 0, or 1 when
// the folder cannot be listed (one line on standard error).
int RunDesk(const CommandLine& line);

// Runs --fen: the FEN of the game file's position after its last half-move,
// or after half-move line.ply, on standard output. Returns 0; or 1 with one
// line on standard error when the file cannot be read, a half-move cannot
// be played, or the game has fewer half-moves than line.ply.
int RunFen(const CommandLine& line);

// Runs --xfcc-fetch: the account's games on the server fetched into the
// folder of --output, one line for each game (new, added to, unchanged on
// standard output; differing or refused on standard error). Returns 1 when
// the server could not be asked or any game was refused or differs.
int RunXfccFetch(const CommandLine& line);

// Runs --xfcc-send: the reply of the game file sent with the choices given,
// and the server's answer in one line. Returns 0 when the server accepted it.
int RunXfccSend(const CommandLine& line);

// Runs --move-message: the message of the player's move to send in the game
// file (window/exchange.h), its subject line first, on standard output; with
// --repeat, as that repeat. Returns 0; or 1 with one line on standard error
// when the file cannot be read or the game has no move of the player's to
// send.
int RunMoveMessage(const CommandLine& line);
// Runs --analyse: an engine's best lines for the game file's position after
// its last half-move, or after half-move line.ply, on standard output, each
// with its score from White's side, its depth and its moves in SAN; with
// --json an array of objects. Returns 0; or 1 with one line on standard
// error when the file cannot be read, the position has no move, or the
// engine cannot be started, goes wrong or stops answering.
int RunAnalyse(const CommandLine& line);

// Runs --conditionals: the game file's conditional lines in SAN, one a line
// ("if 24...Nd7 25.Qe2"), on standard output; nothing for a game without
// them. Returns 0; or 1 with one line on standard error when the file
// cannot be read.
int RunConditionals(const CommandLine& line);
