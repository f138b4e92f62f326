// Writes the benchmarks' PGN file, or copies of it one after another, for
// runs beside other PGN tools: pgn_corpus FILE [COPIES].
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_support.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pgn_corpus FILE [COPIES]\n");
    return 2;
  }
  const int copies = argc > 2 ? std::atoi(argv[2]) : 1;
  const std::string file = support::GeneratedPgn(10000, 7);
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  for (int i = 0; i < copies; ++i) std::fwrite(file.data(), 1, file.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}
