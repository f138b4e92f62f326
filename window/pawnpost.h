// The application object.
#pragma once

#include <string>

#include "application.h"

class ChessApp : public TApplication {
 public:
  using TApplication::TApplication;
  void InitMainWindow() override;
  // Opens StartFile, when one was given, as File > Open would.
  void MainWindowShown() override;

  // The game file named on the command line; empty for none.
  std::string StartFile;
};
