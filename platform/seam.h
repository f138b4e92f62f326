// The test seam: a scripted user who answers every wait (message boxes, file
// dialogs, modal dialogs) by acting on the real widgets, and a record of what
// was shown. Installed for as long as the object lives.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QStringList>

#include "calendar.h"

class QWidget;
class TDialog;
struct TOpenSaveDialogData;

// A UTF-8 text as the keys that type it: one character each.
QStringList TypedCharacters(const std::string& utf8);

// Works a dialog's real controls the way a person would.
class DialogDriver {
 public:
  explicit DialogDriver(TDialog& dialog) : dialog_(dialog) {}
  TDialog& Dialog() const { return dialog_; }
  QWidget* Widget(int id) const;

  void Type(int id, const std::string& text);  // replaces the edit's text, as typed
  std::string Text(int id) const;
  void Check(int id);
  void Uncheck(int id);
  bool IsChecked(int id) const;
  void Press(int id);  // clicks the push button
  std::vector<std::string> Strings(int id) const;  // a list box's lines

 private:
  TDialog& dialog_;
};

class ScriptedUser {
 public:
  ScriptedUser();
  ~ScriptedUser();
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;
  static ScriptedUser* Active();

  // Answers, used in the order given. Unscripted: a message box is answered
  // OK or No, a file dialog and a modal dialog are cancelled.
  void AnswerMessageBox(int answer);
  void AnswerFileDialog(const std::string& path);
  void CancelFileDialog() { AnswerFileDialog(std::string()); }
  using DialogAction = std::function<void(DialogDriver&)>;
  void AnswerDialog(int templateId, DialogAction action);
  // A list chooser: the filter typed, then the shown row taken (-1: Cancel).
  struct ChooserAnswer {
    std::string filter;
    int row = -1;
    bool enter = false;  // Enter pressed in the filter box, after a click on row clicked
    int clicked = -1;
  };
  void AnswerChooser(const std::string& filter, int row) { chooserAnswers_.push_back(ChooserAnswer{filter, row}); }
  // Clicks row clicked of the whole list (scrolled to it), types the filter,
  // then presses Enter.
  void AnswerChooserWithEnter(int clicked, const std::string& filter) {
    chooserAnswers_.push_back(ChooserAnswer{filter, -1, true, clicked});
  }
  // A print dialog or print preview: the printout goes to this PDF file as
  // if it had been chosen there; an empty path cancels.
  void AnswerPrint(const std::string& pdfPath) { printPaths_.push_back(pdfPath); }

  struct Message {
    std::string text;
    std::string caption;
    unsigned flags;
    int answer;
    int width;  // the least width the box takes, in pixels
    std::string detail;                // shown under the text
    std::vector<std::string> buttons;  // their texts, in the box's order
  };
  struct HelpRequest {
    std::string file;
    unsigned command;
    unsigned long data;
  };
  struct FileDialog {
    bool save;
    std::uint32_t flags;
    std::string filter;
    std::string defaultExt;
    std::string startName;
    std::string startFolder;  // where the dialog opens; empty for the working folder
  };
  struct ModalDialog {
    int templateId;
    std::string caption;
    int result;
  };
  std::vector<Message> messages;
  std::vector<HelpRequest> help;
  std::vector<FileDialog> fileDialogs;
  std::vector<ModalDialog> dialogs;
  // Texts drawn in windows, with their top-left corners, in drawing order.
  struct DrawnText {
    int x;
    int y;
    std::string text;
  };
  std::vector<DrawnText> drawnTexts;
  struct Chooser {
    std::string caption;
    int rows;
    int shown;   // after the filter
    int chosen;  // index of the row taken, -1 for none
    bool chosenInView = false;  // the row taken was in the visible part of the list
  };
  std::vector<Chooser> choosers;
  std::vector<int> progressSteps;  // per mille, as a progress box was set
  // Per mille: a progress box's Cancel is pressed once the box is set this
  // far (-1: never); only in a box of this text, when one is given.
  int cancelProgressAt = -1;
  std::string cancelProgressOf;
  struct Print {
    bool preview;
    std::string title;
    int paper;  // PaperSize
    bool landscape;
    int pages;
    std::string failure;  // empty when printed
    unsigned long helpContext = 0;  // the topic F1 opens in the dialog
  };
  std::vector<Print> prints;
  // The day the program takes for today while this user acts; no date: the
  // program's own (see today.h).
  ClockDate today;
  // What the program remembers between runs, for as long as this user acts.
  std::map<std::string, std::string> settings;
  std::map<std::string, std::vector<std::string>> settingLists;
  // The desktop's keyring while this user acts: its passwords by account, or
  // none answering at all.
  std::map<std::string, std::string> keyring;
  bool keyringAnswers = true;
  // Waits that found no scripted answer, for tests to check.
  std::vector<std::string> unexpected;
  // The desktop (desktop.h): the URLs handed to it, whether it takes them,
  // and the clipboard's text.
  std::vector<std::string> openedUrls;
  bool urlsTaken = true;
  std::string clipboard;

  // Called by the platform.
  int NextMessageAnswer(bool question);  // a Yes/No or Yes/No/Cancel box
  void RecordMessage(const std::string& text, const std::string& caption, unsigned flags, int answer, int width);
  std::string NextFilePath();
  void RecordFileDialog(bool save, const TOpenSaveDialogData& data);
  void RunModal(TDialog& dialog);
  void RecordModal(TDialog& dialog, int result);
  void RecordHelp(const std::string& file, unsigned command, unsigned long data);
  void RecordText(int x, int y, const char* text) { drawnTexts.push_back(DrawnText{x, y, text}); }
  ChooserAnswer NextChooserAnswer();
  std::string NextPrintPath();
  void RecordPrint(bool preview, const std::string& title, int paper, bool landscape, int pages,
                   const std::string& failure) {
    prints.push_back(Print{preview, title, paper, landscape, pages, failure});
  }
  void RecordChooser(const std::string& caption, int rows, int shown, int chosen, bool inView = false) {
    choosers.push_back(Chooser{caption, rows, shown, chosen, inView});
  }

 private:
  ScriptedUser* previous_;
  std::deque<int> messageAnswers_;
  std::deque<std::string> filePaths_;
  std::deque<std::pair<int, DialogAction>> dialogActions_;
  std::deque<ChooserAnswer> chooserAnswers_;
  std::deque<std::string> printPaths_;
};
