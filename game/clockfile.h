// The clock section of a game file. It follows the 32 piece records behind
// a byte 0x1A, which older readers take as the end of the data, and is
// written only for a game whose clock holds something (HasClockData), whose
// event allows no engines, that was fetched from a server, that keeps
// conditional lines, that starts from a set-up position, or that keeps
// something of the exchange by post and e-mail (HasExchangeData):
// HasSectionData. So a game from the usual start without dates, control,
// leave, that rule, a server, those lines or the exchange is written exactly
// as before.
//
//   0x1A
//   Pawnpost clock 1                        the marker line and the version: 2 when
//                                           the server lines of serverlink.h follow it
//   start 8/8/4k3/8/8/4K3/4P3/8 w - - 0 40   the FEN of a set-up start (setup.h), only for such a game
//   engines not-allowed                     the event allows no engines (only when it is so)
//   control 10 30 10                        M moves in D days (both 0: none), maximum per move (0: none)
//   carried W 20                            time of a side beyond its half-moves' Used (only when not 0)
//   leave W 2026-07-01 2026-07-14           a leave period of a side, both ends included
//   move 12 B 2026-03-01 2026-03-04 3       pair place (from 1), side, Received, Sent, Used
//   conditionals 47 B all                   the conditional lines, when the game keeps them (conditional.h)
//   if 1 Nd7 Qe2
//   email B a.player%40example.org          the exchange (exchange.h): an address, percent-encoded,
//   interval 10                             the repeat interval (only when the game sets one),
//   offer 12 W                              a draw offered with a half-move,
//   repeat 12 W 1 2026-07-20                a repeat sent: place, side, number, the day
//   end
//
// Each line ends like the others of the file (blank, CR, CR, LF); a missing
// date is written "-". Only half-moves whose clock holds something get a
// move line; the control line is left out when there is no control.
#pragma once

#include <string>
#include <string_view>

#include "chessgam.h"

// The marker line's text, before the version.
extern const char kClockMarker[];

// 1 when the game has anything for the section: clock data, the event's
// rule that no engines are allowed, a server link, conditional lines, a
// set-up start, or the exchange's data.
int HasSectionData(const ChessGame& game);

// The section, from its 0x1A to the terminator of its "end" line. The move
// list is rotated and left as it was.
std::string ClockSectionBytes(const ChessGame& game);

// Reads what followed the first 0x1A of a game file into game's pairs and
// clock; game's move list must already hold the file's pairs. Text that does
// not start with the marker line is no section: the game keeps no clock and
// 1 is returned, as for older files. A section that is damaged, truncated,
// of another version or names a pair the file does not hold returns 0.
// The totals TimeW and TimeB become what the section holds: each side's
// carried time plus the Used of its half-moves; 0 when one does not fit
// their 16 bits.
int ReadClockSection(std::string_view afterEnd, ChessGame& game);
