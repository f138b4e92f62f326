/*
 * Keeps the answers a player has prepared for the opponent's next moves, as a tree that hangs on a
 * half-move count of the game, tree.start. A prepared line is tested by playing it on a Scratch, a
 * copy of the game record with a chess position moved on beside it, so the game itself is not
 * touched while lines are added, shown or compared. When the opponent's move arrives,
 * MatchConditional looks for the node that answers it, and PlayConditionalReply enters the reply
 * and moves the tree two half-moves on. FollowConditionals does the same for moves already in the
 * record, and TakeBackWithConditionals goes the other way. Lines that no longer fit are written
 * into the game's comment before they are cleared. The last part writes the tree to the game
 * file's section and reads it back.
 */
#include "conditional.h"

#include <algorithm>
#include <cctype>

#include "chessfile.h"
#include "chessgam_text.h"
#include "gameposition.h"
#include "numeric.h"
#include "position.h"
#include "walk.h"

namespace {

// One spelling serves the display, the section file and the comparison in AddConditionalLine,
// which is exact; LineWords therefore turns "Any" or "ANY" into this form.
constexpr char kAny[] = "any";
constexpr char kCommentFull[] = " The comment had room for only part of the lines.";

bool IsAnyWord(std::string_view w) {
  return w.size() == 3 && std::tolower(static_cast<unsigned char>(w[0])) == 'a' &&
         std::tolower(static_cast<unsigned char>(w[1])) == 'n' && std::tolower(static_cast<unsigned char>(w[2])) == 'y';
}

char SideOf(chess::Colour c) { return c == chess::kWhite ? 'W' : 'B'; }
char OtherSide(char side) { return side == 'W' ? 'B' : 'W'; }

// A move of a line as it is shown, in every notation.
struct Shown {
  int number = 0;
  char side = 'W';
  bool any = false;  // the opponent's "any"
  // The same move four ways. The game text is the one the record holds, with a promotion piece
  // added as "=Q"; StoredParts takes it apart again for the tree.
  std::string san, game, lng, numbers;

  const std::string& In(LineNotation n) const {
    switch (n) {
      case LineNotation::kSan: return san;
      case LineNotation::kLong: return lng;
      case LineNotation::kNumbers: return numbers;
      // Leaves the switch for the return below, which also gives the function a result on every
      // path.
      case LineNotation::kGame: break;
    }
    return game;
  }
  // "25.Qe2", "24...Nd7"; "any" without a number.
  std::string Numbered(LineNotation n) const {
    if (any) return kAny;
    return std::to_string(number) + (side == 'W' ? "." : "...") + In(n);
  }
};

// A piece of 0 means no promotion and leaves the text as it is; "e7-e8" with 'Q' becomes
// "e7-e8=Q".
std::string WithPiece(const std::string& text, char piece) {
  return piece == 0 ? text : text + "=" + piece;
}

// The record of a game where its tree starts, and the same position as a
// chess::Position, moved on together: every move takes the entry road, as a
// typed one does.
class Scratch {
 public:
  // The game as it was when it held start half-moves; false when its score
  // is not legal chess.
  bool Start(const ChessGame& game, int start) {
    QuietRules quiet;
    CopyGameRecord(game_, game);
    // The half-moves after start are withdrawn as a take-back withdraws
    // them, and the position is replayed once.
    int count = CountHalfMoves(game_);
    // With five half-moves and start 3, the newest pair holds White's third move alone: it is
    // cleared and the pair dropped, count 4. Then Black's second move is cleared, count 3, and
    // that pair stays with White's move. A start at or beyond the count withdraws nothing.
    if (count > start) {
      while (count > start) {
        ChessMove* newest = game_.Moves.Newest();
        if (newest == nullptr) break;
        char* text = newest->MoveB[0] != '\0' ? newest->MoveB : newest->MoveW;
        (text == newest->MoveB ? newest->ClockB : newest->ClockW) = HalfMoveClock{};
        // Tested before the text is emptied, so a pair that was already blank is dropped without
        // lowering the count.
        if (text[0] != '\0') --count;
        text[0] = '\0';
        if (newest->MoveW[0] == '\0' && newest->MoveB[0] == '\0') game_.Moves.DropNewest();
      }
      // The game may have been decided by the moves just withdrawn; the earlier state must be open
      // again before moves are entered into it.
      game_.PutResolution(kInProgress);
      game_.ReplayMoves();
    }
    // Worked out after the withdrawals, since they change the pairs it looks at. RecordEntry gets
    // it with each move entered here.
    firstMove_ = static_cast<std::int16_t>(HoldsOnlyTheEmptyFirstPair(game_));
    std::string reason;
    return PositionOfGame(game_, -1, pos_, reason) >= 0;
  }
  // Gives a branch a board of its own, so that playing one line leaves the starting point as it
  // was for the next.
  void CopyFrom(const Scratch& o) {
    CopyGameRecord(game_, o.game_);
    pos_ = o.pos_.Copy();
    firstMove_ = o.firstMove_;
  }

  char Side() const { return SideOf(pos_.SideToMove()); }
  int Number() const { return pos_.MoveNumber(); }
  const chess::Position& Pos() const { return pos_; }

  // Plays text (the game's notation, SAN or ICCF numbers) for the side to
  // move, with the piece of a promotion. false with the reason, nothing
  // changed.
  bool Play(const std::string& text, char piece, Shown& out, std::string& reason) {
    QuietRules quiet;
    Entry entry;
    entry.refuseSelfCheck = true;
    return EnterLineMove(game_, firstMove_, pos_, text, piece, entry, out, reason);
  }

  // The one road of a line's move into a game, its position beside it.
  static bool EnterLineMove(ChessGame& g, std::int16_t& firstMove, chess::Position& pos, const std::string& text,
                            char piece, Entry entry, Shown& out, std::string& reason) {
    // The record g and the position pos must stay in step. The record is changed first, by
    // RecordEntry; pos moves at the very end, after the last check. A refusal after the record has
    // changed takes the half-move back, so both stand where they stood.
    const char side = SideOf(pos.SideToMove());
    if (text.empty() || text.size() >= kMoveTextSize || IsResultKeyword(text.c_str())) {
      reason = text.empty() ? "A move is missing." : "\"" + text + "\" is no move.";
      return false;
    }
    char written[kMoveTextSize];
    // A working copy, because WrittenMoveText below replaces it with the program's own text for
    // the move. The caller's text stays as typed for the messages and for the later tests on it.
    CopyText(written, text.c_str());
    char played[kMoveTextSize] = "";
    entry.text = written;
    entry.side = side;
    entry.promotion = piece;
    entry.played = played;
    // Numbers and SAN are found on the position, then entered in the text
    // the program writes for the move, as a click enters it.
    chess::Move m;
    std::string why;
    bool found = false;
    numeric::NumericText digits;
    // ICCF numbers give the squares directly: "5254" is e2 to e4, so the files are 4 and 4 and the
    // ranks 1 and 3, counted from 0.
    if (numeric::IsNumericText(written) == 1) {
      found = numeric::ParseNumericText(written, digits) == 1 &&
              pos.FindMove(chess::SquareAt(digits.stf - 'a', digits.str - '1'),
                           chess::SquareAt(digits.fif - 'a', digits.fir - '1'), chess::PromotionKind(digits.promotion), m);
      if (!found) why = message[0] != '\0' ? message : "it is not a legal move.";
      if (found) entry.promotion = digits.promotion;
    } else if (g.GetNotation() == kAbbreviated || MoveTextShape(written, g.GetNotation()) == TextShape::kNotAMove) {
      // Reached when the game is kept in abbreviated notation or the text has no shape of a move
      // in the game's own notation. Text that does have that shape skips both branches, found
      // stays false, and RecordEntry judges it as typed.
      found = pos.ReadSan(text, m, why);
      // The kind is the index into the letters: 2 to 5 give N, B, R and Q, and the two blanks hold
      // the places before them.
      if (found && m.promotion != chess::kNoKind) entry.promotion = "  NBRQ"[m.promotion];
    }
    if (found) {
      if (WrittenMoveText(g, static_cast<char>('a' + chess::FileOf(m.from)), static_cast<char>('1' + chess::RankOf(m.from)),
                          static_cast<char>('a' + chess::FileOf(m.to)), static_cast<char>('1' + chess::RankOf(m.to)), side,
                          written) != 1) {
        reason = "it cannot be recorded.";
        return false;
      }
    }
    // A capture mark names a capture: the reply to any move that was to
    // take a piece now gone is not turned into a quiet move.
    if (found && text.find('x') != std::string::npos && pos.At(m.to) == chess::kNoPiece && m.to != pos.EnPassant()) {
      // The en passant square is excepted in the test above because that capture lands on an empty
      // square.
      reason = "there is nothing to capture on " + chess::SquareName(m.to) + ".";
      return false;
    }
    // Numbers that name no move stop here with their own reason. SAN that was not found goes on to
    // RecordEntry, and its reason is kept in why in case that fails too.
    if (!found && numeric::IsNumericText(text.c_str()) == 1) {
      reason = why;
      return false;
    }
    const EntryOutcome outcome = RecordEntry(g, firstMove, entry);
    if (outcome != EntryOutcome::kRecorded) {
      if (outcome == EntryOutcome::kRefused) reason = message;
      else if (!why.empty()) reason = why;
      else reason = NotAMoveReason(text.c_str());
      // A game result is not a move of a line. The half-move is withdrawn so that g stays level
      // with pos.
      if (outcome == EntryOutcome::kResult) TakeBackHalfMove(g);
      return false;
    }
    // The position agrees with the record, or the move is refused.
    const movetext::LongMove lm = movetext::ReadLong(played);
    const int from = chess::SquareAt(lm.stf - 'a', lm.str - '1');
    const int to = chess::SquareAt(lm.fif - 'a', lm.fir - '1');
    char promoted = 0;
    // The two boards are at different moments here: pos still has the pawn on its old square,
    // while g already holds the promoted piece on the new one. For a pawn going e7 to e8, pos
    // shows the pawn and g tells which piece it became. The range test on from comes first, as it
    // is used to look into pos.
    if (from >= 0 && from < 64 && chess::KindOf(pos.At(from)) == chess::kPawn &&
        (chess::RankOf(to) == 0 || chess::RankOf(to) == 7)) {
      promoted = g.GetPosition(g.PieceAt(lm.fif, lm.fir)).Piece;
    }
    if (!pos.FindMove(from, to, chess::PromotionKind(promoted), m)) {
      TakeBackHalfMove(g);
      reason = "it is not a legal move.";
      return false;
    }
    const ChessMove* newest = g.Moves.Newest();
    out.side = side;
    out.number = pos.MoveNumber();
    out.any = false;
    out.game = WithPiece(side == 'W' ? newest->MoveW : newest->MoveB, promoted);
    // SAN and the move number are taken before pos.Play, since both describe the move from the
    // position it is played in.
    out.san = pos.San(m);
    out.lng = WithPiece(played, promoted);
    char digitsOut[kMoveTextSize];
    numeric::NumericOfLong(played, promoted, digitsOut);
    out.numbers = digitsOut;
    // The undo record is dropped: lines are not played backwards here, a branch starts from a copy
    // instead.
    chess::Undo undo;
    pos.Play(m, undo);
    return true;
  }

  ChessGame& Game() { return game_; }

 private:
  ChessGame game_;
  chess::Position pos_;
  std::int16_t firstMove_ = 0;
};

// The stored text of a shown move, without the piece, and the piece.
void StoredParts(const Shown& s, std::string& text, char& piece) {
  // Splits "e8=Q" into "e8" and 'Q'. An '=' counts only as the last character but one; otherwise
  // the text stays whole and the piece is 0.
  text = s.game;
  piece = 0;
  const std::size_t eq = text.find('=');
  if (eq != std::string::npos && eq + 2 == text.size()) {
    piece = text[eq + 1];
    text.erase(eq);
  }
}

// The position as it would stand if the side to move passed; false when
// that is no position (the side that passed would be in check).
bool Passed(const chess::Position& pos, chess::Position& out) {
  // Passing is done on the FEN text: the side to move is turned round, the en passant square goes,
  // as that right lasts one move, and the move number rises when Black passed. So "b KQkq e3 0 1"
  // at the end becomes "w KQkq - 0 2". ReadFen then decides whether the result is a position.
  std::string fen = pos.Fen();
  std::vector<std::string> fields;
  // The last field ends at fen.size(), which puts at one past it and ends the loop.
  for (std::size_t at = 0; at <= fen.size();) {
    const std::size_t end = std::min(fen.find(' ', at), fen.size());
    fields.push_back(fen.substr(at, end - at));
    at = end + 1;
  }
  if (fields.size() != 6) return false;
  const bool blackPassed = fields[1] == "b";
  fields[1] = blackPassed ? "w" : "b";
  fields[3] = "-";
  if (blackPassed) fields[5] = std::to_string(pos.MoveNumber() + 1);
  std::string passed;
  for (const std::string& f : fields) passed += (passed.empty() ? "" : " ") + f;
  std::string reason;
  return out.ReadFen(passed, reason);
}

// The move a reply's text names in pos: ICCF numbers, SAN or a long form.
bool ReadReply(const chess::Position& pos, const std::string& text, char piece, chess::Move& m) {
  std::string why;
  numeric::NumericText digits;
  // Numeric text is settled here, found or not; it is not tried as SAN or as a long form.
  if (numeric::IsNumericText(text.c_str()) == 1) {
    return numeric::ParseNumericText(text.c_str(), digits) == 1 &&
           pos.FindMove(chess::SquareAt(digits.stf - 'a', digits.str - '1'),
                        chess::SquareAt(digits.fif - 'a', digits.fir - '1'), chess::PromotionKind(digits.promotion), m);
  }
  if (pos.ReadSan(WithPiece(text, piece), m, why)) return true;
  const movetext::LongMove lm = movetext::ReadLong(text.c_str());
  auto onBoard = [](char f, char r) { return f >= 'a' && f <= 'h' && r >= '1' && r <= '8'; };
  // ReadLong's squares and mark are checked before use, as text of another kind could otherwise
  // give squares outside the board.
  if (!onBoard(lm.stf, lm.str) || !onBoard(lm.fif, lm.fir) || (lm.mark != '-' && lm.mark != 'x')) return false;
  // First tried as a promotion, to a queen when no piece was given, so "e7-e8" alone finds the
  // queen; when that finds nothing, the second call looks for a plain move.
  return pos.FindMove(chess::SquareAt(lm.stf - 'a', lm.str - '1'), chess::SquareAt(lm.fif - 'a', lm.fir - '1'),
                      chess::PromotionKind(piece != 0 ? piece : 'Q'), m) ||
         pos.FindMove(chess::SquareAt(lm.stf - 'a', lm.str - '1'), chess::SquareAt(lm.fif - 'a', lm.fir - '1'),
                      chess::kNoKind, m);
}

// The reply to "any": it is played only once the opponent's move is known,
// so it is shown as it reads after a pass, where it can be made then, and
// else as the player gave it.
Shown AnyReply(const Scratch& at, const ConditionalNode& node) {
  Shown s;
  const char opponent = at.Side();
  s.side = OtherSide(opponent);
  // The reply to Black's move 24 is White's 25, so the number goes up by one; the reply to White's
  // move 25 is Black's 25.
  s.number = at.Number() + (opponent == 'B' ? 1 : 0);
  // Set before anything is tried, so that an early return still shows the text as kept. The game
  // form keeps this text even when the other three are replaced.
  s.san = s.game = s.lng = s.numbers = WithPiece(node.reply, node.replyPiece);
  chess::Position passed;
  chess::Move m;
  if (!Passed(at.Pos(), passed) || !ReadReply(passed, node.reply, node.replyPiece, m)) return s;
  s.san = passed.San(m);
  const bool enPassant = chess::KindOf(passed.At(m.from)) == chess::kPawn && m.to == passed.EnPassant();
  const bool capture = passed.At(m.to) != chess::kNoPiece || enPassant;
  const char promoted = m.promotion == chess::kNoKind ? 0 : "  NBRQ"[m.promotion];
  const std::string lng = chess::SquareName(m.from) + (capture ? "x" : "-") + chess::SquareName(m.to) + (enPassant ? " ep" : "");
  s.lng = WithPiece(lng, promoted);
  char digits[kMoveTextSize];
  numeric::NumericOfLong(lng.c_str(), promoted, digits);
  s.numbers = digits;
  return s;
}

// Every line of the nodes from where at stands, each a list of its moves
// shown; a node that no longer plays ends its line with its texts as kept.
void Lines(const std::vector<ConditionalNode>& nodes, const Scratch& at, std::vector<Shown>& path,
           std::vector<std::vector<Shown>>& out) {
  // path holds the moves from the root down to the node in hand and is shared by the whole
  // recursion. A node adds its moves, its line or the lines below it are copied to out, and path
  // is cut back to its old length for the next node.
  for (const ConditionalNode& node : nodes) {
    const std::size_t kept = path.size();
    Scratch here;
    here.CopyFrom(at);
    std::string why;
    Shown a, b;
    if (node.IsAny()) {
      a.any = true;
      a.side = at.Side();
      // An "any" node ends its line here: the opponent's move is unknown, so there is no position
      // to go on from.
      path.push_back(a);
      path.push_back(AnyReply(at, node));
      out.push_back(path);
    } else if (!here.Play(node.expected, node.expectedPiece, a, why) || !here.Play(node.reply, node.replyPiece, b, why)) {
      Shown lost;
      lost.side = at.Side();
      lost.number = at.Number();
      // One entry carries both texts, numbered as the opponent's move. Nodes below this one are
      // not visited, since the position they need cannot be reached.
      lost.san = lost.game = lost.lng = lost.numbers = WithPiece(node.expected, node.expectedPiece) + " " +
                                            WithPiece(node.reply, node.replyPiece);
      path.push_back(lost);
      out.push_back(path);
    } else {
      path.push_back(a);
      path.push_back(b);
      if (node.next.empty()) {
        out.push_back(path);
      } else {
        Lines(node.next, here, path, out);
      }
    }
    path.resize(kept);
  }
}

// Starts from the position at tree.start, not from the newest move, so the lines can still be
// written out after the opponent has moved. No lines, or a score that cannot be replayed, gives an
// empty list.
std::vector<std::vector<Shown>> ShownLines(const ChessGame& game) {
  std::vector<std::vector<Shown>> out;
  const ConditionalTree& tree = game.Conditionals.tree;
  if (tree.Empty()) return out;
  Scratch at;
  if (!at.Start(game, tree.start)) return out;
  std::vector<Shown> path;
  Lines(tree.lines, at, path, out);
  return out;
}

// The count of lines (ends) under the nodes.
void KeepFirstLine(std::vector<ConditionalNode>& nodes) {
  // Cuts this level to its first node and goes on below that node, which leaves a single path.
  if (nodes.size() > 1) nodes.resize(1);
  if (!nodes.empty()) KeepFirstLine(nodes.front().next);
}

// i counts the ends of lines from the top, depth first, and is lowered at each end passed, through
// the reference, across the recursion. If node A has the ends A1 and A2 and B follows, i = 2
// passes A1 and A2 and removes B. An i below 0 or past the last end removes nothing and gives
// false.
bool RemoveLine(std::vector<ConditionalNode>& nodes, int& i) {
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    if (nodes[k].next.empty()) {
      if (i-- == 0) {
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(k));
        return true;
      }
    } else if (RemoveLine(nodes[k].next, i)) {
      // A node without next counts as the end of a line. A parent left empty would become a
      // shorter line that nobody entered, so it goes too, up to the first parent that still has
      // another branch.
      if (nodes[k].next.empty()) nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(k));
      return true;
    }
  }
  return false;
}

// "24...Nd7" as the move was numbered, for a refusal.
std::string Named(const Scratch& at, const std::string& text) {
  // Takes the number and side from the position before the move, so it must be called before the
  // move is played on at.
  return std::to_string(at.Number()) + (at.Side() == 'W' ? "." : "...") + text;
}

// Whether the node's expected move, played where at stands, leads to pos.
bool Leads(const Scratch& at, const ConditionalNode& node, const chess::Position& pos, Shown* shown = nullptr) {
  // Compares positions rather than texts, so the same move matches however it was written. "any"
  // gives false here, and callers look for it themselves. Once the move plays, shown is filled in
  // even when the result is false.
  if (node.IsAny()) return false;
  Scratch here;
  here.CopyFrom(at);
  Shown s;
  std::string why;
  if (!here.Play(node.expected, node.expectedPiece, s, why)) return false;
  if (shown != nullptr) *shown = s;
  return here.Pos() == pos;
}

// The text of half-move ply (from 1) as the score shows it.
std::string NthShown(const ChessGame& game, int ply) {
  int seen = 0;
  for (const numeric::NumericPair& pair : numeric::ShownPairs(game, false)) {
    for (const std::string* half : {&pair.White, &pair.Black}) {
      // Empty halves are not counted: for "", "Nd7", "Qe2" the second ply is "Qe2". A ply beyond
      // the last gives an empty string.
      if (half->empty()) continue;
      if (++seen == ply) return *half;
    }
  }
  return std::string();
}

}  // namespace

bool HasConditionals(const ChessGame& game) { return !game.Conditionals.tree.Empty(); }

// The lines wait for the opponent's move directly after half-move tree.start. Once that move is
// entered the count is one higher and this turns false; MatchConditional takes over from there.
bool ConditionalsApply(const ChessGame& game) {
  return HasConditionals(game) && game.GetResolution() == kInProgress &&
         game.Conditionals.tree.start == CountHalfMoves(game);
}

std::vector<std::string> LineWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    auto apart = [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';'; };
    while (i < text.size() && apart(text[i])) ++i;
    std::size_t end = i;
    while (end < text.size() && !apart(text[end])) ++end;
    std::string w(text.substr(i, end - i));
    i = end;
    // A move number, alone or before its move: digits and then dots.
    std::size_t digits = 0;
    while (digits < w.size() && std::isdigit(static_cast<unsigned char>(w[digits]))) ++digits;
    // "24...Nd7" gives "Nd7", and "25." alone becomes empty and is skipped below. Digits without a
    // dot stay, because "5254" is a move in ICCF numbers.
    if (digits > 0 && digits < w.size() && w[digits] == '.') {
      std::size_t dots = digits;
      while (dots < w.size() && w[dots] == '.') ++dots;
      w.erase(0, dots);
    }
    if (w.empty() || w == "if" || w == "then") continue;
    if (w == "ep" && !words.empty()) {
      // The mark belongs to the move before it: "exd6 ep" must stay one word, or the pairing of
      // move and reply would shift.
      words.back() += " ep";
      continue;
    }
    words.push_back(IsAnyWord(w) ? std::string(kAny) : w);
  }
  return words;
}

bool AddConditionalLine(ChessGame& game, const std::vector<std::string>& moves, std::string& reason) {
  const int count = CountHalfMoves(game);
  if (game.GetResolution() != kInProgress) {
    reason = "The game is decided: there is no move to answer.";
    return false;
  }
  if (count == 0) {
    reason = "Enter your move first: the conditional lines follow it.";
    return false;
  }
  // Words are taken two at a time, the opponent's move and its reply, so an odd count leaves a
  // move unanswered.
  if (moves.empty() || moves.size() % 2 != 0) {
    reason = moves.empty() ? "Type the opponent's move and your reply." : "The last move of the line has no reply.";
    return false;
  }
  // The new line is built in a copy that replaces the game's tree at the end, so a refusal halfway
  // leaves no partial line behind.
  ConditionalTree tree = game.Conditionals.tree;
  if (!tree.Empty() && tree.start != count) {
    // Lines that hang on another half-move cannot share a tree with the new one. They go into the
    // comment at once, whether or not the new line is accepted afterwards.
    DropConditionals(game, "Conditional lines of an earlier move:");
    tree = ConditionalTree{};
  }
  Scratch at;
  if (!at.Start(game, count)) {
    reason = "The game's score is not legal chess.";
    return false;
  }
  tree.start = count;
  tree.opponent = at.Side();
  // With one line only, the new line replaces the old one; as this happens in the copy, a refused
  // line leaves the old one in place.
  if (tree.oneLine) tree.lines.clear();
  std::vector<ConditionalNode>* level = &tree.lines;
  for (std::size_t i = 0; i < moves.size(); i += 2) {
    const std::string& opponentMove = moves[i];
    const std::string& reply = moves[i + 1];
    if (IsAnyWord(reply)) {
      reason = "\"any\" stands for the opponent's move, not for your reply.";
      return false;
    }
    if (opponentMove == kAny) {
      if (i + 2 != moves.size()) {
        reason = "\"any\" ends its line: no move can follow a reply to any move.";
        return false;
      }
      // The reply cannot be played before the opponent's move is known, so only its form is
      // tested: the game's notation, ICCF numbers or abbreviated notation will do.
      if (reply.size() >= kMoveTextSize || IsResultKeyword(reply.c_str()) ||
          (MoveTextShape(reply.c_str(), game.GetNotation()) == TextShape::kNotAMove &&
           numeric::IsNumericText(reply.c_str()) != 1 && MoveTextShape(reply.c_str(), kAbbreviated) == TextShape::kNotAMove)) {
        reason = "any " + reply + ": " + NotAMoveReason(reply.c_str());
        return false;
      }
      // One level holds one reply to "any". The same reply again changes nothing; a different one
      // is refused.
      auto any = std::find_if(level->begin(), level->end(), [](const ConditionalNode& n) { return n.IsAny(); });
      if (any != level->end() && any->reply != reply) {
        reason = "There is a reply to any move here already: " + any->reply + ".";
        return false;
      }
      if (any == level->end()) {
        // expected is left empty, which marks the node as an "any" node.
        ConditionalNode node;
        node.reply = reply;
        level->push_back(node);
      }
      break;
    }
    Shown a, b;
    std::string why;
    const std::string opponentName = Named(at, opponentMove);
    // Keeps the position before the pair, since at moves on past both moves and the comparisons
    // below start from here.
    Scratch before;
    before.CopyFrom(at);
    if (!at.Play(opponentMove, 0, a, why)) {
      reason = opponentName + ": " + why;
      return false;
    }
    const std::string replyName = Named(at, reply);
    if (!at.Play(reply, 0, b, why)) {
      reason = replyName + ": " + why;
      return false;
    }
    ConditionalNode node;
    // Stored as the record writes them, whatever notation was typed, so that they can be played
    // again later in the same way.
    StoredParts(a, node.expected, node.expectedPiece);
    StoredParts(b, node.reply, node.replyPiece);
    // The same opponent's move goes on from its node; the same move with
    // another reply is refused, as a player can send one reply only.
    chess::Position afterOpponent;
    {
      // Plays the opponent's move alone, as at already stands after the reply.
      Scratch probe;
      probe.CopyFrom(before);
      Shown s;
      probe.Play(node.expected, node.expectedPiece, s, why);
      afterOpponent = probe.Pos().Copy();
    }
    auto same = std::find_if(level->begin(), level->end(),
                             [&](const ConditionalNode& n) { return Leads(before, n, afterOpponent); });
    if (same == level->end()) {
      level->push_back(node);
      // level is set anew after push_back, which may have moved the nodes of the vector it pointed
      // to.
      level = &level->back().next;
      continue;
    }
    Scratch probe;
    probe.CopyFrom(before);
    Shown s, r;
    probe.Play(same->expected, same->expectedPiece, s, why);
    // The stored reply and the new one are the same move when they lead to the same position, even
    // if written differently. The line then goes on below that node.
    if (!probe.Play(same->reply, same->replyPiece, r, why) || probe.Pos() != at.Pos()) {
      reason = opponentName + ": the line answers it with " + WithPiece(same->reply, same->replyPiece) +
               " already; remove that line first.";
      return false;
    }
    level = &same->next;
  }
  // A line that repeats an existing one, or its beginning, adds no node and still succeeds.
  game.Conditionals.tree = std::move(tree);
  return true;
}

void RemoveConditionalLine(ChessGame& game, int i) {
  ConditionalTree& tree = game.Conditionals.tree;
  RemoveLine(tree.lines, i);
}

void SetOneLineOnly(ChessGame& game, bool on) {
  ConditionalTree& tree = game.Conditionals.tree;
  tree.oneLine = on;
  // Turning the setting on discards the other lines; turning it off does not bring them back.
  if (on) KeepFirstLine(tree.lines);
}

void ClearConditionals(ChessGame& game) {
  // The one-line setting is the player's choice, not part of a line, so it outlives the clearing.
  // The remembered tree and playedAt are reset with the rest.
  const bool oneLine = game.Conditionals.tree.oneLine;
  game.Conditionals = ConditionalRecord{};
  game.Conditionals.tree.oneLine = oneLine;
}

std::vector<std::string> ConditionalLines(const ChessGame& game, LineNotation notation) {
  std::vector<std::string> out;
  for (const std::vector<Shown>& line : ShownLines(game)) {
    std::string text = "if";
    // Gives for example "if 24...Nd7 25.Qe2".
    for (const Shown& s : line) text += " " + s.Numbered(notation);
    out.push_back(text);
  }
  return out;
}

std::string ConditionalLinesText(const ChessGame& game, LineNotation notation) {
  std::string text;
  for (const std::string& line : ConditionalLines(game, notation)) text += (text.empty() ? "" : "; ") + line;
  return text;
}

ConditionalMatch MatchConditional(const ChessGame& game) {
  ConditionalMatch match;
  const ConditionalTree& tree = game.Conditionals.tree;
  if (tree.Empty() || game.GetResolution() != kInProgress) return match;
  const int count = CountHalfMoves(game);
  // The opponent has not moved yet, so there is nothing to match and the kind keeps its default.
  if (tree.start == count) return match;
  const ChessMove* newest = game.Moves.Newest();
  const char newestSide = newest != nullptr && newest->MoveB[0] != '\0' ? 'B' : 'W';
  Scratch at;
  chess::Position now;
  std::string why;
  // The tree fits only when exactly one half-move, made by the opponent, follows tree.start: with
  // start 47 the game must hold 48. Anything else is stale.
  if (tree.start != count - 1 || newestSide != tree.opponent || !at.Start(game, tree.start) ||
      PositionOfGame(game, -1, now, why) < 0) {
    match.kind = ConditionalMatch::kStale;
    return match;
  }
  match.move = Named(at, numeric::NewestShown(game));
  int any = -1;
  for (std::size_t k = 0; k < tree.lines.size(); ++k) {
    const ConditionalNode& node = tree.lines[k];
    if (node.IsAny()) {
      // Only remembered here. A node that names the move wins over "any", wherever the two stand
      // in the list.
      any = static_cast<int>(k);
      continue;
    }
    Shown s;
    if (Leads(at, node, now, &s)) {
      match.kind = ConditionalMatch::kMatched;
      match.node = static_cast<int>(k);
      match.move = s.Numbered(LineNotation::kGame);
      Scratch here;
      here.CopyFrom(at);
      Shown a, b;
      here.Play(node.expected, node.expectedPiece, a, why);
      // A stored reply that no longer plays is still reported, with its text as kept;
      // PlayConditionalReply is where it gets refused.
      match.reply = here.Play(node.reply, node.replyPiece, b, why) ? b.Numbered(LineNotation::kGame)
                                                                     : WithPiece(node.reply, node.replyPiece);
      return match;
    }
  }
  if (any >= 0) {
    match.kind = ConditionalMatch::kMatched;
    match.node = any;
    match.reply = AnyReply(at, tree.lines[static_cast<std::size_t>(any)]).Numbered(LineNotation::kGame);
    return match;
  }
  match.kind = ConditionalMatch::kDeviated;
  return match;
}

EntryOutcome PlayConditionalReply(ChessGame& game, std::int16_t& firstMove, const ConditionalMatch& match,
                                  std::string& reason) {
  ConditionalTree& tree = game.Conditionals.tree;
  // match.node is an index into this tree, so the match must have been made from the tree as it
  // stands now.
  if (match.kind != ConditionalMatch::kMatched || match.node < 0 ||
      match.node >= static_cast<int>(tree.lines.size())) {
    reason = "No conditional line answers the move.";
    return EntryOutcome::kRefused;
  }
  // A copy, because the tree's lines are replaced below by this node's next, which would otherwise
  // be read from the vector being overwritten.
  const ConditionalNode node = tree.lines[static_cast<std::size_t>(match.node)];
  const ConditionalTree before = tree;
  // The reply is made the moment the opponent's move is: it arrives and
  // leaves on the opponent's postmark (else the day the move is dated
  // with), and uses no days.
  const ChessMove* newest = game.Moves.Newest();
  const HalfMoveClock& theirs = tree.opponent == 'W' ? newest->ClockW : newest->ClockB;
  const ClockDate day = theirs.Sent.IsSet() ? theirs.Sent : theirs.Received;
  Entry entry;
  entry.keepsTime = true;
  entry.time = 0;
  entry.received = day;
  entry.sent = day;
  entry.refuseSelfCheck = true;
  chess::Position pos;
  Shown shown;
  if (PositionOfGame(game, -1, pos, reason) < 0 ||
      !Scratch::EnterLineMove(game, firstMove, pos, node.reply, node.replyPiece, entry, shown, reason)) {
    reason = match.reply + " cannot answer " + match.move + ": " + reason;
    // The lines cannot go on without this reply, so they are moved to the comment; the reason also
    // says when the comment could not hold them whole.
    if (!DropConditionals(game, "Conditional lines not played after " + match.move + ":")) reason += kCommentFull;
    return EntryOutcome::kRefused;
  }
  ConditionalRecord& record = game.Conditionals;
  // Remembered for TakeBackWithConditionals. With start 47, the opponent's move is half-move 48
  // and the reply 49, so playedAt and the new start are both 49 while before still has 47.
  record.before = before;
  record.playedAt = CountHalfMoves(game);
  tree.lines = node.next;
  tree.start = record.playedAt;
  return EntryOutcome::kRecorded;
}

bool CarryConditionals(const ChessGame& held, ChessGame& game) {
  // Lines pass from held to game only when held still waits for the opponent, game has no lines of
  // its own and is undecided, and game is exactly one half-move longer.
  if (!ConditionalsApply(held) || HasConditionals(game) || game.GetResolution() != kInProgress) return false;
  const int start = held.Conditionals.tree.start;
  if (CountHalfMoves(game) != start + 1) return false;
  chess::Position before, now;
  std::string why;
  // Both replays must reach half-move start and agree on the position there; otherwise the lines
  // belong to a different game or course of play.
  if (PositionOfGame(held, -1, before, why) != start || PositionOfGame(game, start, now, why) != start || before != now)
    return false;
  game.Conditionals.tree = held.Conditionals.tree;
  return true;
}

bool FollowConditionals(ChessGame& game) {
  bool changed = false;
  for (;;) {
    ConditionalTree& tree = game.Conditionals.tree;
    if (tree.Empty() || game.GetResolution() != kInProgress) break;
    const int start = tree.start;
    // A round needs both the opponent's move and the answer in the record. With start 47 and 51
    // half-moves, the rounds move start to 49 and then 51, where this ends the loop.
    if (CountHalfMoves(game) < start + 2) break;
    Scratch at, answered;
    chess::Position afterTheirs, afterMine;
    std::string why;
    if (!at.Start(game, start) || !answered.Start(game, start + 1) ||
        PositionOfGame(game, start + 1, afterTheirs, why) != start + 1 ||
        PositionOfGame(game, start + 2, afterMine, why) != start + 2) {
      DropConditionals(game, "Conditional lines of an earlier move:");
      return true;
    }
    const ConditionalNode* taken = nullptr;
    // Two passes, so that a node naming the move is preferred and "any" is taken when there is
    // none.
    for (const ConditionalNode& node : tree.lines) {
      if (Leads(at, node, afterTheirs)) taken = &node;
    }
    for (const ConditionalNode& node : tree.lines) {
      if (taken == nullptr && node.IsAny()) taken = &node;
    }
    Shown reply;
    if (taken == nullptr) {
      DropConditionals(game, "Conditional lines not played after " + Named(at, NthShown(game, start + 1)) + ":");
      return true;
    }
    // The answer in the record must be the one the line gives; if the player sent something else,
    // what follows in the line no longer applies.
    if (!answered.Play(taken->reply, taken->replyPiece, reply, why) || answered.Pos() != afterMine) {
      DropConditionals(game, "Conditional lines of an earlier move:");
      return true;
    }
    // Copied first, because taken points into tree.lines, which the next statement overwrites.
    const std::vector<ConditionalNode> next = taken->next;
    tree.lines = next;
    tree.start = start + 2;
    // The remembered tree belongs to an earlier half-move and must not be restored by a later
    // take-back.
    game.Conditionals.before = ConditionalTree{};
    game.Conditionals.playedAt = -1;
    changed = true;
  }
  return changed;
}

bool DropConditionals(ChessGame& game, const std::string& why) {
  // Written out before ClearConditionals, while the tree still exists.
  const std::string lines = ConditionalLinesText(game, LineNotation::kGame);
  bool kept = true;
  if (!lines.empty()) {
    std::string comment = game.GetComment();
    comment += (comment.empty() ? "" : " ") + why + " " + lines;
    game.PutComment(comment.c_str());
    // PutComment may keep less than it was given, so the comment is read back and compared; false
    // tells the caller that part was lost. With nothing to write the result is true.
    kept = comment == game.GetComment();
  }
  ClearConditionals(game);
  return kept;
}

WithdrawnHalf TakeBackWithConditionals(ChessGame& game) {
  // Taking back the opponent's move, count 48 with start 47, leaves the lines alone: they wait for
  // a move again.
  ConditionalRecord& record = game.Conditionals;
  const int count = CountHalfMoves(game);
  // Lines that follow the move withdrawn no longer follow anything: they
  // go into the comment while they can still be written out.
  if (!record.tree.Empty() && record.tree.start >= count && !(record.playedAt == count && !record.before.Empty())) {
    DropConditionals(game, "Conditional lines of a move taken back:");
  }
  const WithdrawnHalf withdrawn = TakeBackHalfMove(game);
  // The half-move withdrawn was a reply played from the tree, so the tree from before it returns.
  // After taking back half-move 49 the tree has start 47 and the game 48 half-moves, and
  // MatchConditional finds the reply again.
  if (record.playedAt == count && !record.before.Empty()) {
    record.tree = record.before;
  }
  // A reply played earlier than the withdrawn move stays remembered, so a further take-back can
  // still restore its tree.
  if (record.playedAt >= count) {
    record.before = ConditionalTree{};
    record.playedAt = -1;
  }
  return withdrawn;
}

// The game file's section
// ----------------------------------------------------------------------------

namespace {

std::string FileWord(const std::string& text, char piece) {
  std::string w = WithPiece(text, piece);
  // The section's lines are split at blanks, so "exd6 ep" is written as "exd6_ep" to stay one
  // word.
  std::replace(w.begin(), w.end(), ' ', '_');
  return w;
}

void PutNodes(std::string& out, const std::vector<ConditionalNode>& nodes, int depth, const char* terminator) {
  for (const ConditionalNode& node : nodes) {
    // A parent is written before its children, with its depth from 1; the reader rebuilds the tree
    // from this order and the depths alone.
    out += "if " + std::to_string(depth) + " " + (node.IsAny() ? std::string(kAny) : FileWord(node.expected, node.expectedPiece)) +
           " " + FileWord(node.reply, node.replyPiece) + terminator;
    PutNodes(out, node.next, depth + 1, terminator);
  }
}

// A move word of the file: the text (blanks as '_') and the piece after '='.
bool ReadFileWord(std::string_view w, std::string& text, char& piece) {
  piece = 0;
  // Two characters more than a move text allow for "=Q"; the text is measured again without them.
  if (w.empty() || w.size() >= kMoveTextSize + 2) return false;
  if (w.size() > 2 && w[w.size() - 2] == '=') {
    piece = w.back();
    if (piece != 'Q' && piece != 'R' && piece != 'B' && piece != 'N') return false;
    w.remove_suffix(2);
  }
  text.assign(w);
  if (text.empty() || text.size() >= kMoveTextSize) return false;
  std::replace(text.begin(), text.end(), '_', ' ');
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  }
  return true;
}

}  // namespace

std::string ConditionalSectionLines(const ChessGame& game, const char* terminator) {
  const ConditionalTree& tree = game.Conditionals.tree;
  if (tree.Empty()) return std::string();
  // Gives for example "conditionals 47 B all". The tree remembered for a take-back is not written.
  std::string out = "conditionals " + std::to_string(tree.start) + " " + tree.opponent + " " +
                    (tree.oneLine ? "one" : "all") + terminator;
  PutNodes(out, tree.lines, 1, terminator);
  return out;
}

bool ConditionalSectionReader::Read(const std::vector<std::string_view>& words) {
  if (words.empty()) return false;
  if (words[0] == "conditionals") {
    if (started_ || words.size() != 4) return false;
    const std::string_view start = words[1];
    // Digits only and at most six, so std::stoi can neither fail nor overflow.
    if (start.empty() || start.size() > 6 || start.find_first_not_of("0123456789") != std::string_view::npos) return false;
    tree_.start = std::stoi(std::string(start));
    if (words[2] != "W" && words[2] != "B") return false;
    tree_.opponent = words[2][0];
    if (words[3] != "one" && words[3] != "all") return false;
    tree_.oneLine = words[3] == "one";
    started_ = true;
    return true;
  }
  if (!started_ || words[0] != "if" || words.size() != 4) return false;
  const std::string_view d = words[1];
  if (d.empty() || d.size() > 4 || d.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const std::size_t depth = static_cast<std::size_t>(std::stoi(std::string(d)));
  // A node goes at most one level below the one before it: with two nodes in path_, depths 1 to 3
  // are accepted.
  if (depth < 1 || depth > path_.size() + 1) return false;
  ConditionalNode node;
  if (words[2] != kAny && !ReadFileWord(words[2], node.expected, node.expectedPiece)) return false;
  if (!ReadFileWord(words[3], node.reply, node.replyPiece)) return false;
  // The nodes of the path down to the new one's parent, found from the top:
  // a vector's elements move as it grows.
  path_.resize(depth - 1);
  // Ends at the next of the last node in path_, or at the top lines for depth 1.
  std::vector<ConditionalNode>* level = &tree_.lines;
  for (ConditionalNode* parent : path_) level = &parent->next;
  if (depth > 1 && path_.back()->IsAny()) return false;  // "any" ends its line
  // A one-line tree has at most one node on each level.
  if (tree_.oneLine && !level->empty()) return false;
  // Growing this vector can move its nodes, but path_ points to none of them: it was cut to the
  // parents, which are held in the vectors above.
  level->push_back(std::move(node));
  path_.push_back(&level->back());
  return true;
}

bool ConditionalSectionReader::Finish(ChessGame& game) {
  // A section without conditional lines is valid and leaves the game's tree as it is.
  if (!started_) return true;
  // A heading without lines is refused, and so is a start beyond the game's moves, so the moves
  // must be in the game before this is called.
  if (tree_.lines.empty() || tree_.start > CountHalfMoves(game)) return false;
  // Moves the tree out, so the reader is spent after this.
  game.Conditionals.tree = std::move(tree_);
  return true;
}
