// Printing the score sheet and the move card, from the window and from the
// command line, and the settings they read.
#pragma once

#include <string>
#include <vector>

#include "commandline.h"
#include "printfacts.h"

// The settings: the notation of printed moves (the player's names, which
// tell the card's side, are mynames.h's).
constexpr char kPrintNotationKey[] = "print/notation";
// Whether a move card without a reply to send is printed with an empty
// reply line (else it is refused).
constexpr char kBlankReplyKey[] = "print/blank-reply";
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
