// The main window: owns the game in hand and the held game, the display and
// state flags, the file-dialog settings and the move-entry dialogs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chessgam.h"
#include "entry.h"
#include "files.h"
#include "platform.h"
#include "prompts.h"
#include "window.h"

class TDC;
class TEnterMovesDialog;
struct TEnterMovesTransBuffer;
class TAnalysisEnterMovesDialog;
class TGamesDesk;
class TEnginePane;
class TPrintout;
struct TAnalysisEnterMovesTransBuffer;
struct ServerAccountSetting;
struct MoveMessage;

// One light square of the board.
struct WhiteSquare {
  char File;
  char Rank;
  bool operator==(const WhiteSquare& o) const { return File == o.File && Rank == o.Rank; }
};

// A set of squares with room for the 32 light ones; adding one twice changes nothing.
class WhiteSquareSet {
 public:
  void Add(WhiteSquare square);
  bool Contains(WhiteSquare square) const;
  int Count() const { return count_; }

 private:
  WhiteSquare squares_[32] = {};
  int count_ = 0;
};

// The light squares, filled when the main window is made.
extern WhiteSquareSet WhiteSquares;

// Texts drawn around the board, each cut to the size of its buffer.
constexpr int kWhiteLineSize = 91;
constexpr int kBlackLineSize = 87;
constexpr int kEventLineSize = 87;
constexpr int kMoveRowSize = 23;
void ComposePlayerLine(char* out, int size, const char* name, std::int16_t rating, const char* side);
void ComposeEventLine(char* out, int size, const char* event, const char* date, const char* opening);
void ComposeMoveRow(char* out, int size, std::int16_t moveNum, const char* moveW);
// The picture of a piece: by colour, piece letter and square colour; 0 for none.
int PieceBitmapId(char color, char piece, bool light);

// The extent of everything drawn, measured from the board's top-left corner:
// the board and its labels, the lines above and below it at their longest
// reach to the left, and the score column with its fifteen rows of moves.
// The paint widens it to the right end of the game's header lines.
struct PictureFrame {
  int left, top, right, bottom;
};
PictureFrame MeasurePicture(int lineH, int lineW, int charW, int boardW, int boardH);
// Where the board's top-left corner goes: the middle of the screen whenever
// the whole picture fits in the client area there, as it always does in a
// maximised window; else the picture is centred in the client area, and
// never starts left of it or above it.
TPoint PlaceBoard(int screenW, int screenH, int boardW, int boardH, const PictureFrame& picture, const TRect& client);

// The "Unable to open file" and "Unable to write file" boxes: the text,
// and under it the file's name and the system's reason (error, an errno
// value; 0 for none known).
void ShowFileError(TWindow* owner, const char* text, const std::string& path, int error);

// The program's help file.
constexpr char kHelpFile[] = "CHESSHLP.HLP";
// The caption of the program's own questions and of a field refused.
constexpr char kProgramName[] = "Pawnpost";

// The file-dialog settings of the game files and of the exported score.
std::unique_ptr<TOpenSaveDialogData> MakeGameFileData();
std::unique_ptr<TOpenSaveDialogData> MakePrintFileData();
std::unique_ptr<TOpenSaveDialogData> MakePgnFileData();

// The setting that keeps ShowNumeric: "1" or "0".
constexpr char kShowNumericSetting[] = "Notation/ShowNumeric";

class ChessWindow : public TWindow, public MoveReport {
 public:
  explicit ChessWindow(TWindow* parent = nullptr);
  ~ChessWindow() override;

  int CanClose() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  void EvLButtonDown(unsigned modKeys, TPoint point) override;
  void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
  void EvLButtonUp(unsigned modKeys, TPoint point) override;
  void EvMouseWheel(int notches, TPoint point) override;
  // The board with its labels and the score column: dialogs open beside it.
  TRect ClearArea() const override;
  // The folder of the game's file, once it has one.
  std::string DocumentFolder() const override;

  // Menu commands
  void CmFileOpen();
  int CmFileSave();    // 1 when the game was saved
  int CmFileSaveas();  // 1 when the game was saved
  void CmFilePrint();
  void CmFilePrintSheet();
  void CmFilePreviewSheet();
  void CmFilePrintCard();
  void CmFilePreviewCard();
  void CmOptionsMyName();
  void CmFileDesk();
  void CmFileExportPgn();
  void CmFileImportPgn();
  void CmFileExit();
  void CmGameMoves();
  void CmGameComment();
  void CmGameAnalysis();
  void CmGameAnalysisOff();
  void CmGameNew();
  void CmGameChange();
  void CmGameView();
  void CmGameClock();
  void CmGameConditional();
  void CmGameTakeBack();
  void CmBoardFlip();
  void CmMarkLastMove();
  void CmRefuseSelfCheck();
  void CmSizeNormal();
  void CmSizeLarge();
  void CmSizeExtraLarge();
  void CmSizeFit();
  void CmBoardShowAlg();
  void CmNotation();
  void CmHelpIndex();
  void CmHelpOverview();
  void CmHelpAbout();
  // Server games (servers.cpp)
  void CmServerFetch();
  void CmServerSend();
  void CmOptionsServers();
  // Fetches the account's games when it asks for a fetch whenever the desk opens.
  void FetchOnOpeningTheDesk();
  // Fetches one account's games, with its password and its box of results.
  void FetchAccount(const ServerAccountSetting& account);
  // The exchange by post and e-mail (exchange.cpp)
  void CmFileSendEmail();
  void CmFileCopyMessage();
  void CmFileRepeatMove();
  void CmGamePasteMove();
  // Opens the mail program on the message to the opponent's address; false,
  // after saying why, when there is no address or no mail program took it.
  bool SendMessageByEmail(const MoveMessage& message, const char* caption);
  // The engine (enginepane.cpp): View > Engine and Options > Engine...
  void CmViewEngine();
  void CmOptionsEngine();
  void DefineEngineCommands();
  // Shows the engine pane, with the focus on its Start button when focus.
  void ShowEnginePane(bool focus);

  // Board
  void InitWhiteSquares();
  void ShowBoard(TDC& dc);
  void FillBoard(TDC& dc, std::int16_t nBX, std::int16_t nBY);

  // Looking back through the game: the position after any half-move is
  // shown while the game itself stays as it is. -1 shows the newest.
  void ShowHalfMove(int halfMoves);
  // Leaves looking back; true when it was on.
  bool ShowNewest();
  int ShownHalfMoves() const { return shownHalfMoves_; }
  // The line that tells which move is shown; empty when the newest is.
  std::string ShownMoveLine();

  // The board's size: the picture's scale, and the window's least size.
  void SetBoardSize(int size);
  void ApplyBoardSize();
  // A point of the client area in the picture's own pixels, as drawn at
  // the scale of the last paint.
  TPoint PicturePoint(TPoint point) const;
  // The window's caption: the game's file and whether it has changes.
  std::string Caption() const;
  void UpdateCaption();
  // The board size and the mark of the last move as the last session left them.
  void ReadViewSettings();

  // Recording moves
  // The piece the player chooses for a pawn on its last rank; 0 for none.
  char ChoosePromotion();
  void PromotePawn(std::int16_t index);
  void CloseMoveDialog();
  WithdrawnHalf GameTakeBack();
  // After a move is recorded in the real game: the conditional lines answer
  // the opponent's move (on OK, the reply is recorded), or are dropped into
  // the comment. true when the game changed.
  bool AnswerConditionals();
  void BuildMouseMove(char file, char rank);

  // Analysis mode
  void GameMovesAnalysis();
  void BoardReset();    // the held game comes back into ThisGame
  void HoldThisGame();  // the hold step: ThisGame is copied into HoldGame

  // Game files and the exported score. SaveGame writes the game to the file
  // named in FileData, OpenGame reads it into ThisGame, PrintGame exports
  // ThisGame to the file named in PrintFileData; each returns 1 on success.
  int SaveGame();
  int OpenGame();
  int PrintGame();
  ChessGame& GameToSave();
  // The move card of the real game; none, the reason shown, when there is no
  // reply to send and no blank reply is asked for.
  std::unique_ptr<TPrintout> CardToPrint();
  // Opens the game file named on the command line, as File > Open reads one.
  // A PGN file goes to the Import PGN chooser.
  void OpenStartFile(const std::string& path);
  // Opens the game file taken on the desk as File > Open does once its file
  // dialog has chosen it: the close question first, the Enter Moves dialog after.
  void OpenFromDesk(const std::string& path);
  // The rest of File > Open, once FileData names the file chosen; previous
  // is the name the game in hand had, kept when the file cannot be read.
  void OpenChosenFile(const std::string& previous);
  // Import PGN on the named file: its games listed, one chosen and read.
  void ImportPgnFile(const std::string& path);

  std::unique_ptr<TOpenSaveDialogData> FileData;
  std::unique_ptr<TOpenSaveDialogData> PrintFileData;
  std::unique_ptr<TOpenSaveDialogData> PgnFileData;
  std::int16_t IsDirty = 0;
  std::int16_t IsNewGame = 1;
  std::int16_t FirstMove = 1;
  std::int16_t ChangeInfo = 0;
  std::int16_t ShowAlg = 1;
  // 1 while moves are shown in ICCF numbers (Options > Notation choice);
  // remembered between runs under kShowNumericSetting.
  std::int16_t ShowNumeric = 0;
  // Promotion and CurrentPos come with MoveReport.
  std::int16_t IsSavedGame = 1;
  std::int16_t IsFlipped = 0;
  std::int16_t AnalysisMode = 0;
  std::int16_t IsMouseActive = 0;
  std::int16_t IsMouseMove = 0;
  std::int16_t InEnter = 0;
  std::int16_t InAnalEnter = 0;
  std::int16_t nBoardX = 0;
  std::int16_t nBoardY = 0;
  char MouseMove[kMoveTextSize] = "";
  TRect rBoardArea;
  // Options > Mark the Last Move, and View > Board Size (kSizeNormal...).
  std::int16_t MarkLastMove = 0;
  // 1: a move that leaves its own king in check is refused, not recorded.
  std::int16_t RefuseSelfCheck = 0;
  std::int16_t BoardSize = 0;
  double nScale = 1.0;  // the scale of the last paint
  ChessGame ThisGame;
  ChessGame HoldGame;
  std::unique_ptr<TEnterMovesTransBuffer> EnterMovesBuffer;
  std::unique_ptr<TEnterMovesDialog> ptdEnterMoves;
  std::unique_ptr<TAnalysisEnterMovesTransBuffer> AnalysisBuffer;
  std::unique_ptr<TAnalysisEnterMovesDialog> ptdAnalysisEnterMoves;
  std::unique_ptr<TGamesDesk> GamesDesk;  // made the first time File > Games Desk is chosen
  std::unique_ptr<TEnginePane> EnginePane;  // made the first time the engine pane is shown

 private:
  void ResetToNewGame();
  // With a path, the box names the file and the system's reason too.
  void FileError(const char* text, const std::string& path = std::string(), int error = 0);
  int WriteOrTell(const std::string& path, const std::string& bytes);
  int TargetOrTell(const std::string& path);
  // The game's file as it was when it was last read or written here, so
  // that a save can tell when someone else has changed it since.
  void NoteFileOnDisk();
  int MayReplaceFileOnDisk();
  std::string notedFile_;
  FileStamp notedStamp_;
  MoveReport* previousReport_;
  int shownHalfMoves_ = -1;
  // The number of half-moves when looking back began: a new entry or a
  // take-back ends it.
  int steppedTotal_ = 0;
  // The position that FillBoard draws, when it is not the game's own.
  const ChessPos* shownPieces_ = nullptr;
  TPoint pressedSquare_{-1, -1};  // the square a first click was pressed on, for a drag
  std::string caption_;
};

// The board sizes of View > Board Size.
constexpr std::int16_t kSizeNormal = 0;
constexpr std::int16_t kSizeLarge = 1;
constexpr std::int16_t kSizeExtraLarge = 2;
constexpr std::int16_t kSizeFit = 3;
// The scale of a fixed size; Fit to Window is worked out at each paint.
double BoardScale(int size);
// The largest scale, at least 1, at which a picture of w x h fits the client.
double FitScale(int pictureW, int pictureH, const TRect& client);

// The one main window.
extern ChessWindow* self;
