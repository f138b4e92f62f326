// What the user is asked or shown through a wait: message boxes, file
// dialogs and help.
#pragma once

#include <cstdint>
#include <string>

class TWindow;

// A message box owned by the window: MB_OK or MB_YESNOCANCEL, with
// MB_ICONEXCLAMATION, MB_ICONQUESTION or MB_ICONINFORMATION. Returns IDOK,
// IDYES, IDNO or IDCANCEL.
int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type);
// The same with a detail shown under the text, and for MB_YESNOCANCEL the
// three buttons' own texts (nullptr keeps Yes, No and Cancel).
struct MessageButtons {
  const char* yes;
  const char* no;
  const char* cancel;
};
int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type, const char* detail,
               const MessageButtons* buttons = nullptr);

// The settings of an open or save file dialog and the name last chosen.
struct TOpenSaveDialogData {
  std::uint32_t Flags = 0;
  std::string Filter;   // "Name (*.ext)|*.ext|"
  std::string CustomFilter;
  std::string InitialDir;
  std::string DefExt;   // added to a chosen name that has no extension
  // The dialog starts in InitialDir, else in the folder of the owner's
  // document, else in the folder last used, which is remembered.
  std::string FileName;
  TOpenSaveDialogData(std::uint32_t flags, const char* filter, const char* customFilter,
                      const char* initialDir, const char* defExt)
      : Flags(flags), Filter(filter), CustomFilter(customFilter != nullptr ? customFilter : ""),
        InitialDir(initialDir != nullptr ? initialDir : ""), DefExt(defExt) {}
};

enum class FileDialogKind { Open, Save };

// Runs the file dialog; on OK the chosen path is in data.FileName.
// Returns IDOK or IDCANCEL.
int RunFileDialog(TWindow* owner, FileDialogKind kind, TOpenSaveDialogData& data);

// The folder of the file last chosen in a file dialog (kept between runs);
// "" before the first.
std::string LastFolderUsed();

// Opens the help viewer on the file's index (HELP_INDEX) or on a context
// (HELP_CONTEXT with its number).
void Help(TWindow* owner, const char* file, unsigned command, unsigned long data);
