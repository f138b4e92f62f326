// Reads engine output as a UCI engine might print it, line by line, and
// keeps the best lines for a position. After every line the lines stand one
// to a rank in rank order, each score has its text, and each principal
// variation's SAN stops where its first illegal move stands, as its text in
// each notation does.
//
// Input: a FEN on the first line (the starting position when it is refused),
// then the engine's lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "position.h"
#include "uci.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t at = input.find('\n');
  chess::Position pos;
  std::string reason;
  if (!pos.ReadFen(input.substr(0, at), reason)) pos = chess::Position();
  uci::EngineLines lines;
  lines.Reset(pos.SideToMove());
  while (at != std::string_view::npos) {
    const std::size_t start = at + 1;
    at = input.find('\n', start);
    const uci::Reply r = uci::ParseLine(input.substr(start, at == std::string_view::npos ? at : at - start));
    if (r.kind == uci::ReplyKind::kNotUnderstood) Require(!r.why.empty());
    if (r.kind != uci::ReplyKind::kInfo) continue;
    lines.Take(r.info);
    int rank = 0;
    for (const uci::Line& line : lines.Lines()) {
      Require(line.rank > rank && line.rank <= uci::kMostRanks);
      rank = line.rank;
      Require(!uci::ScoreText(line.score).empty());
      const uci::SanLine san = uci::PvToSan(pos, line.pv);
      Require(san.san.size() <= line.pv.size());
      Require(san.complete == (san.san.size() == line.pv.size()));
      Require(san.complete == san.why.empty());
      // The written line in each notation reads the same moves as the SAN.
      for (uci::LineNotation n : {uci::LineNotation::kSan, uci::LineNotation::kLong, uci::LineNotation::kNumbers}) {
        const uci::WrittenLine written = uci::WriteLine(pos, line.pv, n);
        Require(written.moves.size() == san.san.size() && written.complete == san.complete);
        for (std::size_t i = 0; i < written.moves.size(); ++i)
          Require(uci::MoveText(written.moves[i]).size() >= 4);
      }
    }
  }
  return 0;
}
