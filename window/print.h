// Printing the score sheet and the move card, from the window and from the
// command line (runners.h), and the settings they read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printer.h"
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

// The pages of a game: its score sheet, and the card of the player's move
// to send (none, with the reason in refusal, when there is no move to send
// and no blank reply is asked for), each with the paper it is printed on.
std::unique_ptr<TPrintout> SheetPrintout(const ChessGame& game, bool flipped);
std::unique_ptr<TPrintout> CardPrintout(const ChessGame& game, bool flipped, bool blankReply, std::string& refusal);
TPrintSetup SheetSetup();
TPrintSetup CardSetup();
