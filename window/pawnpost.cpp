/*
 * Builds the main window with the board as the frame's client, and opens the start file once that
 * window is shown.
 */
#include "pawnpost.h"

#include "chesswin.h"
#include "window.h"

void ChessApp::InitMainWindow() {
  auto* client = new ChessWindow(nullptr);
  auto* frame = new TFrameWindow(nullptr, "Pawnpost", client, false);
  SetMainWindow(frame);
  frame->AssignMenu("MAIN");
  frame->SetIcon("SNAPSHOT");
  client->ApplyBoardSize();  // the menu shows the size the last session chose
}

void ChessApp::MainWindowShown() {
  if (StartFile.empty()) return;
  // The cast relies on InitMainWindow having made the client a ChessWindow.
  auto* window = static_cast<ChessWindow*>(GetMainWindow()->GetClientWindow());
  window->OpenStartFile(StartFile);
}
