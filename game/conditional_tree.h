// The conditional lines a player sends with a move: a tree whose every node
// is the opponent's expected move (or "any") and the player's reply to it.
// Plain data the game record keeps; the rules that check, play and write
// the lines are in conditional.h.
#pragma once

#include <string>
#include <vector>

struct ConditionalNode {
  // The opponent's move, as the game stores a move in its notation; empty
  // for "any", which answers every move and ends its line.
  std::string expected;
  char expectedPiece = 0;  // the piece of a promotion, else 0
  std::string reply;       // the player's answer, in the game's notation
  char replyPiece = 0;
  std::vector<ConditionalNode> next;  // the lines that go on after the reply

  bool IsAny() const { return expected.empty(); }
};

struct ConditionalTree {
  // The number of half-moves in the score when the lines begin: they apply
  // while the score holds exactly that many, the opponent to move.
  int start = 0;
  char opponent = 'B';  // 'W' or 'B': whose move the first nodes expect
  bool oneLine = false;  // a server takes a single line: no node has a sibling
  std::vector<ConditionalNode> lines;

  bool Empty() const { return lines.empty(); }
};

// What a game keeps: the tree, and the tree as it was before its last reply
// was played from it, so that a take-back of that reply gives it back.
struct ConditionalRecord {
  ConditionalTree tree;
  ConditionalTree before;
  int playedAt = -1;  // the half-moves in the score once that reply was recorded; -1 for none
};
