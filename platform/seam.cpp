/*
 * Plays the part of a person at the dialogs, from answers prepared beforehand. Each kind of
 * question has its own queue, used up from the front, and what was asked is kept in public lists
 * for the caller to look at. A question that finds no answer is noted in unexpected and gets a
 * fallback that cancels or declines, so a run does not hang on a wait. For a modal dialog the
 * answer is an action, which works the real controls through a DialogDriver.
 */
#include "seam.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "dialog.h"
#include "layout.h"
#include "platform.h"
#include "prompts.h"

namespace {
// The newest living ScriptedUser, not owned; null means that real dialogs are shown.
ScriptedUser* active = nullptr;
}

// Splits by code point, not by UTF-16 unit, so a character stored as a surrogate pair arrives as
// one key: "a" and an emoji are three units but two keys.
QStringList TypedCharacters(const std::string& utf8) {
  const QString text = QString::fromUtf8(utf8);
  QStringList keys;
  for (int i = 0; i < text.size(); ++i) {
    // The bounds test leaves a high surrogate at the very end as a key of its own.
    const int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    keys << text.mid(i, n);
    i += n - 1;
  }
  return keys;
}

QWidget* DialogDriver::Widget(int id) const { return dialog_.Control(id); }

// Replaces the whole text, one character at a time, so a line edit applies its validator and
// length limit at each step. A control of another kind is left alone.
void DialogDriver::Type(int id, const std::string& text) {
  QWidget* w = Widget(id);
  const QStringList keys = TypedCharacters(text);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setFocus();
    edit->clear();
    for (const QString& key : keys) edit->insert(key);
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    edit->setFocus();
    edit->clear();
    // Drops the carriage return, so "a\r\nb" breaks once, at the line feed.
    for (const QString& key : keys) edit->insertPlainText(key == QLatin1String("\r") ? QString() : key);
  }
}

std::string DialogDriver::Text(int id) const { return WidgetText(Widget(id)).toUtf8().toStdString(); }

// Clicks instead of setting the state, so that the handlers of a click run; a box already checked
// is not touched, as a click would clear it.
void DialogDriver::Check(int id) {
  if (auto* b = qobject_cast<QAbstractButton*>(Widget(id)); b != nullptr && !b->isChecked()) b->click();
}

void DialogDriver::Uncheck(int id) {
  if (auto* b = qobject_cast<QAbstractButton*>(Widget(id)); b != nullptr && b->isChecked()) b->click();
}

bool DialogDriver::IsChecked(int id) const {
  auto* b = qobject_cast<QAbstractButton*>(Widget(id));
  return b != nullptr && b->isChecked();
}

void DialogDriver::Press(int id) {
  if (auto* b = qobject_cast<QAbstractButton*>(Widget(id))) b->click();
}

// Empty both for a list without rows and for a control that is not a list.
std::vector<std::string> DialogDriver::Strings(int id) const {
  std::vector<std::string> lines;
  if (auto* list = qobject_cast<QListWidget*>(Widget(id))) {
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toUtf8().toStdString());
  }
  return lines;
}

// Users nest: each remembers the one before it and its destructor puts that one back, so they must
// be destroyed in the reverse order of their making.
ScriptedUser::ScriptedUser() : previous_(active) { active = this; }
ScriptedUser::~ScriptedUser() { active = previous_; }
ScriptedUser* ScriptedUser::Active() { return active; }

void ScriptedUser::AnswerMessageBox(int answer) { messageAnswers_.push_back(answer); }
void ScriptedUser::AnswerFileDialog(const std::string& path) { filePaths_.push_back(path); }
void ScriptedUser::AnswerDialog(int templateId, DialogAction action) {
  dialogActions_.emplace_back(templateId, std::move(action));
}

// A plain message also takes the front answer if there is one, so with messages ahead of a
// question the queue needs an entry for each of them. When it is empty, a message gets IDOK
// unremarked, while a question gets IDNO and is noted.
int ScriptedUser::NextMessageAnswer(bool question) {
  if (messageAnswers_.empty()) {
    if (question) unexpected.push_back("message box");
    return question ? IDNO : IDOK;
  }
  const int answer = messageAnswers_.front();
  messageAnswers_.pop_front();
  return answer;
}

void ScriptedUser::RecordMessage(const std::string& text, const std::string& caption, unsigned flags, int answer,
                                 int width) {
  messages.push_back(Message{text, caption, flags, answer, width});
}

// A queued empty path cancels the file dialog just as an empty queue does, but without being noted
// as unexpected.
std::string ScriptedUser::NextFilePath() {
  if (filePaths_.empty()) {
    unexpected.push_back("file dialog");
    return {};
  }
  std::string path = filePaths_.front();
  filePaths_.pop_front();
  return path;
}

void ScriptedUser::RecordFileDialog(bool save, const TOpenSaveDialogData& data) {
  fileDialogs.push_back(FileDialog{save, data.Flags, data.Filter, data.DefExt, data.FileName});
}

void ScriptedUser::RunModal(TDialog& dialog) {
  // Just the front action is looked at, so dialogs must open in the order they were prepared. One
  // that does not match stays queued.
  if (dialogActions_.empty() || dialogActions_.front().first != dialog.TemplateId()) {
    unexpected.push_back("dialog " + std::to_string(dialog.TemplateId()));
    return;  // left unanswered: the platform cancels it
  }
  // Taken off the queue before it runs, because the action may open another dialog, which must
  // find its own action at the front.
  DialogAction action = std::move(dialogActions_.front().second);
  dialogActions_.pop_front();
  dialog.Widget()->show();
  DialogDriver driver(dialog);
  action(driver);
}

void ScriptedUser::RecordModal(TDialog& dialog, int result) {
  // The widget may be absent here; the result is then recorded with an empty caption.
  const std::string caption = dialog.Widget() != nullptr ? dialog.Widget()->windowTitle().toStdString() : "";
  dialogs.push_back(ModalDialog{dialog.TemplateId(), caption, result});
}

ScriptedUser::ChooserAnswer ScriptedUser::NextChooserAnswer() {
  if (chooserAnswers_.empty()) {
    unexpected.push_back("chooser");
    return {};
  }
  ChooserAnswer answer = chooserAnswers_.front();
  chooserAnswers_.pop_front();
  return answer;
}

void ScriptedUser::RecordHelp(const std::string& file, unsigned command, unsigned long data) {
  help.push_back(HelpRequest{file, command, data});
}

// An empty path, queued or for want of one, makes AnswerForUser report a cancel and write no file.
std::string ScriptedUser::NextPrintPath() {
  if (printPaths_.empty()) {
    unexpected.push_back("print");
    return std::string();
  }
  std::string path = printPaths_.front();
  printPaths_.pop_front();
  return path;
}
