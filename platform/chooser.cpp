/*
 * Shows a modal, filtered table to pick one row from, and a progress box for long work. RunChooser
 * puts RowsFilter between the table and RowsModel, so the rows on the screen are filter rows and
 * must be mapped back before one is returned. Each change of the filter text runs the filter again
 * and then selects its first row. When a ScriptedUser is active, its answers drive the same
 * widgets in place of the dialog's own event loop, and the outcome is recorded with it.
 */
#include "chooser.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "focus.h"
#include "prompts.h"
#include "rowkeys.h"
#include "seam.h"
#include "window.h"

namespace {

// Goes up to the top-level window, since the owner's widget may lie inside one. A null owner gives
// a dialog without a parent.
QWidget* OwnerWidget(TWindow* owner) { return owner != nullptr ? owner->Widget()->window() : nullptr; }

// Reads the cells through the caller's content and keeps no copy, so content must outlive the
// model; RunChooser's locals see to that.
class RowsModel : public QAbstractTableModel {
 public:
  explicit RowsModel(const ChooserContent& content) : content_(content) {}
  int rowCount(const QModelIndex& parent) const override {
    // A valid parent means a cell, and the cells of a table have no rows below them; without this
    // the model would look like a tree.
    return parent.isValid() ? 0 : static_cast<int>(content_.rows);
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(content_.headers.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return QString::fromUtf8(
        content_.cell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column())).c_str());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return QString::fromUtf8(content_.headers[static_cast<std::size_t>(section)].c_str());
  }

 private:
  const ChooserContent& content_;
};

class RowsFilter : public QSortFilterProxyModel {
 public:
  explicit RowsFilter(const ChooserContent& content) : content_(content) {}
  void SetFilter(const std::string& text) {
    text_ = text;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex&) const override {
    // With no text, or no matches function, each row passes. The row here is already a source row,
    // the numbering that content uses.
    return text_.empty() || !content_.matches || content_.matches(static_cast<std::size_t>(row), text_);
  }

 private:
  const ChooserContent& content_;
  std::string text_;
};

}  // namespace

int RunChooser(TWindow* owner, const ChooserContent& content) {
  // Modal to the main window only, as the program's dialogs are, so that
  // the help asked for from the list stays usable while the list waits.
  QDialog dialog(WaitOwner(OwnerWidget(owner)));
  dialog.setWindowTitle(QString::fromUtf8(content.caption.c_str()));
  dialog.setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QStringLiteral("&Filter:"), &dialog);
  auto* filter = new QLineEdit(&dialog);
  filter->setObjectName(QStringLiteral("filter"));
  label->setBuddy(filter);
  layout->addWidget(label);
  layout->addWidget(filter);

  RowsModel model(content);
  RowsFilter proxy(content);
  proxy.setSourceModel(&model);
  auto* table = new QTableView(&dialog);
  table->setModel(&proxy);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  // The first three columns, which hold the long texts, share the width
  // that the short ones leave.
  for (int c = 0; c < model.columnCount({}); ++c) {
    if (c < 3) {
      table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    } else {
      table->setColumnWidth(c, 80);
    }
  }
  layout->addWidget(table);
  filter->installEventFilter(new RowKeys(table, &dialog));
  auto* shown = new QLabel(&dialog);
  layout->addWidget(shown);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                       &dialog);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  layout->addWidget(buttons);
  dialog.resize(820, 520);

  // The first row that passes the filter is selected and scrolled into view,
  // so that Enter takes the game the player sees.
  auto selectFirst = [&] {
    // Runs at the start and after each filter change. With no row left the selection is cleared
    // and OK is disabled, so the list cannot be accepted through OK with nothing chosen.
    if (proxy.rowCount() > 0) {
      const QModelIndex first = proxy.index(0, 0);
      table->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      table->scrollTo(first);
    } else {
      table->selectionModel()->clear();
    }
    shown->setText(QStringLiteral("%1 of %2 games").arg(proxy.rowCount()).arg(model.rowCount({})));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(proxy.rowCount() > 0);
  };
  QObject::connect(filter, &QLineEdit::textChanged, &dialog, [&](const QString& text) {
    // The filter must change first: selectFirst reads the row count and the first row from the
    // proxy, and would otherwise select by the old text.
    proxy.SetFilter(text.toUtf8().toStdString());
    selectFirst();
  });
  QObject::connect(table, &QTableView::doubleClicked, &dialog, [&] { dialog.accept(); });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto help = [&] { Help(owner, content.helpFile.c_str(), HELP_CONTEXT, content.helpContext); };
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, help);
  // F1 does what the Help button does, as in the program's other dialogs.
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), &dialog), &QShortcut::activated, &dialog, help);
  selectFirst();

  // Turns the selected proxy row into an index of content.rows. If the filter leaves source rows 4
  // and 9 and the second is selected, proxy row 1 becomes 9.
  auto chosen = [&]() -> int {
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty()) return -1;
    return proxy.mapToSource(rows.first()).row();
  };

  if (ScriptedUser* user = ScriptedUser::Active()) {
    dialog.show();
    const ScriptedUser::ChooserAnswer answer = user->NextChooserAnswer();
    if (answer.enter) {
      QCoreApplication::processEvents();  // laid out, as the player sees it
      if (answer.clicked >= 0 && answer.clicked < proxy.rowCount()) {
        table->scrollTo(proxy.index(answer.clicked, 0));
        table->selectRow(answer.clicked);
      }
      // The click came before the typing on purpose of order: each character inserted fires
      // textChanged, and selectFirst then replaces the clicked row, just as for a player who
      // clicks and then types.
      filter->setFocus();
      for (const QString& key : TypedCharacters(answer.filter)) filter->insert(key);
      QCoreApplication::processEvents();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(filter, &press);
      // result() is still Rejected if the Return key accepted nothing, for example with an empty
      // list, and that counts as a cancel.
      const int result = dialog.result() == QDialog::Accepted ? chosen() : -1;
      const QModelIndexList rows = table->selectionModel()->selectedRows();
      const bool inView =
          !rows.isEmpty() && table->viewport()->rect().intersects(table->visualRect(rows.first()));
      user->RecordChooser(content.caption, model.rowCount({}), proxy.rowCount(), result, inView);
      return result;
    }
    for (const QString& key : TypedCharacters(answer.filter)) filter->insert(key);
    int result = -1;
    // The row counts in the filtered list, not in content. One outside it, such as -1, leaves the
    // answer at -1, as Cancel does.
    if (answer.row >= 0 && answer.row < proxy.rowCount()) {
      table->selectRow(answer.row);
      result = chosen();
    }
    user->RecordChooser(content.caption, model.rowCount({}), proxy.rowCount(), result);
    return result;
  }
  filter->setFocus();
  ModalWait wait(&dialog);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return chosen();
}

struct ProgressBox::Impl {
  QProgressDialog dialog;
  // Not valid until the first Set, so that call is never held back by the 50 ms limit.
  QElapsedTimer shown;  // since the box was last brought up to date
  explicit Impl(QWidget* owner) : dialog(owner) {}
};

ProgressBox::ProgressBox(TWindow* owner, const char* text) : impl_(std::make_unique<Impl>(OwnerWidget(owner))) {
  impl_->dialog.setWindowTitle(QStringLiteral("Pawnpost"));
  impl_->dialog.setLabelText(QString::fromUtf8(text));
  impl_->dialog.setCancelButtonText(QStringLiteral("Cancel"));
  impl_->dialog.setWindowModality(Qt::ApplicationModal);
  impl_->dialog.setMinimumDuration(300);
  impl_->dialog.setRange(0, 1000);
  impl_->dialog.setValue(0);
}

ProgressBox::~ProgressBox() = default;

// The box is brought up to date at most every 50 ms, and at the end.
void ProgressBox::Set(std::size_t done, std::size_t total) {
  // Progress is counted in thousandths: 3 of 8 gives 375. An empty total counts as finished, which
  // also avoids dividing by zero.
  const int value = total == 0 ? 1000 : static_cast<int>(done * 1000.0 / static_cast<double>(total));
  if (value < 1000 && impl_->shown.isValid() && impl_->shown.elapsed() < 50) return;
  impl_->shown.start();
  // Stops at 999 because QProgressDialog resets and hides itself at its maximum, while this box is
  // to stay until the object goes. For a modal dialog setValue also handles waiting events, which
  // is how a press on Cancel gets noticed.
  impl_->dialog.setValue(value < 1000 ? value : 999);
  if (ScriptedUser* user = ScriptedUser::Active()) {
    user->progressSteps.push_back(value);
    // Compares with >= because the steps skip values, so the exact one asked for may never come. A
    // negative cancelProgressAt means no cancel.
    if (user->cancelProgressAt >= 0 && value >= user->cancelProgressAt &&
        (user->cancelProgressOf.empty() || impl_->dialog.labelText() == QString::fromStdString(user->cancelProgressOf))) {
      if (QPushButton* cancel = impl_->dialog.findChild<QPushButton*>()) cancel->click();
    }
  }
}

bool ProgressBox::Cancelled() const { return impl_->dialog.wasCanceled(); }

// A cancel made before this call still shows in Cancelled; only later ones are shut out.
void ProgressBox::DisableCancel() {
  if (QPushButton* cancel = impl_->dialog.findChild<QPushButton*>()) cancel->setEnabled(false);
  // Escape or the window's close button no longer cancel either.
  QObject::disconnect(&impl_->dialog, &QProgressDialog::canceled, &impl_->dialog, &QProgressDialog::cancel);
}
