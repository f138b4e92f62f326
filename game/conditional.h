// Conditional moves: the lines a player sends with a move ("if 24...Nd7
// 25.Qe2; if 24...h6 25.Bxf6"), kept in the game record (conditional_tree.h),
// checked move by move on a scratch copy through the entry road, played when
// the opponent's move matches and dropped into the game's comment when it
// does not. The card, the sheet, the command line, the PGN export and the
// messages all take their text from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chessgam.h"
#include "entry.h"

// The tree
// ----------------------------------------------------------------------------

// Whether the game keeps a tree at all (what the file and the desk show).
bool HasConditionals(const ChessGame& game);
// Whether its lines apply to the game as it stands: the score holds the
// half-moves the tree starts after, and the game is in progress.
bool ConditionalsApply(const ChessGame& game);

// The words of a line as a player types it: the opponent's move and the
// reply, alternately, in the game's notation, SAN or ICCF numbers, with or
// without move numbers ("24...Nd7 25.Qe2 h6 Bxf6"); "any" for a reply to
// any move. A long en passant capture's "ep" stays with its move.
std::vector<std::string> LineWords(std::string_view text);

// Adds a line (the opponent's move, the reply, and so on; an even number of
// moves) to the tree of the game's end, where the player has just moved.
// Every move is checked on the position where it stands; "any" ends its
// line, its reply checked when it is played. A line that begins as one of
// the tree's goes on from it; one that ends inside the tree changes nothing.
// In the one-line mode the line replaces the tree. Returns true; false with
// the reason, naming the move ("25.Qe2: ..."), and the tree as it was.
bool AddConditionalLine(ChessGame& game, const std::vector<std::string>& moves, std::string& reason);
// Removes line i (as ConditionalLines counts them) and any node only it held.
void RemoveConditionalLine(ChessGame& game, int i);
// The one-line mode: on, only the first line is kept.
void SetOneLineOnly(ChessGame& game, bool on);
// Takes the tree away.
void ClearConditionals(ChessGame& game);

// The text of the lines
// ----------------------------------------------------------------------------

enum class LineNotation {
  kSan,      // standard algebraic notation
  kGame,     // the game's own notation, as the score shows it
  kLong,     // the long form (g1-f3, e1-g1, e5xd6 ep), a promotion with its piece
  kNumbers,  // ICCF numbers
};

// Each line from the root to its end, numbered from the position it starts
// in: "if 24...Nd7 25.Qe2 25...Rf8 26.Bxf6", "if any 25.Bxf6". Empty when
// the game keeps no tree.
std::vector<std::string> ConditionalLines(const ChessGame& game, LineNotation notation);
// The lines in one text, each after the other: "if 24...Nd7 25.Qe2; if
// 24...h6 25.Bxf6". Empty when there are none.
std::string ConditionalLinesText(const ChessGame& game, LineNotation notation);

// When the opponent's move is entered
// ----------------------------------------------------------------------------

struct ConditionalMatch {
  enum Kind {
    kNone,      // no tree applies: nothing to do
    kMatched,   // the newest half-move is the first move of a line (or "any" took it)
    kDeviated,  // it is the opponent's move after the tree's start, and no line has it
    kStale,     // the tree belongs to an earlier position of the game
  };
  Kind kind = kNone;
  int node = -1;        // the matched node among the tree's first ones
  std::string move;     // the opponent's move as it is numbered: "24...h6"
  std::string reply;    // the reply as it will be recorded: "25.Bxf6"
};

// What the newest half-move of the game does to its tree.
ConditionalMatch MatchConditional(const ChessGame& game);
// Records the matched node's reply through the entry road, with Received
// and Sent both the opponent's move's Sent date (its Received date when it
// has no Sent date): no days are used. The tree moves down to the lines
// after it, and keeps what it was for a take-back. A reply that cannot be
// played (an "any" reply made illegal by the move) drops the tree into the
// comment and is refused, with the reason.
EntryOutcome PlayConditionalReply(ChessGame& game, std::int16_t& firstMove, const ConditionalMatch& match,
                                  std::string& reason);
// Gives game the lines of held when game is held's game with one move of
// the opponent more: a game read again from PGN once the opponent's move came
// in it. The lines start where the two agree, on the same position. true when
// they went; a game that has lines of its own keeps them.
bool CarryConditionals(const ChessGame& held, ChessGame& game);
// Moves the tree along half-moves recorded after its start without it (a
// server that plays the lines itself and gives back both moves): each pair
// of the opponent's move and the reply of a line takes the tree one level
// down; a move no line has, or another reply, drops the tree into the
// comment. The opponent's move alone is left for MatchConditional. true when
// the tree changed.
bool FollowConditionals(ChessGame& game);
// Drops the tree, its lines kept at the end of the game's comment after
// why ("Conditional lines not played after 24...Bg4:"), as far as it holds:
// false when the comment had no room for all of them.
bool DropConditionals(ChessGame& game, const std::string& why);
// The take-back of the newest half-move (TakeBackHalfMove), with the tree:
// the take-back of a reply played from the tree gives the tree back as it
// was; lines that followed a move taken back are dropped into the comment.
WithdrawnHalf TakeBackWithConditionals(ChessGame& game);

// The game file and PGN
// ----------------------------------------------------------------------------

// The lines of the game file's section that keep the tree, each ending in
// terminator; empty without a tree.
//   conditionals 47 B all          the start, the opponent, "one" or "all"
//   if 1 Nd7 Qe2                   a node: its depth (1 for the first moves), expected, reply
//   if 2 Rf8 Bxf6                  a blank in a move is '_', a promotion "=Q", "any" for any move
std::string ConditionalSectionLines(const ChessGame& game, const char* terminator);

// Reads those lines, one at a time, into a tree.
class ConditionalSectionReader {
 public:
  // Whether the line (split in words) is one of the tree's; false for
  // another line of the section.
  static bool Takes(std::string_view firstWord) { return firstWord == "conditionals" || firstWord == "if"; }
  // false for a damaged line.
  bool Read(const std::vector<std::string_view>& words);
  // Puts the tree into the game once the section is read; false when it is
  // not whole or does not fit the game's score.
  bool Finish(ChessGame& game);

 private:
  bool started_ = false;
  ConditionalTree tree_;
  std::vector<ConditionalNode*> path_;
};

namespace pgn {

// The words the PGN export writes after the game's last move (lastSan): one
// variation a line that repeats that move, the comment {conditional} first,
// "--" for "any": ({conditional} 12. Bd2 Qd7 13. Bc3). None without a tree
// that applies.
std::vector<std::string> ConditionalVariationWords(const ChessGame& game, const std::string& lastSan);

// Whether a variation's text, from its "(" to its ")", is one of those.
bool IsConditionalVariation(std::string_view variation);
// Reads such variations, which followed the last move of the game just read,
// into its tree. Returns true; false with the reason naming the line and the
// move that cannot be played.
bool ReadConditionalVariations(ChessGame& game, const std::vector<std::string>& variations, std::string& reason);

}  // namespace pgn
