// What import and export write for generated files of games, held as hashes
// in data/pgn_golden.txt: a change to the reader, the record, the game file
// or the writer that alters one byte of a game file or of the PGN shows
// here. PAWNPOST_WRITE_GOLDEN=1 writes the file anew from today's outputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "chessfile.h"
#include "game_support.h"
#include "pgn.h"

namespace {

const std::string kGolden = std::string(PAWNPOST_TEST_DATA) + "/pgn_golden.txt";

using Hash = support::OutputHash;

// One line of the golden file: the corpus, its games, the hash of the game
// files import writes, and the hash of the PGN file that export writes from
// those game files.
std::string Outputs(const std::string& name, const std::string& file) {
  const std::string text = pgn::FileText(file);
  const auto games = pgn::ListGames(text);
  Hash imported, exported;
  std::string out, reason;
  auto g = std::make_unique<ChessGame>();
  auto back = std::make_unique<ChessGame>();
  std::size_t read = 0;
  for (const pgn::GameListing& one : games) {
    if (pgn::ReadGame(std::string_view(text).substr(one.Begin, one.End - one.Begin), *g, reason) != 1) {
      ADD_FAILURE() << reason;
      continue;
    }
    ++read;
    const std::string bytes = GameFileBytes(*g);
    imported.Add(bytes);
    if (ReadGameBytes(bytes, *back) != 1 || pgn::WriteGame(*back, out, reason) != 1) {
      ADD_FAILURE() << "game " << read << ": " << reason;
    }
  }
  exported.Add(pgn::FileBytes(out));
  return name + " " + std::to_string(read) + " " + imported.Hex() + " " + exported.Hex();
}

TEST(PgnGolden, ImportAndExportWriteWhatTheyWroteBefore) {
  struct Corpus {
    const char* name;
    int games;
    unsigned seed;
    bool varied;
  };
  const Corpus kCorpora[] = {
      {"bench-10000", 10000, 7, false},  // the benchmarks' file
      {"varied-2000", 2000, 11, true},
  };
  std::string now;
  for (const Corpus& c : kCorpora) {
    now += Outputs(c.name, support::GeneratedPgn(c.games, c.seed, c.varied)) + "\n";
  }
  if (const char* write = std::getenv("PAWNPOST_WRITE_GOLDEN"); write != nullptr && std::string(write) == "1") {
    std::ofstream(kGolden, std::ios::binary) << now;
    GTEST_SKIP() << "written anew: " << kGolden;
  }
  std::ifstream in(kGolden, std::ios::binary);
  ASSERT_TRUE(in) << kGolden;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(now, golden.str());
}

}  // namespace
