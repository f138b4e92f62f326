// Reads a FEN and then SAN texts and plays them on the position. After every
// step the position's invariants hold, its FEN reads back as itself, every
// legal move's SAN reads back as that move, and unplaying a move gives the
// position before it; at the end every move is unplayed back to the start.
//
// Input: a FEN on the first line (the starting position when it is refused),
// then texts separated by blanks. A text that names no legal move plays the
// legal move its length and first byte choose, so that every input goes on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "position.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

void CheckPosition(const chess::Position& pos) {
  Require(pos.IsOk());
  chess::Position again;
  std::string reason;
  Require(again.ReadFen(pos.Fen(), reason));
  Require(again == pos);
  chess::MoveList legal;
  pos.LegalMoves(legal);
  Require(pos.HasLegalMove() == (legal.count > 0));
  for (const chess::Move& m : legal) {
    chess::Move read;
    Require(pos.ReadSan(pos.San(m), read, reason));
    Require(read == m);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = std::min(input.find('\n'), input.size());
  chess::Position pos;
  std::string reason;
  if (!pos.ReadFen(input.substr(0, lineEnd), reason)) Require(!reason.empty() && pos == chess::Position());
  const chess::Position start = pos.Copy();
  CheckPosition(pos);

  struct Played {
    chess::Move move;
    chess::Undo undo;
  };
  std::vector<Played> played;
  std::size_t at = lineEnd;
  while (at < input.size() && played.size() < 200) {
    while (at < input.size() && (input[at] == ' ' || input[at] == '\n')) ++at;
    const std::size_t end = std::min(input.find_first_of(" \n", at), input.size());
    if (end == at) break;
    const std::string_view text = input.substr(at, end - at);
    at = end;

    chess::MoveList legal;
    pos.LegalMoves(legal);
    if (legal.count == 0) break;
    chess::Move m;
    if (!pos.ReadSan(text, m, reason)) {
      Require(!reason.empty());
      m = legal.moves[(text.size() + static_cast<unsigned char>(text[0])) % static_cast<std::size_t>(legal.count)];
    }
    Require(pos.IsLegal(m));
    const chess::Position before = pos.Copy();
    Played p{m, {}};
    pos.Play(m, p.undo);
    CheckPosition(pos);
    pos.Unplay(m, p.undo);
    Require(pos == before);
    pos.Play(m, p.undo);
    played.push_back(p);
  }
  while (!played.empty()) {
    pos.Unplay(played.back().move, played.back().undo);
    played.pop_back();
  }
  Require(pos == start);
  return 0;
}
