#include "movelists.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

#include "chessgam.h"
#include "dialog.h"
#include "platform.h"
#include "prompts.h"

namespace {

// The newest pair, read by a rotation that leaves the list as it was.
bool NewestPair(ChessGame& game, ChessMove& newest) {
  const int n = game.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove m = game.GetMove();
    game.PutMove(m);
    newest = m;
  }
  return n > 0;
}

bool OneOf(const char* text, const char* const* words, int count) {
  for (int i = 0; i < count; ++i)
    if (std::strcmp(text, words[i]) == 0) return true;
  return false;
}

}  // namespace

void FillMoveLists(TListBox& white, TListBox& black, ChessGame& game) {
  const int n = game.GetNumberOfMoves();
  for (int place = 1; place <= n; ++place) {
    const ChessMove m = game.GetMove();
    game.PutMove(m);
    if (place + 10 <= n) continue;
    char line[24];
    std::snprintf(line, sizeof line, "%d. %s", m.MoveNum, m.MoveW);
    white.AddString(line);
    black.AddString(m.MoveB);
  }
}

char SideToMove(ChessGame& game) {
  ChessMove newest;
  if (!NewestPair(game, newest)) return 'W';
  return newest.MoveW[0] != '\0' && newest.MoveB[0] == '\0' ? 'B' : 'W';
}

void ShowSideToMove(TDialog& dialog, int whiteId, int blackId, ChessGame& game) {
  const bool white = SideToMove(game) == 'W';
  dialog.SetCheck(whiteId, white ? BF_CHECKED : BF_UNCHECKED);
  dialog.SetCheck(blackId, white ? BF_UNCHECKED : BF_CHECKED);
}

bool IsDrawKeyword(const char* text) {
  static const char* const kWords[] = {"draw", "drawn", "Draw", "Drawn", "DRAW", "DRAWN"};
  return OneOf(text, kWords, 6);
}

bool IsResignKeyword(const char* text) {
  static const char* const kWords[] = {"resign", "resigns", "Resign", "Resigns", "RESIGN", "RESIGNS"};
  return OneOf(text, kWords, 6);
}

long LeadingNumber(const char* text) {
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p)) && value < 1000000) value = value * 10 + (*p++ - '0');
  return negative ? -value : value;
}

std::int16_t AddTime(std::int16_t total, long amount) {
  const long sum = static_cast<long>(total) + amount;
  if (sum > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (sum < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(sum);
}

void ShowResultMessage(TWindow* owner, std::int16_t resolution) {
  const char* text = nullptr;
  if (resolution == kBlackWon) text = "This game has been won by Black.";
  if (resolution == kWhiteWon) text = "This game has been won by White.";
  if (resolution == kDrawn) text = "This game has been drawn.";
  if (text != nullptr) MessageBox(owner, text, "Cannot enter more moves", MB_OK | MB_ICONEXCLAMATION);
}

bool BlackCanReply(ChessGame& game, std::int16_t firstMove) {
  ChessMove newest;
  if (firstMove == 1 || !NewestPair(game, newest)) return false;
  return newest.MoveB[0] == '\0';
}
