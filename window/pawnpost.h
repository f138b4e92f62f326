// The application object.
#pragma once

#include "application.h"

class ChessApp : public TApplication {
 public:
  using TApplication::TApplication;
  void InitMainWindow() override;
};
