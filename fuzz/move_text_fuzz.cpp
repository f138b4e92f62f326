// Plays arbitrary move texts for both sides, in both notations, through the
// road of an entry that the move dialogs take, with clicked moves,
// take-backs and whole-game conversions in between. After every step no
// square may hold two living pieces, every stored text is a whole move or a
// result keyword, the score replayed from the start gives the board as it
// stands, and every move the check accepts for either side, written
// abbreviated or in ICCF numbers, reads back as that move; reading a text as
// numbers changes nothing.
//
// Input: a list of entries, each a control byte c and what follows it.
//   c >> 4 in 0..9   a typed text of that many bytes (any bytes; a NUL ends it)
//   c >> 4 == 10     convert the game to the other notation
//   c >> 4 == 11     take back the last half-move (replay the rest)
//   c >> 4 == 12     a clicked move: two bytes, the start and target squares
//   c >> 4 >= 13     a typed text of 9 bytes
//   c & 1            1: the side not to move plays
//   (c >> 1) & 3     the promotion choice: queen, rook, bishop, knight
// The first byte, when odd, starts the game in long notation.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "chessfile.h"
#include "entry.h"
#include "game_support.h"
#include "numeric.h"
#include "position.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

bool IsWholeText(const char* text, std::int16_t notation) {
  return text[0] == '\0' || IsResultKeyword(text) == 1 || MoveTextShape(text, notation) == TextShape::kMove;
}

void CheckGame(ChessGame& g) {
  Require(support::OneLivingPiecePerSquare(g) == 1);
  Require(report->CurrentPos >= 0 && report->CurrentPos < kPieceCount);
  const int n = g.GetNumberOfMoves();
  for (int i = 0; i < n; ++i) {
    const ChessMove pair = g.GetMove();
    Require(std::memchr(pair.MoveW, '\0', kMoveTextSize) != nullptr);
    Require(std::memchr(pair.MoveB, '\0', kMoveTextSize) != nullptr);
    if (!IsWholeText(pair.MoveW, g.GetNotation()) || !IsWholeText(pair.MoveB, g.GetNotation())) {
      std::fprintf(stderr, "stored '%s' '%s'\n", pair.MoveW, pair.MoveB);
      std::abort();
    }
    g.PutMove(pair);
  }
  Require(g.GetNumberOfMoves() == n);
  // The score is the game: replayed, it gives the board as it stands.
  ChessGame replayed;
  CopyGameRecord(replayed, g);
  replayed.ReplayMoves();
  if (support::BoardOf(replayed) != support::BoardOf(g)) {
    std::fprintf(stderr, "board %s\nreplay %s\n", support::BoardOf(g).c_str(), support::BoardOf(replayed).c_str());
    std::abort();
  }
  // The record's position holds on each square the first living entry
  // there, and the square a pawn passed over is the same whether the road
  // kept it, the replay made it again or a copy reads it from the score.
  const chess::Position position = g.PositionFor(SideToMove(g));
  for (int sq = 0; sq < 64; ++sq) {
    const int entry = g.PieceAt(static_cast<char>('a' + sq % 8), static_cast<char>('1' + sq / 8));
    const chess::Piece p = position.At(sq);
    Require(entry < 0 ? p == chess::kNoPiece
                      : chess::KindLetter(chess::KindOf(p)) == g.PosArray[entry].Piece &&
                            (chess::ColourOf(p) == chess::kWhite ? 'W' : 'B') == g.PosArray[entry].Color);
  }
  ChessGame copy;
  CopyGameRecord(copy, g);
  Require(replayed.PassedSquare() == g.PassedSquare() && copy.PassedSquare() == g.PassedSquare());
}

// The read-only operations on a text exactly as long as it is, so that a read
// past its end is caught.
void Probe(ChessGame& g, const char* text, char side) {
  const std::size_t n = std::strlen(text);
  std::unique_ptr<char[]> exact(new char[n + 1]);
  std::memcpy(exact.get(), text, n + 1);
  const CastlingRights rights = CastlingRights::Of(g);
  g.IsLegalMove(exact.get(), side);
  g.LeavesKingAttacked(exact.get());
  IsLongEnPassant(exact.get());
  MoveTextShape(exact.get(), g.GetNotation());
  rights.RestoreTo(g);

  const std::string board = support::BoardOf(g);
  const std::int16_t enPassant = g.EnPassant;
  numeric::NumericMove read;
  numeric::ReadNumeric(g, exact.get(), side, read);
  Require(support::BoardOf(g) == board && g.EnPassant == enPassant);
  Require(CastlingRights::Of(g).whiteK == rights.whiteK && CastlingRights::Of(g).whiteQ == rights.whiteQ &&
          CastlingRights::Of(g).blackK == rights.blackK && CastlingRights::Of(g).blackQ == rights.blackQ);

  std::unique_ptr<char[]> field(new char[kMoveTextSize]);
  std::memcpy(field.get(), text, n + 1);
  g.TranslateToAbv(field.get(), side);
  Require(std::memchr(field.get(), '\0', kMoveTextSize) != nullptr);
}

// Whether a piece could go so far at all; every move the check accepts
// passes, and most of the board does not.
bool InReach(char piece, int df, int dr) {
  const int af = std::abs(df), ar = std::abs(dr);
  switch (piece) {
    case 'P': return af <= 1 && ar <= 2 && ar >= 1;
    case 'N': return (af == 1 && ar == 2) || (af == 2 && ar == 1);
    case 'K': return (af <= 1 && ar <= 1) || (af == 2 && ar == 0);
    case 'R': return af == 0 || ar == 0;
    case 'B': return af == ar;
    default: return af == 0 || ar == 0 || af == ar;
  }
}

// The position a round trip was last made in.
struct Seen {
  bool Same(const ChessGame& g) {
    const CastlingRights now = CastlingRights::Of(g);
    const bool same = valid && std::memcmp(pieces, g.PosArray, sizeof pieces) == 0 &&
                      std::memcmp(&rights, &now, sizeof rights) == 0;
    std::memcpy(pieces, g.PosArray, sizeof pieces);
    rights = now;
    valid = true;
    return same;
  }
  bool valid = false;
  ChessPos pieces[kPieceCount];
  CastlingRights rights{};
};

// For each move the check accepts in this position, the abbreviated text
// that mouse entry and the conversion write gives the same start and target
// squares when it is translated back. The position is left as it was.
void RoundTrip(ChessGame& g, Seen& seen) {
  if (g.EnPassant != 0 || seen.Same(g)) return;
  const CastlingRights rights = CastlingRights::Of(g);
  for (int from = 0; from < 64; ++from) {
    const char stf = static_cast<char>('a' + from % 8), str = static_cast<char>('1' + from / 8);
    const int mover = g.PieceAt(stf, str);
    if (mover < 0) continue;
    const char side = g.PosArray[mover].Color;
    for (int to = 0; to < 64; ++to) {
      const char fif = static_cast<char>('a' + to % 8), fir = static_cast<char>('1' + to / 8);
      if (!InReach(g.PosArray[mover].Piece, fif - stf, fir - str)) continue;
      const char move[] = {stf, str, '-', fif, fir, '\0'};
      const int accepted = g.IsLegalMove(move, side);
      rights.RestoreTo(g);
      if (accepted != 1) continue;
      char text[kMoveTextSize];
      CopyText(text, move);
      g.TranslateToAbv(text, side);
      char back[kMoveTextSize];
      CopyText(back, text);
      g.TranslateMove(back, side);
      rights.RestoreTo(g);
      g.EnPassant = 0;
      if (back[0] != stf || back[1] != str || back[3] != fif || back[4] != fir) {
        std::fprintf(stderr, "%s gives %s, read back as %s\n", move, text, back);
        std::abort();
      }
      const bool promotes = g.PosArray[mover].Piece == 'P' && fir == (side == 'W' ? '8' : '1');
      char digits[kMoveTextSize];
      numeric::NumericOfLong(move, promotes ? 'N' : 0, digits);
      numeric::NumericMove read;
      if (g.EnPassant == 0 && numeric::ReadNumeric(g, digits, side, read) == 1) {
        Require(std::strncmp(read.longForm, move, 2) == 0 && std::strncmp(read.longForm + 3, move + 3, 2) == 0);
        Require(read.promotion == (promotes ? 'N' : 0));
      }
    }
  }
}

void Convert(ChessGame& g) {
  g.ConvertTo(g.GetNotation() == kAbbreviated ? kLongAlgebraic : kAbbreviated);
  Require(report->Promotion == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  ChessGame g;
  support::NewGame(g, (data[0] & 1) != 0 ? kLongAlgebraic : kAbbreviated);
  support::MoveEntry entry(g);
  static const char kPromotion[] = "QRBN";
  Seen seen;

  std::size_t at = 1;
  while (at < size) {
    const std::uint8_t c = data[at++];
    const int kind = c >> 4;
    const char toMove = SideToMove(g);
    const char side = (c & 1) != 0 ? (toMove == 'W' ? 'B' : 'W') : toMove;
    const char promote = kPromotion[(c >> 1) & 3];
    char text[kMoveTextSize] = "";
    if (kind == 10) {
      Convert(g);
    } else if (kind == 11) {
      TakeBackHalfMove(g);
      Require(report->Promotion == 0);
    } else if (kind == 12) {
      if (size - at < 2) break;
      const std::uint8_t from = data[at], to = data[at + 1];
      ClickedMoveText(g, static_cast<char>('a' + from % 8), static_cast<char>('1' + (from / 8) % 8),
                      static_cast<char>('a' + to % 8), static_cast<char>('1' + (to / 8) % 8), side, text);
      at += 2;
      entry.Add(text, side, promote);
    } else {
      const std::size_t want = kind <= 9 ? static_cast<std::size_t>(kind) : 9;
      const std::size_t n = want < size - at ? want : size - at;
      std::memcpy(text, data + at, n);
      text[n] = '\0';
      at += n;
      Probe(g, text, side);
      entry.Add(text, side, promote);
    }
    CheckGame(g);
    RoundTrip(g, seen);
  }
  Convert(g);
  CheckGame(g);
  Convert(g);
  CheckGame(g);
  return 0;
}
