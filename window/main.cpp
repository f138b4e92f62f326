// Pawnpost: the electronic correspondence chess record keeper.
#include "pawnpost.h"

int main(int argc, char** argv) {
  ChessApp app(argc, argv);
  return app.Run();
}
