// The main window's menu.
#include <cstring>

#include "ids.h"
#include "restypes.h"

namespace {

// A text such as "&Save\tCtrl+S" names the item's key after the tab.
MenuItem Item(const char* text, int id) { return MenuItem{text, id, {}}; }
// The fourth value sets checkable, and the empty braces before it are needed because the fields
// are filled by position. Only the ability to show a tick is recorded here; the table holds no
// ticked state.
MenuItem Check(const char* text, int id) { return MenuItem{text, id, {}, true}; }
// A separator is told by its null text, not by its id, since a pop-up has id 0 as well. Code
// walking the table has to test text before reading it as a string.
MenuItem Separator() { return MenuItem{nullptr, 0, {}}; }
// Calls nest to give submenus: the result of an inner Popup is simply one more entry in the outer
// list, as with Server Games inside File.
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
  return MenuItem{text, 0, std::move(items)};
}

// The order here is the order of the entries. In each pop-up the letters after & differ, so a new
// entry needs one still free there: the two previews in File use Pre&view and Previe&w for that
// reason. The table is filled at program start because it holds vectors, so static initialisers in
// other source files must not rely on it.
const MenuResource kMainMenu{
    "MAIN",
    {
        Popup("&File", {Item("&Open...\tCtrl+O", CM_FILEOPEN), Item("&Save\tCtrl+S", CM_FILESAVE),
                        Item("Save &As...\tCtrl+Shift+S", CM_FILESAVEAS), Separator(),
                        Item("&Print to File", CM_FILEPRINT), Item("Print Score S&heet...\tCtrl+P", CM_FILEPRINTSHEET),
                        Item("Pre&view Score Sheet...", CM_FILEPREVIEWSHEET),
                        Item("Print Move &Card...", CM_FILEPRINTCARD),
                        Item("Previe&w Move Card...", CM_FILEPREVIEWCARD), Separator(),
                        Item("Games &Desk...\tCtrl+D", CM_FILEDESK),
                        Popup("Server &Games", {Item("&Fetch\tF5", CM_SERVERFETCH),
                                                Item("&Send to Server...", CM_SERVERSEND)}),
                        Separator(),
                        Item("Send Move by E-&mail...", CM_FILESENDEMAIL),
                        Item("Cop&y Move Message", CM_FILECOPYMESSAGE),
                        Item("&Repeat Move...", CM_FILEREPEATMOVE), Separator(),
                        Item("&Export PGN...", CM_FILEEXPORTPGN),
                        Item("&Import PGN...", CM_FILEIMPORTPGN), Item("E&xit\tCtrl+Q", CM_FILEEXIT)}),
        Popup("&Game", {Item("Enter &Moves...", CM_GAMEMOVES), Item("&Take Back\tCtrl+Z", CM_GAMETAKEBACK),
                        Item("Add &Comments...", CM_GAMECOMMENT),
                        Item("&Analysis mode...", CM_GAMEANALYSIS),
                        Item("Analysis mode &off...", CM_GAMEANALYSISOFF), Separator(),
                        Item("&New...\tCtrl+N", CM_GAMENEW), Item("&Update game info...", CM_GAMECHANGE),
                        Item("&View game score", CM_GAMEVIEW), Item("C&lock...", CM_GAMECLOCK),
                        Item("Con&ditional Moves...", CM_GAMECONDITIONAL), Separator(),
                        Item("&Paste Opponent's Move...", CM_GAMEPASTEMOVE)}),
        Popup("&View", {Popup("Board &Size", {Check("&Normal", CM_SIZENORMAL), Check("&Large", CM_SIZELARGE),
                                              Check("&Extra Large", CM_SIZEEXTRALARGE),
                                              Check("&Fit to Window", CM_SIZEFIT)}),
                        Item("&Engine\tCtrl+E", CM_VIEWENGINE)}),
        Popup("&Options", {Popup("&Board...", {Item("&Flip Board", CM_BOARDFLIP), Separator(),
                                               Item("&Show Algebraic Notation", CM_BOARDSHOWALG)}),
                           Check("Mark the &Last Move", CM_MARKLASTMOVE),
                           Check("&Refuse moves that leave the king in check", CM_REFUSESELFCHECK), Separator(),
                           Item("&Notation choice...", CM_NOTATION), Item("&My Name...", CM_OPTIONSMYNAME),
                           Item("&Servers...", CM_OPTIONSSERVERS), Item("&Engine...", CM_OPTIONSENGINE)}),
        Popup("&Help", {Item("&Index...", CM_HELPINDEX), Item("&Overview...", CM_HELPOVERVIEW),
                        Separator(), Item("&About...", CM_HELPABOUT)}),
    }};

}  // namespace

// The match is exact and case-sensitive, so "MAIN" finds the table and "main" gives nullptr. The
// result points at the static table, and callers must not free it.
const MenuResource* FindMenuResource(const char* name) {
  // The null test has to come first, as strcmp may not be given a null pointer.
  return name != nullptr && std::strcmp(name, kMainMenu.name) == 0 ? &kMainMenu : nullptr;
}
