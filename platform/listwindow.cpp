/*
 * Shows a folder's rows in a sortable, filterable table in a separate window. The rows sit in one
 * vector; a table model reads them in place, a proxy sorts and filters them, and the view paints
 * what the proxy leaves. A shown row and a given row therefore have different numbers, and what is
 * handed to the callbacks is the given row's index, read back through kRowRole. SetRows replaces
 * the vector, resets the model, sorts again and then restores the choice, in that order. The
 * window may be destroyed by its Qt parent before the object that built it, so the pointer to it
 * is a guarded one.
 */
#include "listwindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QAbstractTableModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <cctype>

#include "focus.h"
#include "placement.h"
#include "rowkeys.h"
#include "seam.h"
#include "window.h"

namespace {

QString Utf8(const std::string& s) { return QString::fromUtf8(s.c_str(), static_cast<int>(s.size())); }

// Asked through the proxy, this role still answers with the row number in the source model, which
// is how a shown row is traced back to the vector.
constexpr int kRowRole = Qt::UserRole + 1;

// Declared ahead because the constructor's button handler calls it; the definition closes the
// file.
std::string ChooseFolderFrom(QWidget* parent, const char* caption, const std::string& start);  // the row's index among the rows given

// The rows as given, read by the view as it paints and by the sort as it
// compares: nothing is copied into items.
class RowsModel : public QAbstractTableModel {
 public:
  RowsModel(const ListWindowContent& content, const std::vector<ListRow>& rows) : content_(content), rows_(rows) {}
  // The fonts and colours change inside the reset, so the view reads every cell anew with them. A
  // reset also drops the view's selection, which SetRows has to save beforehand.
  void Reset(const QFont& bold, const QBrush& grey) {
    beginResetModel();
    bold_ = bold;
    grey_ = grey;
    endResetModel();
  }
  // The table is flat: a valid parent is a cell, and cells have no children.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(content_.headers.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const ListRow& row = rows_[static_cast<std::size_t>(index.row())];
    const auto c = static_cast<std::size_t>(index.column());
    // A cell counts as numeric only when its column is flagged and the row really has a key there;
    // a row with too few keys falls back to its text.
    const bool numeric = c < content_.numericColumns.size() && content_.numericColumns[c] && c < row.keys.size();
    switch (role) {
      case Qt::DisplayRole:
        return c < row.cells.size() ? Utf8(row.cells[c]) : QString();
      // The proxy sorts by this role. Numbers compare as doubles, so 9 comes before 10, where as
      // text "10" would come before "9"; other cells are case-folded, so that capitals do not sort
      // apart.
      case Qt::UserRole:
        if (numeric) return row.keys[c];
        return c < row.cells.size() ? Utf8(row.cells[c]).toCaseFolded() : QString();
      case kRowRole:
        return static_cast<qulonglong>(index.row());
      case Qt::TextAlignmentRole: {
        // Numbers stand right-aligned; a word in a column sorted by number does not.
        const std::string& text = c < row.cells.size() ? row.cells[c] : std::string();
        // In a numeric column "12" and "-3" go right, while "none" or an empty cell goes left. The
        // cast is needed because isdigit is undefined for negative values, which UTF-8 bytes above
        // 127 can be as plain char.
        const bool number = numeric && !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
        return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
      }
      case Qt::ForegroundRole:
        return row.greyed ? QVariant(grey_) : QVariant();
      case Qt::FontRole:
        return row.marked ? QVariant(bold_) : QVariant();
      case Qt::ToolTipRole:
        return row.tip.empty() ? QVariant() : QVariant(Utf8(row.tip));
      default:
        return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return Utf8(content_.headers[static_cast<std::size_t>(section)]);
  }

 private:
  // Both are references into Impl, so the model sees a replaced vector without being handed it,
  // but it has to be told through Reset.
  const ListWindowContent& content_;
  const std::vector<ListRow>& rows_;
  QFont bold_;
  QBrush grey_;
};

class RowsFilter : public QSortFilterProxyModel {
 public:
  explicit RowsFilter(const ListWindowContent& content) : content_(content) {
    setSortRole(Qt::UserRole);
    // The proxy does not sort again by itself when the source changes, so whoever replaces the
    // rows must call sort, as SetRows does.
    setDynamicSortFilter(false);
  }
  void SetFilter(const std::string& text) {
    text_ = text;
    invalidateFilter();
  }

 protected:
  // Without a filter text, or without a matches callback, every row stays. Otherwise the callback
  // decides, given the source row's index and the text in UTF-8.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    if (text_.empty() || !content_.matches) return true;
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    return content_.matches(static_cast<std::size_t>(index.data(kRowRole).toULongLong()), text_);
  }

 private:
  const ListWindowContent& content_;
  std::string text_;
};

}  // namespace

struct TListWindow::Impl {
  TWindow* owner;
  ListWindowContent content;
  // Made with the owner's window as its parent, which may delete it first.
  QPointer<QWidget> window;
  // These widgets belong to the window through Qt's parent links and go with it; they are not
  // deleted here.
  QLineEdit* folder = nullptr;
  QCheckBox* subfolders = nullptr;
  QLineEdit* filter = nullptr;
  QTableView* table = nullptr;
  QLabel* status = nullptr;
  bool placed = false;
  bool firstRows = true;  // the columns take the width of the first rows shown
  // Declared before the model, as content is, because the model keeps references to both; members
  // are built in this order and destroyed in reverse.
  std::vector<ListRow> rows;
  RowsModel model;
  RowsFilter proxy;

  // Qt::Window makes it a top-level window although it has a parent. Without an owner it has no
  // parent, and only the destructor deletes it.
  Impl(TWindow* o, ListWindowContent c)
      : owner(o), content(std::move(c)), window(new QWidget(o != nullptr ? o->Widget()->window() : nullptr, Qt::Window)),
        model(content, rows), proxy(content) {}
  // Deletes nothing if the parent already did, since the QPointer is null then. Running in the
  // body, it removes the table while the model and proxy it uses still exist.
  ~Impl() { delete window.data(); }

  // The row's position as shown, after sorting and filtering, or -1 when nothing is selected.
  int ChosenShown() const {
    const QModelIndexList chosen = table->selectionModel()->selectedRows();
    return chosen.isEmpty() ? -1 : chosen.first().row();
  }
  // Enter, the table's activation, the Open button and TakeChosen all end here. If the given row 7
  // is sorted to the top and chosen, ChosenShown gives 0 and the callback receives 7.
  void Take() {
    const int shown = ChosenShown();
    if (shown < 0 || !content.taken) return;
    content.taken(static_cast<std::size_t>(proxy.index(shown, 0).data(kRowRole).toULongLong()));
  }
  void ChooseFirstIfNone() {
    if (ChosenShown() < 0 && proxy.rowCount() > 0) table->selectRow(0);
  }
};

TListWindow::TListWindow(TWindow* owner, ListWindowContent content)
    : impl_(std::make_unique<Impl>(owner, std::move(content))) {
  Impl& d = *impl_;
  QWidget& w = *d.window;
  w.setWindowTitle(Utf8(d.content.caption));
  w.setObjectName(QStringLiteral("listWindow"));
  auto* layout = new QVBoxLayout(&w);

  auto* folderRow = new QHBoxLayout;
  auto* folderLabel = new QLabel(QStringLiteral("Folder:"), &w);
  d.folder = new QLineEdit(&w);
  d.folder->setReadOnly(true);
  d.folder->setObjectName(QStringLiteral("folder"));
  folderLabel->setBuddy(d.folder);
  auto* choose = new QPushButton(QStringLiteral("&Choose Folder..."), &w);
  choose->setObjectName(QStringLiteral("chooseFolder"));
  choose->setAutoDefault(false);
  folderRow->addWidget(folderLabel);
  folderRow->addWidget(d.folder, 1);
  folderRow->addWidget(choose);
  layout->addLayout(folderRow);

  auto* filterRow = new QHBoxLayout;
  auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), &w);
  d.filter = new QLineEdit(&w);
  d.filter->setObjectName(QStringLiteral("filter"));
  filterLabel->setBuddy(d.filter);
  d.subfolders = new QCheckBox(Utf8(d.content.subfoldersLabel), &w);
  d.subfolders->setObjectName(QStringLiteral("subfolders"));
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(d.filter, 1);
  filterRow->addWidget(d.subfolders);
  layout->addLayout(filterRow);

  d.proxy.setSourceModel(&d.model);
  d.table = new QTableView(&w);
  d.table->setObjectName(QStringLiteral("rows"));
  d.table->setModel(&d.proxy);
  d.table->setSelectionBehavior(QAbstractItemView::SelectRows);
  d.table->setSelectionMode(QAbstractItemView::SingleSelection);
  d.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the next widget instead of stepping from cell to cell.
  d.table->setTabKeyNavigation(false);
  d.table->setWordWrap(false);
  d.table->verticalHeader()->hide();
  d.table->verticalHeader()->setDefaultSectionSize(d.table->fontMetrics().height() + 6);
  d.table->horizontalHeader()->setStretchLastSection(true);
  // Further clicks on a header can clear the sorting again, which brings back the rows' own order.
  d.table->horizontalHeader()->setSortIndicatorClearable(true);
  d.table->setSortingEnabled(true);
  // Must follow setSortingEnabled, which sorts at once by the header's current section; section -1
  // undoes that and leaves the rows as given.
  d.table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  layout->addWidget(d.table, 1);

  d.status = new QLabel(&w);
  d.status->setObjectName(QStringLiteral("status"));
  d.status->setWordWrap(true);
  layout->addWidget(d.status);

  auto* buttons = new QHBoxLayout;
  auto* open = new QPushButton(QStringLiteral("&Open"), &w);
  auto* help = new QPushButton(QStringLiteral("&Help"), &w);
  auto* close = new QPushButton(QStringLiteral("Close"), &w);
  for (QPushButton* b : {open, help, close}) b->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(open);
  buttons->addWidget(help);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // The filter box first, then the rows, the subfolders box and the buttons.
  QWidget::setTabOrder(d.filter, d.table);
  QWidget::setTabOrder(d.table, d.subfolders);
  QWidget::setTabOrder(d.subfolders, choose);
  QWidget::setTabOrder(choose, open);
  QWidget::setTabOrder(open, help);
  QWidget::setTabOrder(help, close);
  d.filter->installEventFilter(new RowKeys(d.table, &w));

  // Clearing the selection first makes the top row of the new result the chosen one, so Enter in
  // the filter box takes it. The handlers capture Impl by reference, and their connections end
  // with the window.
  QObject::connect(d.filter, &QLineEdit::textChanged, &w, [&d](const QString& text) {
    d.proxy.SetFilter(text.toUtf8().toStdString());
    d.table->clearSelection();
    d.ChooseFirstIfNone();
  });
  QObject::connect(d.filter, &QLineEdit::returnPressed, &w, [&d] { d.Take(); });
  QObject::connect(d.table, &QTableView::activated, &w, [&d] { d.Take(); });
  QObject::connect(open, &QPushButton::clicked, &w, [&d] { d.Take(); });
  QObject::connect(d.subfolders, &QCheckBox::toggled, &w, [&d] {
    if (d.content.changed) d.content.changed();
  });
  QObject::connect(choose, &QPushButton::clicked, &w, [&d] {
    const std::string chosen =
        ChooseFolderFrom(d.window, "Choose the Games Folder", d.folder->text().toLocal8Bit().toStdString());
    // Empty means cancelled, and the folder stays. Otherwise the field is set before changed is
    // called, so that a callback asking Folder() gets the new one.
    if (chosen.empty()) return;
    d.folder->setText(QString::fromLocal8Bit(chosen.c_str()));
    if (d.content.changed) d.content.changed();
  });
  auto callHelp = [&d] {
    if (d.content.help) d.content.help();
  };
  QObject::connect(help, &QPushButton::clicked, &w, callHelp);
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), &w), &QShortcut::activated, &w, callHelp);
  QObject::connect(close, &QPushButton::clicked, &w, [&w] { w.close(); });
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &w), &QShortcut::activated, &w, [&w] { w.close(); });
  w.resize(1000, 440);
}

TListWindow::~TListWindow() = default;

void TListWindow::Show() {
  Impl& d = *impl_;
  // Placed only once; later calls leave the window where the user moved it. With 300 pixels of
  // room below, it goes there and its height shrinks from 440 to 300; with 200, under the required
  // 240, it goes beside.
  if (!d.placed && d.owner != nullptr) {
    // Below the board when the screen has room there, else beside it.
    if (!PlaceBelow(*d.window, *d.owner, 240)) PlaceBeside(*d.window, *d.owner, Side::Right, 560);
    d.placed = true;
  }
  d.window->show();
  d.window->raise();
  d.window->activateWindow();
  d.filter->setFocus();
  // With the old filter text selected, the first key typed replaces it.
  d.filter->selectAll();
}

// This and Close may be called after the owner's window has taken this one with it.
bool TListWindow::IsShown() const { return impl_->window != nullptr && impl_->window->isVisible(); }
void TListWindow::Close() {
  if (impl_->window != nullptr) impl_->window->close();
}

// Folders are held in the local 8-bit encoding, unlike cells and labels, which are UTF-8. Setting
// one here does not call changed.
void TListWindow::SetFolder(const std::string& folder) { impl_->folder->setText(QString::fromLocal8Bit(folder.c_str())); }
std::string TListWindow::Folder() const { return impl_->folder->text().toLocal8Bit().toStdString(); }

void TListWindow::SetSubfolders(bool on) {
  // Without the blocker, toggled would call changed as if the user had clicked the box.
  const QSignalBlocker quiet(impl_->subfolders);
  impl_->subfolders->setChecked(on);
}
bool TListWindow::Subfolders() const { return impl_->subfolders->isChecked(); }

void TListWindow::SetRows(const std::vector<ListRow>& rows) {
  Impl& d = *impl_;
  // The chosen row is known again by its last cell.
  std::string chosen;
  // Must run before the rows are replaced, since the index found points into the old vector.
  const int shown = d.ChosenShown();
  if (shown >= 0) {
    const auto index = static_cast<std::size_t>(d.proxy.index(shown, 0).data(kRowRole).toULongLong());
    if (index < d.rows.size() && !d.rows[index].cells.empty()) chosen = d.rows[index].cells.back();
  }
  d.rows = rows;
  QFont bold = d.table->font();
  bold.setBold(true);
  d.model.Reset(bold, d.table->palette().brush(QPalette::Disabled, QPalette::Text));
  const QHeaderView* header = d.table->horizontalHeader();
  // Applies the sorting the header still shows to the new rows; section -1 keeps their own order.
  d.proxy.sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
  d.proxy.invalidate();
  // Column widths are fitted once, to the first non-empty rows, so later calls keep widths the
  // user has dragged.
  if (d.firstRows && !rows.empty()) {
    d.table->resizeColumnsToContents();
    d.firstRows = false;
  }
  d.table->clearSelection();
  // Searches only the rows the filter leaves. If several share the last cell, the first shown is
  // chosen; if none matches, the top row is chosen below.
  for (int s = 0; s < d.proxy.rowCount() && !chosen.empty(); ++s) {
    const auto index = static_cast<std::size_t>(d.proxy.index(s, 0).data(kRowRole).toULongLong());
    if (index < rows.size() && !rows[index].cells.empty() && rows[index].cells.back() == chosen) {
      d.table->selectRow(s);
      break;
    }
  }
  d.ChooseFirstIfNone();
}

void TListWindow::SetStatus(const std::string& text) { impl_->status->setText(Utf8(text)); }

std::vector<std::size_t> TListWindow::ShownRows() const {
  std::vector<std::size_t> out;
  // If the given rows 0, 1 and 2 are sorted in reverse and the filter drops 1, the result is 2, 0.
  for (int s = 0; s < impl_->proxy.rowCount(); ++s)
    out.push_back(static_cast<std::size_t>(impl_->proxy.index(s, 0).data(kRowRole).toULongLong()));
  return out;
}

// Setting the text fires textChanged, so the filter and the choice change just as when a user
// types.
void TListWindow::TypeFilter(const std::string& text) { impl_->filter->setText(Utf8(text)); }

void TListWindow::SortBy(int column, bool ascending) {
  // Moving the indicator makes the table sort, by the same path as a click on the header.
  impl_->table->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TListWindow::Choose(int shownRow) { impl_->table->selectRow(shownRow); }
void TListWindow::TakeChosen() { impl_->Take(); }
QWidget* TListWindow::Widget() const { return impl_->window; }

std::string ChooseFolder(TWindow* owner, const char* caption, const std::string& start) {
  return ChooseFolderFrom(owner != nullptr ? owner->Widget()->window() : nullptr, caption, start);
}

namespace {

std::string ChooseFolderFrom(QWidget* parent, const char* caption, const std::string& start) {
  // With a scripted user active no dialog opens; the next path of the script is the answer.
  if (ScriptedUser* user = ScriptedUser::Active()) return user->NextFilePath();
  QFileDialog dialog(WaitOwner(parent), QString::fromLatin1(caption), QString::fromLocal8Bit(start.c_str()));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  ModalWait wait(&dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
  return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

}  // namespace
