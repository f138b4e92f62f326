// Pawnpost: the electronic correspondence chess record keeper.
#include "batch.h"
#include "batchline.h"
#include "pawnpost.h"

int main(int argc, char** argv) {
  // A batch conversion runs before, and without, any window.
  const BatchLine batch = ReadBatchLine(argc, argv);
  if (batch.action != BatchLine::Action::None) return RunBatch(batch);

  ChessApp app(argc, argv);
  return app.Run();
}
