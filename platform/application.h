// The application object: owns the Qt application and the main frame window.
#pragma once

#include <memory>

class QApplication;
class TFrameWindow;

class TApplication {
 public:
  // argc and argv are handed to Qt; the program reads its own options
  // before, with ReadCommandLine (commandline.h).
  TApplication(int& argc, char** argv);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates the main window; called once by Run.
  virtual void InitMainWindow() = 0;
  // Called once the main window is on the screen, before any event is handled.
  virtual void MainWindowShown() {}

  // InitMainWindow, show the main window, then events until it is gone.
  int Run();
  // InitMainWindow, show and MainWindowShown, without the event loop (for tests).
  void Start();

  void SetMainWindow(TFrameWindow* frame);  // takes ownership
  TFrameWindow* GetMainWindow() const { return mainWindow_.get(); }

  // How the main window is first shown: SW_SHOWMAXIMIZED or SW_SHOWNORMAL.
  static int nCmdShow;

 private:
  std::unique_ptr<QApplication> qtApp_;
  std::unique_ptr<TFrameWindow> mainWindow_;
};

// True when another copy of the program is already running. The first call
// takes a lock that this process then holds until it ends.
bool IsAnotherInstanceRunning();

// Makes the compiled-in pictures, icon and help file available.
void InitResources();
