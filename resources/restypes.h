// The shapes of the menu and dialog-template tables. Plain data, no toolkit.
#pragma once

#include <vector>

// One menu entry: a command, a separator, or a pop-up holding entries.
struct MenuItem {
  const char* text;  // nullptr for a separator
  int id;            // command id; 0 for a separator or a pop-up
  std::vector<MenuItem> popup;
  bool checkable = false;  // the item shows a tick that the program sets
};

struct MenuResource {
  const char* name;
  std::vector<MenuItem> popups;
};

enum class ControlKind {
  Static,       // label
  CheckBox,     // independent auto check box
  RadioButton,  // auto radio button; the radio buttons of a dialog form one group
  Edit,
  DateEdit,     // an edit for a date, with Ctrl+T for today and a calendar on F4 or Alt+Down
  ListBox,
  PushButton,   // with text nullptr and id 1, 2 or 998: the standard OK, Cancel or Help button
  ShadeHLine,
  ShadeVLine,
};

// Style bits of a control.
enum ControlStyle : unsigned {
  kBorder = 1u << 0,
  kTabStop = 1u << 1,
  kDefault = 1u << 2,      // the default push button: Enter presses it
  kNotify = 1u << 3,
  kVScroll = 1u << 4,
  kMultiLine = 1u << 5,
  kAutoVScroll = 1u << 6,
  kWantReturn = 1u << 7,   // Enter starts a new line in a multi-line edit
  kFixedFont = 1u << 8,    // the text in the font whose characters all have one width, for columns
  kPasswordEdit = 1u << 9,  // an edit whose characters are not shown
};

struct DialogControl {
  int id;  // -1 for a control nothing refers to
  ControlKind kind;
  const char* text;
  short x, y, cx, cy;  // dialog units
  unsigned style;
};

// Style bits of a dialog.
enum DialogStyle : unsigned {
  kModalFrame = 1u << 0,
  kCaption = 1u << 1,
  kSysMenu = 1u << 2,
};

struct DialogTemplate {
  int id;
  const char* caption;
  const char* fontName;
  int fontPoints;
  unsigned style;
  std::vector<DialogControl> controls;
};

// The tables themselves.
const MenuResource* FindMenuResource(const char* name);
const DialogTemplate* FindDialogTemplate(int id);
const std::vector<DialogTemplate>& DialogTemplates();
