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
#include <QScrollBar>
#include <QTimer>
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

// The rows as given, read by the view as it paints: nothing is copied into
// items. The view's rows are the given rows left by the filter, in the
// column's order or in the rows' own; a change of rows, of the filter or of
// the order rebuilds that list of places alone.
class RowsModel : public QAbstractTableModel {
 public:
  RowsModel(const ListWindowContent& content, const std::vector<ListRow>& rows) : content_(content), rows_(rows) {}

  void SetLook(const QFont& bold, const QBrush& grey) {
    bold_ = bold;
    grey_ = grey;
  }
  void SetFilter(const std::string& text) { filter_ = text; }
  int SortColumn() const { return column_; }

  // The place of the row shown at view row r.
  std::size_t PlaceAt(int r) const { return shown_[static_cast<std::size_t>(r)]; }
  const std::vector<std::size_t>& Shown() const { return shown_; }

  // Shows the rows again after they, the filter or the order changed.
  // Returns the view row of the place given, or -1 when it is not shown.
  int Rebuild(std::size_t keep) {
    std::vector<std::size_t> shown;
    shown.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (filter_.empty() || !content_.matches || content_.matches(i, filter_)) shown.push_back(i);
    SortShown(shown);
    if (shown.size() == shown_.size()) {
      // Same count: a change of layout keeps the view's scrolling.
      emit layoutAboutToBeChanged();
      const QModelIndexList before = persistentIndexList();
      std::vector<std::size_t> places;
      for (const QModelIndex& p : before) places.push_back(shown_[static_cast<std::size_t>(p.row())]);
      shown_ = std::move(shown);
      std::vector<int> rowOf(rows_.size(), -1);
      for (std::size_t r = 0; r < shown_.size(); ++r) rowOf[shown_[r]] = static_cast<int>(r);
      QModelIndexList after;
      for (std::size_t k = 0; k < places.size(); ++k) {
        const int r = places[k] < rowOf.size() ? rowOf[places[k]] : -1;
        after << (r < 0 ? QModelIndex() : index(r, before[static_cast<int>(k)].column()));
      }
      changePersistentIndexList(before, after);
      emit layoutChanged();
    } else {
      beginResetModel();
      shown_ = std::move(shown);
      endResetModel();
    }
    for (std::size_t r = 0; r < shown_.size(); ++r)
      if (shown_[r] == keep) return static_cast<int>(r);
    return -1;
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(content_.headers.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= shown_.size()) return {};
    const std::size_t place = PlaceAt(index.row());
    // The rows may have changed since the view's list was made; the view
    // follows them on the next turn of the event loop.
    if (place >= rows_.size()) return {};
    const ListRow& row = rows_[place];
    const auto c = static_cast<std::size_t>(index.column());
    switch (role) {
      case Qt::DisplayRole:
        return c < row.cells.size() ? Utf8(row.cells[c]) : QString();
      case kRowRole:
        return static_cast<qulonglong>(place);
      case Qt::TextAlignmentRole: {
        // Numbers stand right-aligned; a word in a column sorted by number does not.
        const std::string& text = c < row.cells.size() ? row.cells[c] : std::string();
        const bool number =
            Numeric(c, row) && !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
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
  // A click on a header; -1 brings back the rows' own order.
  void sort(int column, Qt::SortOrder order) override {
    column_ = column;
    order_ = order;
    if (sorted_) sorted_();
  }
  std::function<void()> sorted_;

 private:
  bool Numeric(std::size_t c, const ListRow& row) const {
    return c < content_.numericColumns.size() && content_.numericColumns[c] && c < row.keys.size();
  }
  // The rows' own order, then the column's when one is sorted by.
  void SortShown(std::vector<std::size_t>& shown) const {
    if (content_.before) std::stable_sort(shown.begin(), shown.end(), content_.before);
    if (column_ < 0 || static_cast<std::size_t>(column_) >= content_.headers.size()) return;
    const auto c = static_cast<std::size_t>(column_);
    const bool numeric = c < content_.numericColumns.size() && content_.numericColumns[c];
    const bool down = order_ == Qt::DescendingOrder;
    if (numeric) {
      auto key = [&](std::size_t i) { return c < rows_[i].keys.size() ? rows_[i].keys[c] : 0.0; };
      std::stable_sort(shown.begin(), shown.end(),
                       [&](std::size_t a, std::size_t b) { return down ? key(b) < key(a) : key(a) < key(b); });
      return;
    }
    // Texts by their letters, letter case aside.
    std::vector<QString> folded(rows_.size());
    for (std::size_t i : shown) folded[i] = c < rows_[i].cells.size() ? Utf8(rows_[i].cells[c]).toCaseFolded() : QString();
    std::stable_sort(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) {
      return down ? folded[b] < folded[a] : folded[a] < folded[b];
    });
  }

  const ListWindowContent& content_;
  const std::vector<ListRow>& rows_;
  std::vector<std::size_t> shown_;
  std::string filter_;
  int column_ = -1;
  Qt::SortOrder order_ = Qt::AscendingOrder;
  QFont bold_;
  QBrush grey_;
};

}  // namespace

// A window of the owner's, kept above it by the window manager: the owner
// activated (for a save, a menu) does not cover it. It can still be
// minimised and closed.
constexpr Qt::WindowFlags kFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

struct TListWindow::Impl {
  TWindow* owner;
  ListWindowContent content;
  // Made with the owner's window as its parent, which may delete it first.
  QPointer<QWidget> window;
  QLineEdit* folder = nullptr;
  QCheckBox* subfolders = nullptr;
  QLineEdit* filter = nullptr;
  QTableView* table = nullptr;
  QLabel* status = nullptr;
  bool placed = false;
  bool firstRows = true;  // the columns take the width of the first rows shown
  std::vector<ListRow> rows;
  RowsModel model;
  // The table follows the rows once for every change made before it.
  bool due = false;
  // The first row was chosen for the user, who has not chosen another: it
  // is the first row again after a change.
  bool firstChosen = false;
  bool choosing = false;

  Impl(TWindow* o, ListWindowContent c)
      : owner(o), content(std::move(c)), window(new QWidget(o != nullptr ? o->Widget()->window() : nullptr, kFlags)),
        model(content, rows) {}
  ~Impl() { delete window.data(); }

  int ChosenShown() const {
    const QModelIndexList chosen = table->selectionModel()->selectedRows();
    return chosen.isEmpty() ? -1 : chosen.first().row();
  }
  void Take() {
    Follow();
    const int shown = ChosenShown();
    if (shown < 0 || !content.taken) return;
    content.taken(model.PlaceAt(shown));
  }
  void ChooseFirstIfNone() {
    if (ChosenShown() >= 0 || model.rowCount(QModelIndex()) == 0) return;
    choosing = true;
    table->selectRow(0);
    choosing = false;
    firstChosen = true;
  }
  void Soon() {
    if (due) return;
    due = true;
    QTimer::singleShot(0, window, [this] { Follow(); });
  }
  // Shows the rows as they are now, the chosen one still chosen and the
  // part scrolled to still in view.
  void Follow(bool keepChoice = true) {
    due = false;
    const int shown = ChosenShown();
    const std::size_t chosen = shown >= 0 ? model.PlaceAt(shown) : rows.size();
    const int scrolled = table->verticalScrollBar()->value();
    const int before = model.rowCount(QModelIndex());
    choosing = true;
    const int now = model.Rebuild(keepChoice && !firstChosen ? chosen : rows.size());
    if (firstChosen) table->clearSelection();
    choosing = false;
    if (model.rowCount(QModelIndex()) != before) {
      // The model was reset: the choice and the scrolling come back.
      if (now >= 0 && !firstChosen) {
        choosing = true;
        table->selectionModel()->setCurrentIndex(model.index(now, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        choosing = false;
      }
      table->verticalScrollBar()->setValue(scrolled);
    }
    if (firstRows && !rows.empty()) {
      table->resizeColumnsToContents();
      firstRows = false;
    }
    ChooseFirstIfNone();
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

  d.table = new QTableView(&w);
  d.table->setObjectName(QStringLiteral("rows"));
  d.table->setModel(&d.model);
  d.model.sorted_ = [&d] { d.Follow(); };
  d.table->setSelectionBehavior(QAbstractItemView::SelectRows);
  d.table->setSelectionMode(QAbstractItemView::SingleSelection);
  d.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  d.table->setTabKeyNavigation(false);
  d.table->setWordWrap(false);
  d.table->verticalHeader()->hide();
  d.table->verticalHeader()->setDefaultSectionSize(d.table->fontMetrics().height() + 6);
  d.table->horizontalHeader()->setStretchLastSection(true);
  d.table->horizontalHeader()->setSortIndicatorClearable(true);
  d.table->setSortingEnabled(true);
  d.table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  QFont bold = d.table->font();
  bold.setBold(true);
  d.model.SetLook(bold, d.table->palette().brush(QPalette::Disabled, QPalette::Text));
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

  QObject::connect(d.filter, &QLineEdit::textChanged, &w, [&d](const QString& text) {
    d.model.SetFilter(text.toUtf8().toStdString());
    d.table->clearSelection();
    d.Follow(false);
  });
  QObject::connect(d.table->selectionModel(), &QItemSelectionModel::selectionChanged, &w, [&d] {
    if (!d.choosing) d.firstChosen = false;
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
    if (chosen.empty()) return;
    d.folder->setText(QString::fromLocal8Bit(chosen.c_str()));
    if (d.content.changed) d.content.changed();
  });
  auto callHelp = [&d] {
    if (d.content.help) d.content.help();
  };
  QObject::connect(help, &QPushButton::clicked, &w, callHelp);
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), &w), &QShortcut::activated, &w, callHelp);
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F5), &w), &QShortcut::activated, &w, [&d] {
    if (d.content.fetch) d.content.fetch();
  });
  QObject::connect(close, &QPushButton::clicked, &w, [&w] { w.close(); });
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &w), &QShortcut::activated, &w, [&w] { w.close(); });
  w.resize(1000, 440);
}

TListWindow::~TListWindow() = default;

void TListWindow::Show() {
  Impl& d = *impl_;
  if (!d.placed && d.owner != nullptr) {
    // Below the board, clear of the move dialogs at its left, when the screen
    // has room there, else beside it.
    if (!PlaceBelow(*d.window, *d.owner, 240, 560)) PlaceBeside(*d.window, *d.owner, Side::Right, 560);
    d.placed = true;
  }
  d.window->show();
  d.window->raise();
  d.window->activateWindow();
  d.filter->setFocus();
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
  impl_->rows = rows;
  impl_->Soon();
}

void TListWindow::PutRow(std::size_t place, ListRow row) {
  Impl& d = *impl_;
  if (place < d.rows.size()) {
    d.rows[place] = std::move(row);
  } else {
    d.rows.push_back(std::move(row));
  }
  d.Soon();
}

void TListWindow::RemoveRow(std::size_t place) {
  Impl& d = *impl_;
  if (place >= d.rows.size()) return;
  if (place + 1 != d.rows.size()) d.rows[place] = std::move(d.rows.back());
  d.rows.pop_back();
  d.Soon();
}

std::size_t TListWindow::RowCount() const { return impl_->rows.size(); }

void TListWindow::SetStatus(const std::string& text) { impl_->status->setText(Utf8(text)); }

std::vector<std::size_t> TListWindow::ShownRows() const {
  if (impl_->due) impl_->Follow();
  return impl_->model.Shown();
}

// Setting the text fires textChanged, so the filter and the choice change just as when a user
// types.
void TListWindow::TypeFilter(const std::string& text) { impl_->filter->setText(Utf8(text)); }

void TListWindow::SortBy(int column, bool ascending) {
  // Moving the indicator makes the table sort, by the same path as a click on the header.
  impl_->table->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TListWindow::Choose(int shownRow) {
  if (impl_->due) impl_->Follow();
  impl_->table->selectRow(shownRow);
}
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
