// The main window's menu.
#include <cstring>

#include "ids.h"
#include "restypes.h"

namespace {

MenuItem Item(const char* text, int id, const char* shortcut = nullptr) {
  return MenuItem{text, id, {}, shortcut};
}
MenuItem Check(const char* text, int id) { return MenuItem{text, id, {}, nullptr, true}; }
MenuItem Separator() { return MenuItem{nullptr, 0, {}}; }
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
  return MenuItem{text, 0, std::move(items)};
}

const MenuResource kMainMenu{
    "MAIN",
    {
        // A printed score sheet takes Ctrl+P, after Print to File.
        Popup("&File", {Item("&Open...", CM_FILEOPEN, "Ctrl+O"), Item("&Save", CM_FILESAVE, "Ctrl+S"),
                        Item("Save &As...", CM_FILESAVEAS, "Ctrl+Shift+S"), Separator(),
                        Item("&Print to File", CM_FILEPRINT), Item("&Export PGN...", CM_FILEEXPORTPGN),
                        Item("&Import PGN...", CM_FILEIMPORTPGN), Item("E&xit", CM_FILEEXIT, "Ctrl+Q")}),
        Popup("&Game", {Item("Enter &Moves...", CM_GAMEMOVES), Item("&Take Back", CM_GAMETAKEBACK, "Ctrl+Z"),
                        Item("Add &Comments...", CM_GAMECOMMENT),
                        Item("&Analysis mode...", CM_GAMEANALYSIS),
                        Item("Analysis mode &off...", CM_GAMEANALYSISOFF), Separator(),
                        Item("&New...", CM_GAMENEW, "Ctrl+N"), Item("&Update game info...", CM_GAMECHANGE),
                        Item("&View game score", CM_GAMEVIEW)}),
        Popup("&View", {Popup("Board &Size", {Check("&Normal", CM_SIZENORMAL), Check("&Large", CM_SIZELARGE),
                                              Check("&Extra Large", CM_SIZEEXTRALARGE),
                                              Check("&Fit to Window", CM_SIZEFIT)})}),
        Popup("&Options", {Popup("&Board...", {Item("&Flip Board", CM_BOARDFLIP), Separator(),
                                               Item("&Show Algebraic Notation", CM_BOARDSHOWALG)}),
                           Check("&Mark the Last Move", CM_MARKLASTMOVE), Separator(),
                           Item("&Notation choice...", CM_NOTATION)}),
        Popup("&Help", {Item("&Index...", CM_HELPINDEX), Item("&Overview...", CM_HELPOVERVIEW),
                        Separator(), Item("&About...", CM_HELPABOUT)}),
    }};

}  // namespace

const MenuResource* FindMenuResource(const char* name) {
  return name != nullptr && std::strcmp(name, kMainMenu.name) == 0 ? &kMainMenu : nullptr;
}
