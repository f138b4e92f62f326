// What a UCI chess engine prints, read one line at a time, and the engine's
// best lines kept for one position: a line for each rank, its score from
// White's side, its moves checked on the position and written in SAN.
//
// An engine is outside input: any line may be garbage, over-long or hold
// numbers past every sensible range. ParseLine never trusts it; a line it
// cannot read comes back as kNotUnderstood with the reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "position.h"

namespace uci {

// Lines longer than this are not read (an engine's longest real line, a
// principal variation of a few hundred moves, is far shorter).
constexpr std::size_t kLongestLine = 16384;
// The most lines (MultiPV) an engine may number.
constexpr int kMostRanks = 256;

enum class Bound : std::uint8_t { kExact, kLower, kUpper };

// A score as the engine gives it: from the side to move.
struct EngineScore {
  bool mate = false;
  // Centipawns; or, for a mate, moves to mate: above 0 the side to move
  // mates, below 0 it is mated, 0 it is mated on the board already.
  std::int32_t value = 0;
};

// One "info" line. A field the line does not give is -1 (score: hasScore).
struct Info {
  std::int32_t depth = -1;
  std::int32_t seldepth = -1;
  std::int32_t multipv = 1;
  bool hasScore = false;
  EngineScore score;
  Bound bound = Bound::kExact;
  std::int64_t nodes = -1;
  std::int64_t nps = -1;
  std::int64_t time = -1;  // milliseconds
  std::vector<std::string> pv;  // long algebraic, as the engine gave them
};

enum class ReplyKind : std::uint8_t {
  kNotUnderstood,
  kEmpty,       // an empty or blank line
  kIdName,      // text: the engine's name
  kUciOk,
  kReadyOk,
  kBestMove,    // bestMove (empty for "(none)" or "0000"), ponder
  kInfo,        // info
  kInfoString,  // text: the rest of the line after "info string"
  kOther,       // a line of the protocol this program has no use for
                // (id author, option, copyprotection, registration)
};

struct Reply {
  ReplyKind kind = ReplyKind::kNotUnderstood;
  std::string text;
  std::string bestMove, ponder;
  Info info;
  std::string why;  // for kNotUnderstood: what was wrong
};

// Reads one line of engine output; a trailing "\r" or "\n" is allowed.
Reply ParseLine(std::string_view line);

// A score from White's side.
struct WhiteScore {
  bool mate = false;
  std::int32_t cp = 0;     // when not a mate
  std::int32_t moves = 0;  // to mate, when a mate (0: mate on the board)
  bool whiteMates = false; // when a mate: White mates, else White is mated
};

// The engine's score, which is from the side to move, from White's side.
WhiteScore FromWhiteSide(const EngineScore& s, chess::Colour sideToMove);

// "+0.35", "-1.20", "0.00", "Mate in 3" (White mates), "Mated in 2" (White
// is mated); a mate on the board is "Mate" or "Mated".
std::string ScoreText(const WhiteScore& s);

// The legal move of pos a long-algebraic text names (e2e4, e7e8q, e1g1 for
// castling); false when it names none.
bool ReadMove(const chess::Position& pos, std::string_view text, chess::Move& out);

// m as the engine's protocol writes it: e2e4, e7e8q, e1g1 for castling.
std::string MoveText(chess::Move m);

// A principal variation in SAN: the moves up to the first one that is not
// legal where it stands. complete is false when one was not; why says which.
struct SanLine {
  std::vector<std::string> san;
  bool complete = true;
  std::string why;
};
SanLine PvToSan(const chess::Position& pos, const std::vector<std::string>& pv);

// How a line's moves are written: in SAN (Nf3), in the long form the
// record keeps in long algebraic notation (g1-f3, e4xd5, e5xd6 ep, e1-g1,
// e7-e8=Q), or in ICCF numbers (7163).
enum class LineNotation : std::uint8_t { kSan, kLong, kNumbers };

// m, legal in pos, in the long form: start square, '-' or 'x', target
// square; " ep" after an en passant capture, "=Q" after a promotion.
std::string LongForm(const chess::Position& pos, chess::Move m);

// A principal variation written in one notation, numbered from pos's own
// move: "12. Nf3 Nc6 13. Bb5", or with Black to move "12... Nc6 13. Bb5".
// The moves stop before the first that is not legal where it stands
// (complete false, why says which); moves holds those read.
struct WrittenLine {
  std::string text;
  std::vector<chess::Move> moves;
  bool complete = true;
  std::string why;
};
WrittenLine WriteLine(const chess::Position& pos, const std::vector<std::string>& pv, LineNotation notation);

// One of the engine's lines.
struct Line {
  std::int32_t rank = 1;
  std::int32_t depth = 0;
  std::int32_t seldepth = -1;
  WhiteScore score;
  Bound bound = Bound::kExact;
  std::int64_t nodes = -1;
  std::int64_t time = -1;
  std::vector<std::string> pv;
};

// The best lines for one position, one for each rank. A line stays until a
// line of the same rank at the same or a greater depth replaces it (the
// latest wins); a bound line never replaces an exact one.
class EngineLines {
 public:
  // A new position, with its side to move: every line goes.
  void Reset(chess::Colour sideToMove);
  // Takes an info line; true when a line was added or replaced. Lines
  // without a depth or a score change none (they may still carry nps).
  bool Take(const Info& info);
  // By rank, lowest first.
  const std::vector<Line>& Lines() const { return lines_; }
  // The latest nodes per second the engine gave; -1 before any.
  std::int64_t Nps() const { return nps_; }

 private:
  chess::Colour side_ = chess::kWhite;
  std::vector<Line> lines_;
  std::int64_t nps_ = -1;
};

}  // namespace uci
