// Reads a server's answer as a correspondence server might send it: the
// games of GetMyGames and the result of MakeAMove. Each game read becomes a
// game file that reads back to the same bytes and merges into itself
// without a change; and any text escaped into an element reads back as it
// was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chessfile.h"
#include "encoding.h"
#include "servergame.h"
#include "xfcc.h"
#include "xml.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<xfcc::Game> games;
  std::string reason;
  if (xfcc::ReadGetMyGamesAnswer(input, games, reason)) {
    for (const xfcc::Game& s : games) {
      auto g = std::make_unique<ChessGame>();
      if (NewServerGame(s, "https://fuzz.example/soap", *g, reason) != 1) continue;
      const std::string bytes = GameFileBytes(*g);
      auto back = std::make_unique<ChessGame>();
      Require(ReadGameBytes(bytes, *back) == 1);
      Require(GameFileBytes(*back) == bytes);
      const MergeReport r = MergeServerGame(*back, s);
      Require(r.kind == MergeReport::kUnchanged);
    }
  } else {
    Require(!reason.empty());
  }
  std::string result;
  Require(xfcc::ReadMakeAMoveAnswer(input, result, reason) || !reason.empty());

  // Escaped text stands as an element's text.
  xml::Element root;
  Require(xml::Read("<a>" + xml::Escaped(input) + "</a>", root, reason));
  std::string expected = encoding::Repaired(input);
  for (char& c : expected) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
  }
  Require(root.text == expected);
  return 0;
}
