#include "game_support.h"

#include <cstring>

namespace support {

namespace {

bool IsKeyword(const char* s, const char* const (&words)[6]) {
  for (const char* w : words) {
    if (std::strcmp(s, w) == 0) return true;
  }
  return false;
}

const char* const kDraw[6] = {"draw", "drawn", "Draw", "Drawn", "DRAW", "DRAWN"};
const char* const kResign[6] = {"resign", "resigns", "Resign", "Resigns", "RESIGN", "RESIGNS"};

// Entries of a colour, by preference: the one that starts on the square,
// then one that starts as the piece, then a pawn's (a promoted piece).
int FreeEntry(const ChessPos (&start)[kPieceCount], const bool (&used)[kPieceCount], char piece,
              char color, char file, char rank) {
  const int base = color == 'W' ? 0 : 16;
  for (int i = base; i < base + 16; ++i) {
    if (!used[i] && start[i].Piece == piece && start[i].File == file && start[i].Rank == rank) return i;
  }
  for (int i = base; i < base + 16; ++i) {
    if (!used[i] && start[i].Piece == piece) return i;
  }
  for (int i = base + 8; i < base + 16; ++i) {
    if (!used[i]) return i;
  }
  return -1;
}

}  // namespace

void NewGame(ChessGame& g, std::int16_t notation) {
  g.InitPosition();
  g.InitMoves();
  g.PutNotation(notation);
  g.PutResolution(kInProgress);
  g.SetWhiteCanCastleK(1);
  g.SetWhiteCanCastleQ(1);
  g.SetBlackCanCastleK(1);
  g.SetBlackCanCastleQ(1);
  g.SetEnPassant(0);
  report->Promotion = 0;
}

void Place(ChessGame& g, const char* pieces) {
  g.InitPosition();
  ChessPos start[kPieceCount];
  for (int i = 0; i < kPieceCount; ++i) {
    start[i] = g.PosArray[i];
    g.PosArray[i].Alive = 0;
  }
  bool used[kPieceCount] = {};
  for (const char* p = pieces; *p != '\0';) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    const char letter = *p;
    const char color = (letter >= 'A' && letter <= 'Z') ? 'W' : 'B';
    const char piece = color == 'W' ? letter : static_cast<char>(letter - 'a' + 'A');
    if (p[1] == '\0' || p[2] == '\0') break;
    const int i = FreeEntry(start, used, piece, color, p[1], p[2]);
    if (i >= 0) {
      used[i] = true;
      ChessPos& e = g.PosArray[i];
      e.Piece = piece;
      e.Color = color;
      e.File = p[1];
      e.Rank = p[2];
      e.Alive = 1;
      e.Origin = (e.File == start[i].File && e.Rank == start[i].Rank) ? 1 : 0;
    }
    p += 3;
  }
}

std::string BoardOf(const ChessGame& g) {
  std::string board(64, '.');
  for (const ChessPos& p : g.PosArray) {
    if (p.Alive != 1 || p.File < 'a' || p.File > 'h' || p.Rank < '1' || p.Rank > '8') continue;
    const int at = ('8' - p.Rank) * 8 + (p.File - 'a');
    const char letter = p.Color == 'W' ? p.Piece : static_cast<char>(p.Piece - 'A' + 'a');
    board[at] = board[at] == '.' ? letter : '#';
  }
  return board;
}

int OneLivingPiecePerSquare(const ChessGame& g) {
  for (int i = 0; i < kPieceCount; ++i) {
    for (int j = i + 1; j < kPieceCount; ++j) {
      const ChessPos& a = g.PosArray[i];
      const ChessPos& b = g.PosArray[j];
      if (a.Alive == 1 && b.Alive == 1 && a.File == b.File && a.Rank == b.Rank) return 0;
    }
  }
  return 1;
}

ChessMove NewestPair(ChessGame& g) {
  ChessMove newest;
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    newest = g.GetMove();
    g.PutMove(newest);
  }
  return newest;
}

char SideToMove(ChessGame& g) {
  if (g.GetNumberOfMoves() == 0) return 'W';
  const ChessMove newest = NewestPair(g);
  return newest.MoveB[0] == '\0' && newest.MoveW[0] != '\0' ? 'B' : 'W';
}

int MoveEntry::Add(const char* typed, char side, char promoteTo) {
  char entered[kMoveTextSize];
  CopyText(entered, typed);
  CopyText(checked_, entered);
  if (g_.GetNotation() == kAbbreviated) {
    g_.TranslateMove(checked_, side);
  } else if (g_.GetNotation() == kLongAlgebraic && IsLongEnPassant(checked_)) {
    g_.SetEnPassant(1);
  }
  if (checked_[0] == '\0') return 0;

  bool result = false;
  if (IsKeyword(checked_, kDraw)) {
    g_.PutResolution(kDrawn);
    result = true;
  } else if (IsKeyword(checked_, kResign)) {
    g_.PutResolution(side == 'W' ? kBlackWon : kWhiteWon);
    result = true;
  }
  if (!result && g_.IsLegalMove(checked_, side) != 1) {
    g_.SetEnPassant(0);
    return 0;
  }
  Store(entered, side);
  if (g_.GetResolution() == kInProgress) {
    g_.UpdatePosition(checked_);
    if (report->Promotion == 1) {
      g_.PosArray[report->CurrentPos].Piece = promoteTo;
      report->Promotion = 0;
    }
  }
  return 1;
}

void MoveEntry::Store(const char* entered, char side) {
  char text[kMoveTextSize];
  CopyText(text, entered);
  if (g_.GetNotation() == kLongAlgebraic && text[0] != '\0' && text[1] != '\0' && text[2] == ' ') {
    text[2] = '-';
  }
  const int n = g_.GetNumberOfMoves();
  if (side == 'W') {
    ChessMove pair;
    pair.MoveNum = static_cast<std::int16_t>(n + 1);
    CopyText(pair.MoveW, text);
    if (firstMove_) {
      pair.MoveNum = 1;
      firstMove_ = false;
      g_.FlMoves();
    }
    g_.PutMove(pair);
    return;
  }
  for (int i = 0; i < n; ++i) {
    ChessMove pair = g_.GetMove();
    if (i == n - 1) CopyText(pair.MoveB, text);
    g_.PutMove(pair);
  }
}

}  // namespace support
