// The dialog templates. Positions are in dialog units: x and cx in quarters of
// the dialog font's average character width, y and cy in eighths of its height.
#include "ids.h"
#include "restypes.h"

namespace {

// The id of controls that no code needs to find: fixed labels and dividing lines. It occurs many
// times in one dialog, so it cannot identify a control. A label whose text changes while the
// dialog is open needs an id of its own and starts with an empty text, as IDC_CLOCKLINEW and
// IDC_ENGINESTATUS do.
constexpr int kNone = -1;
// The frame most dialogs share. IDD_ENTERMOVES and IDD_ENGINE leave out kModalFrame and spell out
// the other two flags, so a flag added here does not reach them.
constexpr unsigned kFrame = kModalFrame | kCaption | kSysMenu;
// These short names for the control kinds keep each control on one row of the table. In a label's
// text, & marks its Alt letter, and the marked letters within one dialog must stay distinct: in
// IDD_GAMEINFO the two address labels take m and a, which leaves n for the engines box. Check the
// whole dialog before marking another letter.
constexpr ControlKind Static = ControlKind::Static;
// Check boxes are independent of each other. That holds for the White and Black boxes of
// IDD_ENTERMOVES and IDD_ANALYSIS too: nothing in their rows makes ticking one clear the other, so
// a rule that only one side is to move has to be kept by the dialog's code.
constexpr ControlKind Check = ControlKind::CheckBox;
// The buttons of one choice stand in consecutive rows, and only the first of them has kTabStop, so
// that Tab stops once at the group and not at each button. In IDD_PROMOTEPAWN that is IDC_QUEEN;
// the rook, bishop and knight rows have style 0. A button put in front of the first one should
// take the flag over from it.
constexpr ControlKind Radio = ControlKind::RadioButton;
// The edits that hold several lines combine kMultiLine, kAutoVScroll and kWantReturn. The last one
// matters because their dialogs also have a default button: it gives Enter to the text as a new
// line. IDC_TIMEWHITE and IDC_TIMEBLACK have no kTabStop, so Tab passes over them on the way to
// the move.
constexpr ControlKind Edit = ControlKind::Edit;
// Used for the days in IDD_ENTERMOVES and IDD_CLOCK, each directly after the row of its label. The
// field labelled Date in IDD_GAMEINFO is a plain Edit, so code that handles date fields by their
// kind does not meet it.
constexpr ControlKind Date = ControlKind::DateEdit;
// Lists for White and Black are placed edge to edge to read as one table: in IDD_ENTERMOVES the
// left one starts at 4 and is 40 wide, so the right one starts at 44. Widening one means moving
// the other. Lists with several columns use kFixedFont, and the heading above IDC_CLOCKLIST uses
// it too, with the same x and width, so that its words stand over their columns.
constexpr ControlKind List = ControlKind::ListBox;
// OK, Cancel and Help buttons have a null text unless the dialog calls them something else, as
// IDD_ENGINE does with "&Close" for IDC_CANCEL. A dialog has at most one kDefault button: IDC_OK
// in most, IDC_ADDMOVE in the two where moves are entered, and none in IDD_ENGINE. Give the flag
// to another button only by taking it from the present one.
constexpr ControlKind Button = ControlKind::PushButton;
// Divides the fields from the buttons or from another group. Some lines start left of the dialog's
// edge so that no gap shows there: the one in IDD_GAMEINFO starts at -5 and is 195 wide, so it
// ends at 190, just past the widest fields, which end at 188.
constexpr ControlKind HLine = ControlKind::ShadeHLine;
// Used once, in IDD_PROMOTEPAWN, to part the choices from the buttons: its heading ends at 5 + 65
// = 70, the line stands at 75 and the buttons begin at 91. Its height of 95 takes it past the
// lowest button, which ends at 64 + 25 = 89.
constexpr ControlKind VLine = ControlKind::ShadeVLine;
// What the list boxes here have in common. Scroll bar, fixed font and tab stop are added row by
// row, so putting one of them here would change the lists that go without it, such as the move
// lists of IDD_ENTERMOVES.
constexpr unsigned kListStyle = kBorder | kNotify;

// A control row gives id, kind, text, x, y, width, height and style. With a font averaging 6
// pixels wide, an x of 38 becomes 38 * 6 / 4 = 57 pixels. Positions are absolute, so a control put
// in the middle means moving those below it: in IDD_ENTERMOVES the clock lines at 249 and 257 are
// 8 high, the note at 265 is 16 high and ends at 281, and the draw box starts at 282. Row order
// matters as well, since a label has to come just before the field its Alt letter focuses.
const std::vector<DialogTemplate> kTemplates = {
    {IDD_GAMEINFO, "Game Informatiom", "MS Sans Serif", 8, kFrame,
     {
         {kNone, Static, "White", 8, 14, 20, 9, 0},
         {IDC_EDITPLAYERW, Edit, nullptr, 38, 12, 140, 12, kTabStop},
         {kNone, Static, "Rating", 7, 31, 25, 8, 0},
         {IDC_EDITPLAYERWRAT, Edit, nullptr, 38, 29, 25, 12, kTabStop},
         {kNone, Static, "E-&mail", 70, 31, 24, 8, 0},  // the exchange: each player's address
         {IDC_EMAILW, Edit, nullptr, 96, 29, 92, 12, kTabStop},
         {kNone, Static, "Black", 7, 48, 20, 8, 0},
         {IDC_EDITPLAYERB, Edit, nullptr, 38, 47, 140, 12, kTabStop},
         {kNone, Static, "Rating", 7, 67, 25, 8, 0},
         {IDC_EDITPLAYERBRAT, Edit, nullptr, 38, 65, 25, 12, kTabStop},
         {kNone, Static, "E-m&ail", 70, 67, 24, 8, 0},
         {IDC_EMAILB, Edit, nullptr, 96, 65, 92, 12, kTabStop},
         {kNone, Static, "Event", 7, 83, 20, 8, 0},
         {IDC_EDITEVENT, Edit, nullptr, 38, 82, 135, 12, kTabStop},
         {kNone, Static, "Date", 7, 101, 20, 8, 0},
         {IDC_EDITDATE, Edit, nullptr, 38, 99, 40, 12, kTabStop},
         {kNone, Static, "Opening", 7, 116, 30, 8, 0},
         {IDC_EDITOPENING, Edit, nullptr, 38, 115, 145, 12, kTabStop},
         // The event's rule on engines, which the engine pane keeps.
         {IDC_NOENGINES, Check, "E&ngines not allowed in this event", 7, 131, 170, 10, kTabStop},
         {kNone, HLine, nullptr, -5, 145, 195, 2, 0},
         {IDC_OK, Button, nullptr, 20, 150, 37, 25, kDefault | kTabStop},
         {IDC_CANCEL, Button, nullptr, 76, 151, 37, 25, kTabStop},
         {IDC_HELP, Button, nullptr, 130, 151, 37, 25, kTabStop},
     }},
    {IDD_PROMOTEPAWN, "Pawn Promotion", "MS Sans Serif", 8, kFrame,
     {
         {IDC_OK, Button, nullptr, 91, 4, 37, 25, kDefault | kTabStop},
         {IDC_CANCEL, Button, nullptr, 91, 34, 37, 25, kTabStop},
         {IDC_HELP, Button, nullptr, 91, 64, 37, 25, kTabStop},
         {kNone, Static, "Promote Pawn To:", 5, 7, 65, 8, 0},
         {IDC_QUEEN, Radio, "&Queen", 15, 23, 32, 10, kTabStop},
         {IDC_ROOK, Radio, "&Rook", 15, 39, 33, 10, 0},
         {IDC_BISHOP, Radio, "&Bishop", 15, 55, 32, 10, 0},
         {IDC_KNIGHT, Radio, "K&night", 15, 72, 32, 10, 0},
         {kNone, VLine, nullptr, 75, 0, 1, 95, 0},
     }},
    {IDD_NOTATION, "Choose Notation", "MS Sans Serif", 8, kFrame,
     {
         {IDC_ALGEBRAIC, Radio, "Algebraic               g1-f3", 5, 10, 105, 12, kTabStop},
         {IDC_ABBREVIATED, Radio, "Abbreviated Algebraic   Nf3", 5, 30, 105, 12, 0},
         {IDC_OK, Button, nullptr, 15, 49, 37, 25, kDefault | kTabStop},
         {IDC_HELP, Button, nullptr, 70, 49, 37, 25, kTabStop},
         {kNone, HLine, nullptr, -5, 79, 125, 2, 0},
         {IDC_NUMERIC, Check, "Show moves as ICCF numbers", 5, 84, 110, 12, kTabStop},
     }},
    {IDD_ENTERMOVES, "Enter Moves", "MS Sans Serif", 8, kCaption | kSysMenu,
     {
         {kNone, Static, "To Move:", 10, 5, 35, 8, 0},
         {IDC_WHITETOMOVE, Check, "White", 10, 18, 34, 10, kTabStop},
         {IDC_BLACKTOMOVE, Check, "Black", 10, 33, 34, 10, kTabStop},
         {kNone, Static, "Time", 65, 5, 20, 9, 0},
         {IDC_TIMEWHITE, Edit, nullptr, 65, 15, 20, 15, kBorder},
         {IDC_TIMEBLACK, Edit, nullptr, 65, 32, 20, 15, kBorder},
         {kNone, Static, "Current Move", 8, 49, 45, 8, 0},
         {kNone, Static, "Time", 67, 49, 20, 8, 0},
         {IDC_EDITMOVE, Edit, nullptr, 7, 59, 55, 15, kBorder | kTabStop},
         {IDC_EDITTIME, Edit, nullptr, 66, 59, 20, 15, kBorder | kTabStop},
         {kNone, Static, "White", 15, 77, 20, 8, 0},
         {kNone, Static, "Black", 49, 77, 20, 8, 0},
         {IDC_MOVELISTBOXW, List, nullptr, 4, 89, 40, 80, kListStyle},
         {IDC_MOVELISTBOXB, List, nullptr, 44, 89, 38, 80, kListStyle},
         {kNone, HLine, nullptr, 0, 174, 90, 6, 0},
         {IDC_ADDMOVE, Button, "Add Move", 4, 176, 35, 25, kDefault | kTabStop},
         {IDC_CANCEL, Button, nullptr, 47, 176, 37, 25, kTabStop},
         {IDC_HELP, Button, nullptr, 4, 203, 37, 25, kTabStop},
         {IDC_TAKEBACK, Button, "&Take Back", 47, 203, 37, 25, kTabStop},
         // The clock: the dates of the move entered, each side's days.
         // Each label before its field, which its Alt letter focuses.
         {kNone, Static, "&Received", 4, 229, 40, 8, 0},
         {IDC_RECEIVED, Date, nullptr, 4, 237, 41, 12, kBorder | kTabStop},
         {kNone, Static, "&Sent", 47, 229, 37, 8, 0},
         {IDC_SENT, Date, nullptr, 47, 237, 39, 12, kBorder | kTabStop},
         {IDC_CLOCKLINEW, Static, "", 4, 249, 82, 8, 0},
         {IDC_CLOCKLINEB, Static, "", 4, 257, 82, 8, 0},
         // Told after a move that leaves the mover's own king in check.
         {IDC_CHECKNOTE, Static, "", 4, 265, 82, 16, kMultiLine},
         // The exchange: a draw offered with the move entered.
         {IDC_OFFERDRAW, Check, "Offer a &draw with this move", 4, 282, 82, 10, kTabStop},
     }},
    {IDD_ANALYSIS, "Analysis Mode", "MS Sans Serif", 8, kFrame,
     {
         {kNone, Static, "To Move:", 5, 5, 35, 8, 0},
         {IDC_ANALWHITETOMOVE, Check, "White", 5, 18, 34, 10, kTabStop},
         {IDC_ANALBLACKTOMOVE, Check, "Black", 5, 33, 34, 10, kTabStop},
         {IDC_HELP, Button, nullptr, 47, 18, 37, 25, kTabStop},
         {kNone, Static, "Current Move", 8, 49, 45, 8, 0},
         {IDC_ANALEDITMOVE, Edit, nullptr, 7, 59, 55, 15, kBorder | kTabStop},
         {kNone, Static, "White", 15, 77, 20, 8, 0},
         {kNone, Static, "Black", 49, 77, 20, 8, 0},
         {IDC_ANALMOVELISTBOXW, List, nullptr, 4, 89, 40, 80, kListStyle},
         {IDC_ANALMOVELISTBOXB, List, nullptr, 44, 89, 38, 80, kListStyle},
         {kNone, HLine, nullptr, 0, 174, 90, 6, 0},
         {IDC_ADDMOVE, Button, "Add Move", 4, 176, 35, 25, kDefault | kTabStop},
         {IDC_TAKEBACK, Button, "&Take Back", 47, 176, 37, 25, kTabStop},
         {IDC_CANCEL, Button, nullptr, 4, 203, 37, 25, kTabStop},
         {IDC_RESET, Button, "Reset", 47, 203, 37, 25, kTabStop},
         {IDC_ANALCHECKNOTE, Static, "", 4, 229, 82, 16, kMultiLine},
     }},
    {IDD_COMMENT, "Comments", "MS Sans Serif", 8, kFrame,
     {
         {IDC_EDITCOMMENT, Edit, nullptr, 5, 5, 320, 160,
          kBorder | kTabStop | kMultiLine | kAutoVScroll | kWantReturn},
         {kNone, HLine, nullptr, 0, 170, 330, 3, 0},
         {IDC_OK, Button, nullptr, 10, 175, 37, 25, kDefault | kTabStop},
         {IDC_CANCEL, Button, nullptr, 135, 175, 37, 25, kTabStop},
         {IDC_HELP, Button, nullptr, 260, 175, 37, 25, kTabStop},
     }},
    {IDD_MYNAME, "My Name", "MS Sans Serif", 8, kFrame,
     {
         {kNone, Static, "The names my games give me, one to a line:", 6, 6, 170, 9, 0},
         {IDC_MYNAMES, Edit, nullptr, 6, 17, 170, 44, kBorder | kTabStop | kMultiLine | kAutoVScroll | kWantReturn},
         {kNone, Static, "Moves on printed pages:", 6, 68, 170, 9, 0},
         {IDC_PRINTRECORDED, Radio, "As the game is recorded", 12, 80, 150, 11, kTabStop},
         {IDC_PRINTABBREVIATED, Radio, "Abbreviated algebraic   Nf3", 12, 93, 150, 11, 0},
         {IDC_PRINTLONG, Radio, "Long algebraic   g1-f3", 12, 106, 150, 11, 0},
         {IDC_BLANKREPLY, Check, "Cards with no reply yet: a line to write it on", 6, 122, 172, 11, kTabStop},
         {kNone, HLine, nullptr, 0, 138, 182, 2, 0},
         {IDC_OK, Button, nullptr, 12, 143, 37, 25, kDefault | kTabStop},
         {IDC_CANCEL, Button, nullptr, 72, 143, 37, 25, kTabStop},
         {IDC_HELP, Button, nullptr, 132, 143, 37, 25, kTabStop},
     }},
    {IDD_VIEWGAME, "View Game", "MS Sans Serif", 8, kFrame,
     {
         {kNone, Static, "     White                Black", 4, 6, 105, 10, 0},
         {IDC_VIEWLISTBOXW, List, nullptr, 5, 21, 55, 150, kListStyle | kVScroll},
         {IDC_VIEWLISTBOXB, List, nullptr, 60, 20, 47, 150, kListStyle | kVScroll},
         {kNone, HLine, nullptr, -1, 175, 115, 1, 0},
         {IDC_OK, Button, nullptr, 13, 180, 37, 25, kDefault | kTabStop},
         {IDC_CANCEL, Button, nullptr, 65, 181, 37, 25, kTabStop},
     }},
    {IDD_CLOCK, "Clock", "MS Sans Serif", 8, kFrame,
     {
         {kNone, Static, "  Move             Received    Sent        Days Total", 4, 4, 250, 8, kFixedFont},
         {IDC_CLOCKLIST, List, nullptr, 4, 13, 250, 100, kListStyle | kVScroll | kFixedFont | kTabStop},
         {kNone, Static, "&Received", 4, 119, 32, 8, 0},
         {IDC_CLOCKRECEIVED, Date, nullptr, 38, 117, 62, 12, kBorder | kTabStop},
         {kNone, Static, "&Sent", 106, 119, 20, 8, 0},
         {IDC_CLOCKSENT, Date, nullptr, 128, 117, 62, 12, kBorder | kTabStop},
         {IDC_CLOCKSET, Button, "&Correct", 198, 115, 56, 16, kTabStop},
         {kNone, HLine, nullptr, 0, 135, 260, 2, 0},
         {kNone, Static, "Time control:", 4, 143, 50, 8, 0},
         {IDC_CONTROLMOVES, Edit, nullptr, 56, 141, 22, 12, kBorder | kTabStop},
         {kNone, Static, "moves in", 82, 143, 32, 8, 0},
         {IDC_CONTROLDAYS, Edit, nullptr, 116, 141, 22, 12, kBorder | kTabStop},
         {kNone, Static, "days; at most", 142, 143, 50, 8, 0},
         {IDC_CONTROLMAX, Edit, nullptr, 194, 141, 22, 12, kBorder | kTabStop},
         {kNone, Static, "a move", 220, 143, 34, 8, 0},
         {kNone, Static, "Leave", 4, 160, 30, 8, 0},
         {IDC_LEAVELIST, List, nullptr, 4, 170, 124, 40, kListStyle | kVScroll | kFixedFont | kTabStop},
         {IDC_LEAVEWHITE, Radio, "&White", 134, 170, 40, 10, kTabStop},
         {IDC_LEAVEBLACK, Radio, "&Black", 180, 170, 40, 10, 0},
         {kNone, Static, "From", 134, 185, 20, 8, 0},
         {IDC_LEAVEFROM, Date, nullptr, 156, 183, 62, 12, kBorder | kTabStop},
         {kNone, Static, "To", 134, 199, 20, 8, 0},
         {IDC_LEAVETO, Date, nullptr, 156, 197, 62, 12, kBorder | kTabStop},
         {IDC_LEAVEADD, Button, "&Add", 222, 182, 32, 14, kTabStop},
         {IDC_LEAVEREMOVE, Button, "Re&move", 222, 196, 32, 14, kTabStop},
         {IDC_CLOCKSTATUS, Static, "", 4, 214, 250, 34, 0},
         // The exchange: the repeats sent, and the days of silence before one is due.
         {kNone, Static, "Repeats sent", 4, 250, 60, 8, 0},
         {IDC_REPEATLIST, List, nullptr, 4, 259, 170, 26, kListStyle | kVScroll | kFixedFont},
         {kNone, Static, "Repeat after", 180, 259, 46, 8, 0},
         {IDC_REPEATDAYS, Edit, nullptr, 180, 269, 22, 12, kBorder | kTabStop},
         {kNone, Static, "days", 206, 271, 20, 8, 0},
         {kNone, HLine, nullptr, 0, 289, 260, 2, 0},
         {IDC_OK, Button, nullptr, 40, 294, 37, 25, kDefault | kTabStop},
         {IDC_CANCEL, Button, nullptr, 110, 294, 37, 25, kTabStop},
         {IDC_HELP, Button, nullptr, 180, 294, 37, 25, kTabStop},
     }},
    // The opponent's message, pasted to find the move in it.
    {IDD_PASTEMOVE, "Paste Opponent's Move", "MS Sans Serif", 8, kFrame,
     {
         {kNone, Static, "Paste the opponent's message (e-mail or letter) here:", 5, 5, 250, 9, 0},
         {IDC_PASTETEXT, Edit, nullptr, 5, 16, 320, 150,
          kBorder | kTabStop | kMultiLine | kAutoVScroll | kWantReturn},
         {kNone, HLine, nullptr, 0, 170, 330, 3, 0},
         {IDC_OK, Button, nullptr, 10, 175, 37, 25, kDefault | kTabStop},
         {IDC_CANCEL, Button, nullptr, 135, 175, 37, 25, kTabStop},
         {IDC_HELP, Button, nullptr, 260, 175, 37, 25, kTabStop},
     }},
    // The engine pane: the engine's lines for the position on the board.
    {IDD_ENGINE, "Engine", "MS Sans Serif", 8, kCaption | kSysMenu,
     {
         {IDC_ENGINENAME, Static, "", 4, 4, 322, 8, 0},
         {IDC_ENGINESTATUS, Static, "", 4, 14, 322, 16, kMultiLine},
         {IDC_ENGINELIST, List, nullptr, 4, 32, 322, 60, kListStyle | kFixedFont | kTabStop},
         {IDC_ENGINESTART, Button, "&Start", 4, 97, 40, 16, kTabStop},
         {IDC_ENGINESTOP, Button, "S&top", 48, 97, 40, 16, kTabStop},
         {kNone, Static, "&Lines (1-5)", 96, 101, 42, 8, 0},
         {IDC_ENGINELINES, Edit, nullptr, 140, 99, 16, 12, kBorder | kTabStop},
         {IDC_ENGINEPLAYMOVE, Button, "Play &move", 164, 97, 50, 16, kTabStop},
         {IDC_ENGINEPLAYLINE, Button, "Play l&ine", 218, 97, 50, 16, kTabStop},
         {kNone, HLine, nullptr, 0, 117, 330, 2, 0},
         {IDC_CANCEL, Button, "&Close", 4, 122, 40, 16, kTabStop},
         {IDC_HELP, Button, nullptr, 286, 122, 40, 16, kTabStop},
     }},
    {IDD_ENGINEOPTIONS, "Engine", "MS Sans Serif", 8, kFrame,
     {
         {kNone, Static, "&Program (a UCI engine):", 6, 6, 180, 8, 0},
         {IDC_ENGINEPROGRAM, Edit, nullptr, 6, 16, 180, 12, kBorder | kTabStop},
         {kNone, Static, "&Threads", 6, 36, 40, 8, 0},
         {IDC_ENGINETHREADS, Edit, nullptr, 60, 34, 30, 12, kBorder | kTabStop},
         {kNone, Static, "&Hash (MB)", 6, 52, 50, 8, 0},
         {IDC_ENGINEHASH, Edit, nullptr, 60, 50, 30, 12, kBorder | kTabStop},
         {kNone, Static, "&Lines (1-5)", 6, 68, 50, 8, 0},
         {IDC_ENGINEDEFLINES, Edit, nullptr, 60, 66, 30, 12, kBorder | kTabStop},
         {kNone, HLine, nullptr, 0, 84, 192, 2, 0},
         {IDC_OK, Button, nullptr, 12, 89, 37, 25, kDefault | kTabStop},
         {IDC_CANCEL, Button, nullptr, 76, 89, 37, 25, kTabStop},
         {IDC_HELP, Button, nullptr, 140, 89, 37, 25, kTabStop},
     }},
};

}  // namespace

// The table is filled while the program's static objects are being set up, so an initializer of a
// static object in another source file must not call this or FindDialogTemplate: the table may
// still be empty then.
const std::vector<DialogTemplate>& DialogTemplates() { return kTemplates; }

// Searches by id because captions are not unique: IDD_ENGINE and IDD_ENGINEOPTIONS are both called
// "Engine". If an id were listed twice, the first entry would win. An unknown id gives null, which
// the caller must check for. The pointer leads into the constant table, so it stays good while the
// program runs and is not to be deleted.
const DialogTemplate* FindDialogTemplate(int id) {
  // The loop variable has to be a reference: with a copy, the address returned would be that of a
  // local that is gone after the return.
  for (const DialogTemplate& t : kTemplates)
    if (t.id == id) return &t;
  return nullptr;
}
