/*
 * Condenses a game into a DeskRow, then sorts, filters and prints such rows. SummariseGameBytes
 * parses a file's bytes and hands the game to SummariseGame, which first fills the row from the
 * game's own score and clock and then, for a server game, overwrites parts of it with what the
 * server said. A non-empty Error marks a row as unreadable: it sorts last, shows only its state
 * and file cells, and gets null for most JSON values. DeskText builds on DeskColumnTitle and
 * DeskCells, so its table follows the order of DeskColumn.
 */
#include "desk.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tuple>

#include "chessfile.h"
#include "conditional.h"
#include "encoding.h"
#include "entry.h"
#include "message.h"
#include "gameclock.h"
#include "numeric.h"
#include "player.h"
#include "walk.h"

namespace {

// Changes ASCII letters only. The bytes of longer UTF-8 characters pass unchanged, so "É" and "é"
// stay different in a search.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is lowered during the search; the second argument must be in lower case already or its
// capitals never match. An empty one is found in any text that is not empty.
bool Contains(const std::string& text, const std::string& lowered) {
  return std::search(text.begin(), text.end(), lowered.begin(), lowered.end(),
                     [](char a, char b) { return Lower(a) == b; }) != text.end();
}

// The newest half-move's text as the score shows it and the number of pairs
// that hold one.
void ScoreOf(const ChessGame& game, std::string& last, int& pairs) {
  last.clear();
  pairs = 0;
  int counted = -1;  // the place of the last pair counted
  ForEachHalfMove(game, [&](const HalfMove& h) {
    // Both halves of a pair share one Place, so a pair is counted when the Place changes: places
    // 0, 0, 1 give 2 pairs. This relies on the two halves being visited one after the other.
    if (h.Place != counted) ++pairs;
    counted = h.Place;
    last = h.Text;
  });
  // NewestShown is asked only when there is a half-move, and an empty answer leaves the text
  // gathered above.
  const std::string shown = last.empty() ? std::string() : numeric::NewestShown(game);
  if (!shown.empty()) last = shown;
}

// Callers must rule out a game in progress first, since whatever is neither a draw nor a win for
// White counts here as a win for Black. With White the winner and mine 'B', true == false gives
// Lost.
DeskState Decided(std::int16_t resolution, char mine) {
  if (resolution == kDrawn) return DeskState::Drawn;
  const bool whiteWon = resolution == kWhiteWon;
  return whiteWon == (mine == 'W') ? DeskState::Won : DeskState::Lost;
}

// The rank MoreUrgent compares first, lowest on top. Readable must be tested before State, because
// an unreadable row keeps the default State, YourMove, and would otherwise land in group 0.
int Group(const DeskRow& row) {
  if (!row.Readable()) return 3;
  if (row.State == DeskState::YourMove) return 0;
  if (row.State == DeskState::Waiting) return 1;
  return 2;
}

std::string Number(std::int32_t n) { return std::to_string(n); }

std::size_t Width(const std::string& utf8) { return encoding::DisplayWidth(utf8); }

// A side's days left, or how far it is over.
std::string DaysLeftText(std::int32_t left) { return left >= 0 ? Number(left) : Number(-left) + " over"; }

// The columns DeskText pads on the left, so that their digits line up at the right edge.
bool IsNumberColumn(int c) {
  return c == static_cast<int>(DeskColumn::Moves) || c == static_cast<int>(DeskColumn::Days) ||
         c == static_cast<int>(DeskColumn::MyDaysLeft) || c == static_cast<int>(DeskColumn::OpponentDaysLeft);
}

void JsonString(std::string& out, const std::string& utf8) {
  out += '"';
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

}  // namespace

const char* DeskStateName(DeskState state) {
  switch (state) {
    case DeskState::YourMove: return "your-move";
    case DeskState::Waiting: return "waiting";
    case DeskState::Won: return "won";
    case DeskState::Lost: return "lost";
    case DeskState::Drawn: return "drawn";
  }
  return "";
}

// The summary from the game's own score and clock.
static DeskRow SummariseOwnGame(const ChessGame& game, const std::vector<std::string>& myNames,
                                const ClockDate& today);

namespace {

// What the server said of its game at the last fetch.
void TakeServerState(const ChessGame& game, DeskRow& row) {
  const ServerLink& link = game.Server;
  row.ServerGame = true;
  row.DrawOffered = link.DrawOffered;
  row.ServerMessage = link.Message;
  // A decided game keeps the result worked out from the file; only the offer and the message above
  // are taken from the server.
  if (game.GetResolution() != kInProgress) return;
  row.State = link.MyTurn ? DeskState::YourMove : DeskState::Waiting;
  row.Repeat = false;
  row.Report = false;
  // The server's clock, when it gave both sides' days; else the file's own.
  if (link.DaysLeft >= 0 && link.OpponentDaysLeft >= 0) {
    row.HasDaysLeft = true;
    row.MyDaysLeft = link.DaysLeft;
    row.OpponentDaysLeft = link.OpponentDaysLeft;
    // Follows the server's view of whose turn it is, in step with State above, not the side to
    // move in the file.
    row.DaysLeft = link.MyTurn ? row.MyDaysLeft : row.OpponentDaysLeft;
  }
}

}  // namespace

DeskRow SummariseGame(const ChessGame& game, const std::vector<std::string>& myNames, const ClockDate& today) {
  // The order matters: the server's values replace those of the game's own summary.
  DeskRow row = SummariseOwnGame(game, myNames, today);
  if (game.Server.IsSet()) TakeServerState(game, row);
  return row;
}

static DeskRow SummariseOwnGame(const ChessGame& game, const std::vector<std::string>& myNames,
                                const ClockDate& today) {
  DeskRow row;
  row.White = game.GetPlayerW();
  row.Black = game.GetPlayerB();
  row.Event = game.GetEvent();
  // Set before everything below that depends on the side: the result, the state, the silence and
  // the standings.
  row.MyColour = game.Server.IsSet() ? game.Server.MyColour : PlayerSide(game, myNames, game.IsBoardFlipped() == 1);
  row.NoEngines = game.NoEngines == 1;
  ScoreOf(game, row.LastMove, row.Pairs);
  if (game.GetResolution() != kInProgress) {
    row.State = Decided(game.GetResolution(), row.MyColour);
    // A decided game leaves here, so Days stays -1, HasDaysLeft stays false and Oversteps stays
    // empty.
    return row;
  }
  const char mover = SideToMove(game);
  row.State = mover == row.MyColour ? DeskState::YourMove : DeskState::Waiting;
  row.Days = DaysSinceLastMove(game, today);
  const Silence silence = SilenceOf(game, row.MyColour, today);
  // A repeat or a report makes sense only while the opponent is to move, so both stay false on the
  // player's own turn.
  row.Repeat = row.State == DeskState::Waiting && silence.RepeatDue;
  row.Report = row.State == DeskState::Waiting && silence.ReportDue;
  row.Repeats = silence.Repeats;
  if (const ChessMove* newest = game.Moves.Newest())
    row.DrawOffered = (newest->MoveB[0] != '\0' ? newest->ClockB : newest->ClockW).DrawOffered;
  row.Conditionals = ConditionalsApply(game);
  // Assigned before the standings below are appended, so the oversteps of recorded moves come
  // first; assigning later would wipe the others.
  row.Oversteps = GameOversteps(game);
  if (game.Clock.Control.IsSet()) {
    const char other = row.MyColour == 'W' ? 'B' : 'W';
    const ControlStanding mine = SideStanding(game, row.MyColour);
    const ControlStanding theirs = SideStanding(game, other);
    row.HasDaysLeft = true;
    row.MyDaysLeft = mine.DaysLeft;
    row.OpponentDaysLeft = theirs.DaysLeft;
    for (const auto& [side, standing] : {std::pair{row.MyColour, mine}, std::pair{other, theirs}})
      if (standing.DaysLeft < 0) row.Oversteps.push_back(StandingText(side, standing));
    // The standing of the side to move does not include the days now running, so these are taken
    // off below. MyDaysLeft and OpponentDaysLeft stay without them.
    row.DaysLeft = (mover == row.MyColour ? mine : theirs).DaysLeft;
    if (row.Days > 0) {
      // The date of the last move is found by going back from today. With 10 days left, 5 days
      // gone and 3 of them counted outside the mover's leave, DaysLeft becomes 7.
      const ClockDate last = DateOfDay(DayNumber(today) - row.Days);
      row.DaysLeft -= std::max<std::int32_t>(0, CountedDays(last, today, game.Clock.Leave(mover)));
    }
  }
  return row;
}

DeskRow SummariseGameBytes(const std::string& file, const std::string& bytes, const std::vector<std::string>& myNames,
                           const ClockDate& today) {
  DeskRow row;
  ChessGame game;
  if (ReadGameBytes(bytes, game) != 1) {
    row.File = file;
    row.Error = "not a game file, or a damaged one";
    return row;
  }
  row = SummariseGame(game, myNames, today);
  // SummariseGame returns a new row without a file name, so the name is set after it.
  row.File = file;
  return row;
}

// std::stable_sort needs a strict weak ordering, so a field decides only where the two rows differ
// in it, and equal rows give false both ways.
bool MoreUrgent(const DeskRow& a, const DeskRow& b) {
  const int ga = Group(a);
  const int gb = Group(b);
  if (ga != gb) return ga < gb;
  if (ga == 0) {
    // Fewest days left first; a game without a control after those with one.
    if (a.HasDaysLeft != b.HasDaysLeft) return a.HasDaysLeft;
    if (a.HasDaysLeft && a.DaysLeft != b.DaysLeft) return a.DaysLeft < b.DaysLeft;
    // Rows without dates hold -1 here and so come after those with a known number of days.
    if (a.Days != b.Days) return a.Days > b.Days;
  } else if (ga == 1) {
    if (a.Days != b.Days) return a.Days > b.Days;
  }
  return a.File < b.File;
}

void SortByUrgency(std::vector<DeskRow>& rows) { std::stable_sort(rows.begin(), rows.end(), MoreUrgent); }

const char* DeskColumnTitle(DeskColumn column) {
  switch (column) {
    case DeskColumn::Opponent: return "Opponent";
    case DeskColumn::Colour: return "Colour";
    case DeskColumn::Event: return "Event";
    case DeskColumn::Moves: return "Moves";
    case DeskColumn::LastMove: return "Last move";
    case DeskColumn::State: return "To move";
    case DeskColumn::Days: return "Days";
    case DeskColumn::MyDaysLeft: return "My days left";
    case DeskColumn::OpponentDaysLeft: return "Opponent's days left";
    case DeskColumn::File: return "File";
    case DeskColumn::Count: break;
  }
  return "";
}

std::string DeskStateText(const DeskRow& row) {
  if (!row.Readable()) return "Unreadable";
  switch (row.State) {
    case DeskState::YourMove: return row.DrawOffered ? "Your move, draw offered" : "Your move";
    case DeskState::Waiting:
      // Report is tested before Repeat, so it wins when both are set; neither text mentions a draw
      // offer.
      if (row.Report) return "Report to the director";
      // Repeats holds those already sent, so the one now due is one more: 1 sent gives "Repeat 2
      // due", none sent gives plain "Repeat due".
      if (row.Repeat)
        return (row.Repeats > 0 ? "Repeat " + std::to_string(row.Repeats + 1) + " due" : std::string("Repeat due")) +
               (row.Conditionals ? " (conditional)" : "");
      return std::string(row.DrawOffered ? "Waiting, draw offered" : "Waiting") +
             (row.Conditionals ? " (conditional)" : "");
    case DeskState::Won: return "Won";
    case DeskState::Lost: return "Lost";
    case DeskState::Drawn: return "Drawn";
  }
  return "";
}

std::vector<std::string> DeskCells(const DeskRow& row) {
  // One cell for each column, all empty at first, so a cell skipped below still holds its place
  // and callers can index by DeskColumn.
  std::vector<std::string> cells(static_cast<std::size_t>(DeskColumn::Count));
  auto cell = [&cells](DeskColumn c) -> std::string& { return cells[static_cast<std::size_t>(c)]; };
  cell(DeskColumn::State) = DeskStateText(row);
  cell(DeskColumn::File) = row.File;
  if (!row.Readable()) return cells;
  const bool running = row.State == DeskState::YourMove || row.State == DeskState::Waiting;
  cell(DeskColumn::Opponent) = row.Opponent();
  cell(DeskColumn::Colour) = row.MyColour == 'W' ? "White" : "Black";
  cell(DeskColumn::Event) = row.Event;
  if (row.NoEngines) cell(DeskColumn::Event) += row.Event.empty() ? "(no engines)" : " (no engines)";
  cell(DeskColumn::Moves) = Number(row.Pairs);
  cell(DeskColumn::LastMove) = row.LastMove;
  // The value -1 means no dates and leaves the cell blank; 0 is shown.
  if (running && row.Days >= 0) cell(DeskColumn::Days) = Number(row.Days);
  if (running && row.HasDaysLeft) {
    cell(DeskColumn::MyDaysLeft) = DaysLeftText(row.MyDaysLeft);
    cell(DeskColumn::OpponentDaysLeft) = DaysLeftText(row.OpponentDaysLeft);
  }
  return cells;
}

int DeskRowMatches(const DeskRow& row, const std::string& filter) {
  std::string lowered;
  for (char c : filter) lowered += Lower(c);
  // Opponent returns a reference into the row, which is what makes taking its address valid. An
  // unreadable row has no names or event, so only its file name can match.
  for (const std::string* field : {&row.Opponent(), &row.Event, &row.File})
    if (Contains(*field, lowered)) return 1;
  return 0;
}

std::string DeskText(const std::vector<DeskRow>& rows) {
  constexpr int kColumns = static_cast<int>(DeskColumn::Count);
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> titles;
  for (int c = 0; c < kColumns; ++c) titles.push_back(DeskColumnTitle(static_cast<DeskColumn>(c)));
  lines.push_back(titles);
  for (const DeskRow& row : rows) {
    lines.push_back(DeskCells(row));
  }
  // The widths are counted in terminal columns, not bytes, and include the titles.
  std::vector<std::size_t> widths(kColumns, 0);
  for (const auto& line : lines)
    for (int c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], Width(line[c]));
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text;
    for (int c = 0; c < kColumns; ++c) {
      const std::string& cell = lines[i][c];
      const bool number = IsNumberColumn(c);
      // Cannot wrap below zero, because widths[c] is the maximum over these same cells, measured
      // by the same Width.
      const std::string pad(widths[c] - Width(cell), ' ');
      if (c > 0) text += "  ";
      text += number ? pad + cell : cell + pad;
    }
    // The titles are the first line, so line i belongs to rows[i - 1]. These remarks follow the
    // last column and do not widen the table.
    if (i > 0 && !rows[i - 1].Readable()) text += "  " + rows[i - 1].Error;
    if (i > 0 && rows[i - 1].Readable()) {
      for (const std::string& over : rows[i - 1].Oversteps) text += "  " + over;
      if (!rows[i - 1].ServerMessage.empty()) text += "  message: " + encoding::Quote(rows[i - 1].ServerMessage, 60);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  }
  return out;
}

std::string DeskJson(const std::vector<DeskRow>& rows) {
  std::string out = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DeskRow& row = rows[i];
    const bool ok = row.Readable();
    const bool running = ok && (row.State == DeskState::YourMove || row.State == DeskState::Waiting);
    out += i == 0 ? "\n  {" : ",\n  {";
    auto key = [&out](const char* name) {
      // A comma is due unless the object has just been opened. This works because no value written
      // here ends in '{'.
      if (out.back() != '{') out += ", ";
      out += '"';
      out += name;
      out += "\": ";
    };
    // Writes null for an unreadable row, so its default values, such as the colour white, do not
    // pass for facts. The file name and the error are written without this helper.
    auto text = [&](const char* name, const std::string& utf8) {
      key(name);
      if (ok) JsonString(out, utf8);
      else out += "null";
    };
    auto number = [&](const char* name, bool present, std::int32_t n) {
      key(name);
      out += present ? Number(n) : "null";
    };
    key("file");
    JsonString(out, row.File);
    text("white", row.White);
    text("black", row.Black);
    text("event", row.Event);
    text("my_colour", row.MyColour == 'W' ? "white" : "black");
    number("pairs", ok, row.Pairs);
    text("last_move", row.LastMove);
    text("state", DeskStateName(row.State));
    number("days", running && row.Days >= 0, row.Days);
    number("days_left", running && row.HasDaysLeft, row.DaysLeft);
    number("my_days_left", running && row.HasDaysLeft, row.MyDaysLeft);
    number("opponent_days_left", running && row.HasDaysLeft, row.OpponentDaysLeft);
    key("repeat");
    out += ok ? (row.Repeat ? "true" : "false") : "null";
    key("report_to_director");
    out += ok ? (row.Report ? "true" : "false") : "null";
    number("repeats_sent", ok, row.Repeats);
    key("draw_offered");
    out += ok ? (row.DrawOffered ? "true" : "false") : "null";
    // This key appears only for server games, unlike the others, which each object has.
    if (ok && row.ServerGame) text("server_message", row.ServerMessage);
    key("error");
    if (ok) out += "null";
    else JsonString(out, row.Error);
    out += '}';
  }
  out += rows.empty() ? "]\n" : "\n]\n";
  return out;
}
