/*
 * Shows message boxes, file dialogs and help through Qt, behind calls that take Windows-style flag
 * words and return IDOK, IDYES, IDNO or IDCANCEL. A ScriptedUser, when active, is asked in place
 * of a wait: a message box is still built and its real button clicked, whereas a file dialog is
 * skipped and just its path supplied. What was asked is recorded on the same object. An accepted
 * file dialog stores its folder in the settings, where the next one may start.
 */
#include "prompts.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "focus.h"
#include "helpviewer.h"
#include "layout.h"
#include "platform.h"
#include "seam.h"
#include "settings.h"
#include "window.h"

namespace {

// Gives the top-level window, so that a dialog belongs to the whole frame and not to a child
// widget in it.
QWidget* OwnerWidget(TWindow* owner) { return owner != nullptr ? owner->Widget()->window() : nullptr; }

int AnswerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
  }
}

// The reverse of AnswerOf, used to find the button a scripted answer means; an unlisted answer
// means Ok.
QMessageBox::StandardButton ButtonOf(int answer) {
  switch (answer) {
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    case IDCANCEL: return QMessageBox::Cancel;
    default: return QMessageBox::Ok;
  }
}

// "Game Files (*.chs)|*.chs|" becomes "Game Files (*.chs)".
QString QtFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList names;
  // Names and patterns come in pairs. The closing bar leaves an empty last part, which has no
  // partner and is passed over: the example above splits into three parts and yields one name.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString name = parts[i];
    const QString patterns = parts[i + 1];
    // A name with a bracket is taken to show its patterns already; "All|*.*|" becomes "All (*.*)".
    names << (name.contains(QLatin1Char('(')) ? name : name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return names.join(QStringLiteral(";;"));
}

constexpr char kLastFolderKey[] = "files/lastFolder";

// Where a file dialog starts; empty for the working folder.
std::string StartFolder(TWindow* owner, const TOpenSaveDialogData& data) {
  if (!data.InitialDir.empty()) return data.InitialDir;
  const std::string document = owner != nullptr ? owner->DocumentFolder() : std::string();
  if (!document.empty()) return document;
  return ReadSetting(kLastFolderKey);
}

}  // namespace

int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type) {
  return MessageBox(owner, text, caption, type, nullptr);
}

// An empty or null detail shows nothing. The labels count for MB_YESNOCANCEL alone, and a null one
// keeps Qt's text.
int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type, const char* detail,
               const MessageButtons* labels) {
  QMessageBox box(WaitOwner(OwnerWidget(owner)));
  box.setText(QString::fromUtf8(text != nullptr ? text : ""));
  // File names and the system's reasons may be in any alphabet.
  if (detail != nullptr && detail[0] != '\0') box.setInformativeText(QString::fromUtf8(detail));
  box.setWindowTitle(QString::fromUtf8(caption != nullptr ? caption : ""));
  // The lowest four bits choose the buttons and the next four the icon, so a type of 0x34 splits
  // into 0x04 and 0x30. Each part is compared as a whole value, not bit by bit.
  const unsigned buttons = type & 0x000F;
  const unsigned icon = type & 0x00F0;
  if (buttons == MB_YESNOCANCEL) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    if (labels != nullptr) {
      const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
          {QMessageBox::Yes, labels->yes}, {QMessageBox::No, labels->no}, {QMessageBox::Cancel, labels->cancel}};
      // Labels are read as Latin-1, while the text, detail and caption are UTF-8.
      for (const auto& [button, label] : texts)
        if (label != nullptr) box.button(button)->setText(QString::fromLatin1(label));
    }
  } else if (buttons == MB_YESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton((type & MB_DEFBUTTON2) != 0 ? QMessageBox::No : QMessageBox::Yes);
    // Escape answers No, whichever button is the default.
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  if (icon == MB_ICONEXCLAMATION) box.setIcon(QMessageBox::Warning);
  if (icon == MB_ICONQUESTION) box.setIcon(QMessageBox::Question);
  if (icon == MB_ICONINFORMATION) box.setIcon(QMessageBox::Information);
  // Wide enough for the caption, and modal to the main window only, so that
  // the help viewer stays usable.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // An empty row across all columns, as wide as the caption needs and of no height, widens the
    // box without moving its contents.
    grid->addItem(new QSpacerItem(CaptionWidth(box, box.windowTitle()), 0, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.setWindowModality(Qt::WindowModal);
  ModalWait wait(&box);

  if (ScriptedUser* user = ScriptedUser::Active()) {
    // Tells the script whether this is a question; a plain OK box may go without a prepared
    // answer.
    const int wanted = user->NextMessageAnswer(buttons != MB_OK);
    // Clicking the box's own button makes clickedButton() report it as after a real click. If the
    // wanted answer has no button here, such as IDCANCEL in a Yes/No box, nothing is clicked and
    // the answer is IDCANCEL.
    if (QAbstractButton* b = box.button(ButtonOf(wanted))) b->click();
    const int answer = box.clickedButton() != nullptr ? AnswerOf(box.standardButton(box.clickedButton())) : IDCANCEL;
    const int width = box.layout() != nullptr ? box.layout()->totalMinimumSize().width() : 0;
    user->RecordMessage(box.text().toStdString(), box.windowTitle().toStdString(), type, answer, width);
    // RecordMessage has just added this box's entry at the end, so the detail and the button texts
    // go to the right one.
    user->messages.back().detail = box.informativeText().toStdString();
    for (QAbstractButton* b : box.buttons()) user->messages.back().buttons.push_back(b->text().toStdString());
    return answer;
  }
  box.exec();
  // A box closed without a button gives the answer that agrees to least: Cancel if there is one,
  // else No, else OK.
  if (box.clickedButton() == nullptr) return buttons == MB_YESNOCANCEL ? IDCANCEL : buttons == MB_YESNO ? IDNO : IDOK;
  return AnswerOf(box.standardButton(box.clickedButton()));
}

// Both ways leave a path in chosen, empty for a cancel, and share the steps after it. On a cancel
// neither data.FileName nor the remembered folder changes.
int RunFileDialog(TWindow* owner, FileDialogKind kind, TOpenSaveDialogData& data) {
  QString chosen;
  if (ScriptedUser* user = ScriptedUser::Active()) {
    // Recorded before the answer is taken, so the entry holds the name the dialog was opened with.
    user->RecordFileDialog(kind == FileDialogKind::Save, data);
    user->fileDialogs.back().startFolder = StartFolder(owner, data);
    chosen = QString::fromStdString(user->NextFilePath());
  } else {
    QFileDialog dialog(WaitOwner(OwnerWidget(owner)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setNameFilter(QtFilter(data.Filter));
    dialog.setDefaultSuffix(QString::fromStdString(data.DefExt));
    const std::string folder = StartFolder(owner, data);
    if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
    if (kind == FileDialogKind::Save) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      if ((data.Flags & OFN_NOOVERWRITEPROMPT) != 0) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode((data.Flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    const QString start = QString::fromStdString(data.FileName);
    // A name with a star is a pattern and not a file that could be selected.
    if (!start.isEmpty() && !start.contains(QLatin1Char('*'))) dialog.selectFile(start);
    ModalWait wait(&dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) chosen = dialog.selectedFiles().first();
  }
  if (chosen.isEmpty()) return IDCANCEL;
  // Adds ".chs" to "game" when DefExt is "chs", but leaves "game.v2", which has a suffix. A
  // scripted path passes through no dialog, so this is where it gets its extension.
  if (QFileInfo(chosen).suffix().isEmpty() && !data.DefExt.empty())
    chosen += QLatin1Char('.') + QString::fromStdString(data.DefExt);
  data.FileName = chosen.toStdString();
  // Stored as an absolute path, so it still holds when the next run starts in another working
  // folder.
  WriteSetting(kLastFolderKey, QFileInfo(chosen).absolutePath().toStdString());
  return IDOK;
}

std::string LastFolderUsed() { return ReadSetting(kLastFolderKey); }

// Unlike a file dialog, the viewer opens for a scripted user too, after the request is recorded.
void Help(TWindow* owner, const char* file, unsigned command, unsigned long data) {
  if (ScriptedUser* user = ScriptedUser::Active()) user->RecordHelp(file != nullptr ? file : "", command, data);
  HelpViewer::Instance(OwnerWidget(owner)).ShowTopic(file, command, data, owner);
}
