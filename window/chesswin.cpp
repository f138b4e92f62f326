// The main window: construction, the command table, help, About and closing.
#include "chesswin.h"

#include "application.h"
#include "chessdia.h"
#include "enginepane.h"
#include "gamesdesk.h"
#include "ids.h"
#include "settings.h"

ChessWindow* self = nullptr;

std::unique_ptr<TOpenSaveDialogData> MakeGameFileData() {
  return std::make_unique<TOpenSaveDialogData>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                                               "Game Files (*.chs)|*.chs|", nullptr, "", "chs");
}

std::unique_ptr<TOpenSaveDialogData> MakePrintFileData() {
  return std::make_unique<TOpenSaveDialogData>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                                               "Print Files (*.prt)|*.prt|", nullptr, "", "prt");
}

ChessWindow::ChessWindow(TWindow* parent) : TWindow(parent), previousReport_(report) {
  if (!IsAnotherInstanceRunning()) TApplication::nCmdShow = SW_SHOWMAXIMIZED;
  self = this;
  report = this;
  // The file labels stand two lines below the board's last row of squares;
  // lines of at least 16 pixels keep them clear of it.
  SetMinimumLineHeight(16);
  InitWhiteSquares();
  ResetToNewGame();
  FileData = MakeGameFileData();
  PrintFileData = MakePrintFileData();
  PgnFileData = MakePgnFileData();
  ShowNumeric = ReadSetting(kShowNumericSetting, "0") == "1" ? 1 : 0;
  ReadViewSettings();
  ApplyBoardSize();

  DefineCommands<ChessWindow>({
      {CM_FILEOPEN, &ChessWindow::CmFileOpen},
      {CM_FILESAVE, &ChessWindow::CmFileSave},
      {CM_FILESAVEAS, &ChessWindow::CmFileSaveas},
      {CM_FILEPRINT, &ChessWindow::CmFilePrint},
      {CM_FILEPRINTSHEET, &ChessWindow::CmFilePrintSheet},
      {CM_FILEPREVIEWSHEET, &ChessWindow::CmFilePreviewSheet},
      {CM_FILEPRINTCARD, &ChessWindow::CmFilePrintCard},
      {CM_FILEPREVIEWCARD, &ChessWindow::CmFilePreviewCard},
      {CM_OPTIONSMYNAME, &ChessWindow::CmOptionsMyName},
      {CM_FILEDESK, &ChessWindow::CmFileDesk},
      {CM_FILEEXPORTPGN, &ChessWindow::CmFileExportPgn},
      {CM_FILEIMPORTPGN, &ChessWindow::CmFileImportPgn},
      {CM_FILEEXIT, &ChessWindow::CmFileExit},
      {CM_GAMEMOVES, &ChessWindow::CmGameMoves},
      {CM_GAMECOMMENT, &ChessWindow::CmGameComment},
      {CM_GAMEANALYSIS, &ChessWindow::CmGameAnalysis},
      {CM_GAMEANALYSISOFF, &ChessWindow::CmGameAnalysisOff},
      {CM_GAMENEW, &ChessWindow::CmGameNew},
      {CM_GAMECHANGE, &ChessWindow::CmGameChange},
      {CM_GAMEVIEW, &ChessWindow::CmGameView},
      {CM_GAMECLOCK, &ChessWindow::CmGameClock},
      {CM_GAMECONDITIONAL, &ChessWindow::CmGameConditional},
      {CM_GAMETAKEBACK, &ChessWindow::CmGameTakeBack},
      {CM_BOARDFLIP, &ChessWindow::CmBoardFlip},
      {CM_MARKLASTMOVE, &ChessWindow::CmMarkLastMove},
      {CM_REFUSESELFCHECK, &ChessWindow::CmRefuseSelfCheck},
      {CM_SIZENORMAL, &ChessWindow::CmSizeNormal},
      {CM_SIZELARGE, &ChessWindow::CmSizeLarge},
      {CM_SIZEEXTRALARGE, &ChessWindow::CmSizeExtraLarge},
      {CM_SIZEFIT, &ChessWindow::CmSizeFit},
      {CM_BOARDSHOWALG, &ChessWindow::CmBoardShowAlg},
      {CM_NOTATION, &ChessWindow::CmNotation},
      {CM_HELPINDEX, &ChessWindow::CmHelpIndex},
      {CM_HELPOVERVIEW, &ChessWindow::CmHelpOverview},
      {CM_HELPABOUT, &ChessWindow::CmHelpAbout},
      {CM_SERVERFETCH, &ChessWindow::CmServerFetch},
      {CM_SERVERSEND, &ChessWindow::CmServerSend},
      {CM_OPTIONSSERVERS, &ChessWindow::CmOptionsServers},
      {CM_FILESENDEMAIL, &ChessWindow::CmFileSendEmail},
      {CM_FILECOPYMESSAGE, &ChessWindow::CmFileCopyMessage},
      {CM_FILEREPEATMOVE, &ChessWindow::CmFileRepeatMove},
      {CM_GAMEPASTEMOVE, &ChessWindow::CmGamePasteMove},
  });
  DefineEngineCommands();
}

ChessWindow::~ChessWindow() {
  EnginePane.reset();
  ptdEnterMoves.reset();
  ptdAnalysisEnterMoves.reset();
  EnterMovesBuffer.reset();
  AnalysisBuffer.reset();
  FileData.reset();
  PrintFileData.reset();
  PgnFileData.reset();
  if (report == this) report = previousReport_;
  if (self == this) self = nullptr;
}

// A new game in the starting position with its placeholder pair.
void ChessWindow::ResetToNewGame() { ThisGame.Reset(); }

void ChessWindow::CmHelpIndex() { Help(this, kHelpFile, HELP_INDEX, 0); }

void ChessWindow::CmHelpOverview() { Help(this, kHelpFile, HELP_CONTEXT, 9); }

void ChessWindow::CmHelpAbout() {
  MessageBox(this, "The Electronic correspondence\nchess record keeper.", "Pawnpost  2.0", MB_OK);
}

// Offers to save a changed game. Cancel (or Esc) stops what asked, the
// close, open or new game, with nothing saved; so does a save that was
// asked for and did not happen. A move added after a save, in the Enter
// Moves dialog that was open then, counts as a change too, though the game
// still counts as saved.
int ChessWindow::CanClose() {
  if (IsDirty == 1) {
    const int answer = MessageBox(this, "Do you want to save the previous game?", "A game is in progress.",
                                  MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return 0;
    if (answer == IDYES) return CmFileSave() == 1 ? 1 : 0;
  }
  return 1;
}

void ChessWindow::CmFileExit() { CloseWindow(0); }

