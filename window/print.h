// Printing the score sheet and the move card, from the window and from the
// command line, and the settings they read.
#pragma once

#include <string>
#include <vector>

#include "commandline.h"
#include "printfacts.h"

// The settings: the player's own names, one of which a game names them by
// (shared by everything that asks whose game it is), and the notation of
// printed moves.
constexpr char kMyNamesKey[] = "player/names";
constexpr char kPrintNotationKey[] = "print/notation";
// Whether a move card without a reply to send is printed with an empty
// reply line (else it is refused).
constexpr char kBlankReplyKey[] = "print/blank-reply";
std::vector<std::string> MyNames();
PrintNotation ChosenPrintNotation();
bool BlankReply();
// The notation pages are printed in: ICCF numbers while the moves are shown
// in them (Options > Notation choice), else the one chosen in My Name.
PrintNotation PrintedNotation();

// Runs --print-pdf: the score sheet, or with --card the move card, of one
// game file as a PDF file, without a display. A file that cannot be read
// or written, and a card with no reply to send (unless --blank-reply), get
// one line on standard error and exit status 1; no PDF is left then.
int RunPrintPdf(const CommandLine& line);
