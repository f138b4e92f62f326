// The real program's main window, started for a test with a scripted user,
// and the few steps a person takes in it: commands, typed and clicked moves.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "chessdia.h"
#include "chesswin.h"
#include "ids.h"
#include "pawnpost.h"
#include "seam.h"

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : app(argc, argv) {
    app.Start();
    W().Widget()->grab();  // a first paint places the board
  }
  ~WindowTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  ChessWindow& W() { return *static_cast<ChessWindow*>(app.GetMainWindow()->GetClientWindow()); }
  ChessGame& G() { return W().ThisGame; }

  // Game > Enter Moves, in the notation given.
  void OpenMoves(std::int16_t notation = kAbbreviated) {
    G().PutNotation(notation);
    W().Command(CM_GAMEMOVES);
    ASSERT_NE(W().ptdEnterMoves, nullptr);
    ASSERT_TRUE(W().ptdEnterMoves->IsWindow());
  }
  DialogDriver Moves() { return DialogDriver(*W().ptdEnterMoves); }
  void Enter(const std::string& move, const std::string& time = "0") {
    DialogDriver d = Moves();
    d.Type(IDC_EDITMOVE, move);
    d.Type(IDC_EDITTIME, time);
    d.Press(IDC_ADDMOVE);
  }
  void EnterAll(const std::vector<std::string>& moves) {
    for (const std::string& m : moves) Enter(m);
  }
  // Clicks the middle of a square of the drawn board.
  void Click(const char* square) {
    const int f = square[0] - 'a';
    const int r = square[1] - '1';
    const int c = W().IsFlipped == 1 ? 7 - f : f;
    const int row = W().IsFlipped == 1 ? r : 7 - r;
    QTest::mouseClick(W().Widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(W().nBoardX + 32 * c + 16, W().nBoardY + 32 * row + 16));
  }

  std::vector<ChessMove> Pairs() {
    std::vector<ChessMove> pairs;
    const int n = G().GetNumberOfMoves();
    for (int i = 0; i < n; ++i) {
      pairs.push_back(G().GetMove());
      G().PutMove(pairs.back());
    }
    return pairs;
  }
  // The living piece on a square, as "WP", or "" for an empty square.
  std::string On(const char* square) {
    const int i = G().PieceAt(square[0], square[1]);
    if (i < 0) return "";
    const ChessPos p = G().GetPosition(i);
    return std::string{p.Color, p.Piece};
  }
  // The texts of one paint of the main window.
  std::vector<std::string> Painted() {
    user.drawnTexts.clear();
    W().Widget()->grab();
    std::vector<std::string> texts;
    for (const auto& t : user.drawnTexts) texts.push_back(t.text);
    return texts;
  }
  // The main window's status line after a paint; "(hidden)" when it is not shown.
  std::string StatusLine() {
    W().Widget()->grab();
    auto* frame = qobject_cast<QMainWindow*>(W().Widget()->window());
    if (frame == nullptr || !frame->statusBar()->isVisibleTo(frame)) return "(hidden)";
    auto* label = frame->statusBar()->findChild<QLabel*>();
    return label != nullptr ? label->text().toStdString() : "(no label)";
  }
  static bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
      if (t == text) return true;
    return false;
  }

  int argc = 1;
  char name[9] = "pawnpost";
  char* argv[2] = {name, nullptr};
  ScriptedUser user;
  ChessApp app;
};
