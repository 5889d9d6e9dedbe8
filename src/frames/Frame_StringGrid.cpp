/*
 * Shows JSON rows in an editable table under a title, sizes the columns to the view and keeps
 * track of unsaved edits. Loading defines the columns first, then sets the rows, then fits the
 * widths. An edit passes from the delegate into the model, whose signal marks the row and raises
 * GridEditing; while that flag is up, LoadGrid and SetColumnValue refuse to act. A save takes the
 * marked rows with CollectModifiedRows, which lowers the flag but keeps the marks, so EndGridEdit
 * can then drop them or ResumeGridEdit raise the flag again.
 */
#include "Frame_StringGrid.h"

#include "DialogService.h"
#include "EventWatcher.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

QWidget *GridChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    // A foreign model, a column outside the spec or one without choices gets Qt's standard editor.
    const auto *model = qobject_cast<const JsonTableModel *>(index.model());
    if (!model || index.column() >= model->Columns().size() || !model->Columns().at(index.column()).dropDown)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    combo->addItems(model->Columns().at(index.column()).choices);
    return combo;
}

void GridChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        // A value that is not among the choices is added to the list. The box could not select it
        // otherwise, and closing the editor would write a different choice over it.
        if (combo->findText(text) < 0)
            combo->addItem(text);
        combo->setCurrentText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The editor's own type decides here, so this stays in step with whatever createEditor
    // returned.
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

TfrmStringGrid::TfrmStringGrid(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
}

void TfrmStringGrid::setupUi()
{
    setObjectName(QStringLiteral("frmStringGrid"));
    plStringGrid = new QFrame(this);
    plStringGrid->setObjectName(QStringLiteral("plStringGrid"));
    lbGridTitle = new QLabel(QStringLiteral("当前赛事名称"), plStringGrid);
    lbGridTitle->setObjectName(QStringLiteral("lbGridTitle"));
    // A long document title (event, round, heat, trial rounds, rows) wraps rather than being cut.
    lbGridTitle->setMinimumHeight(25);
    lbGridTitle->setWordWrap(true);
    QFont titleFont = lbGridTitle->font();
    titleFont.setPointSize(16);
    lbGridTitle->setFont(titleFont);
    lbGridTitle->setStyleSheet(QStringLiteral("color: #228B22;")); // forest green

    myStringGrid = new QTableView(plStringGrid);
    myStringGrid->setObjectName(QStringLiteral("myStringGrid"));
    // Model and delegate are members of this widget; the view only refers to them and does not own
    // them.
    myStringGrid->setModel(&model);
    myStringGrid->setItemDelegate(&delegate);
    myStringGrid->setAlternatingRowColors(true);
    myStringGrid->setShowGrid(true);
    myStringGrid->horizontalHeader()->setSectionsMovable(true);
    myStringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    myStringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);

    auto *inner = new QVBoxLayout(plStringGrid);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->addWidget(lbGridTitle);
    inner->addWidget(myStringGrid, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(plStringGrid);

    // The signal gives row before column, while the handler takes column before row.
    connect(&model, &JsonTableModel::CellEdited, this,
            [this](int row, int column) { myStringGridEditingDone(column, row); });
    // A wider or narrower view shares its room out anew, as does a grid filled while out of sight.
    new EventWatcher(myStringGrid->viewport(), {QEvent::Resize, QEvent::Show}, this,
                     [this](QEvent *) { fitColumns(); });
}

// Measures what each column needs, then either shares out the spare width or cuts the widest
// columns. A hidden grid is skipped, as its viewport width means nothing yet; the watcher calls
// again on show and on resize.
void TfrmStringGrid::fitColumns()
{
    const QVector<JsonColumn> &columns = model.Columns();
    const int n = int(columns.size());
    if (n == 0 || !myStringGrid->isVisible())
        return;
    // What each column needs for its title and the values in view; a column its layout hides
    // stays hidden.
    auto *view = static_cast<QAbstractItemView *>(myStringGrid);
    QList<int> need(n, 0);
    int needed = 0, wished = 0;
    for (int i = 0; i < n; ++i) {
        if (columns.at(i).width <= 0)
            continue;
        // The hint is asked for through the base class because QTableView declares its own
        // override protected.
        need[i] = std::max(myStringGrid->horizontalHeader()->sectionSizeHint(i), view->sizeHintForColumn(i));
        needed += need.at(i);
        wished += std::max(0, columns.at(i).width - need.at(i));
    }
    const int room = myStringGrid->viewport()->width();
    QList<int> widths = need;
    if (needed <= room) {
        // Room to spare goes to the columns their layout makes wider than their values, as far as
        // the layout's width.
        for (int i = 0; i < n; ++i) {
            // If the wishes exceed the spare room, each gets its share: with 50 to spare and
            // wishes of 100 in all, a wish of 40 gets 20. Wishes adding up to 0 always take the
            // first branch, so nothing is divided by zero, and the 64-bit product cannot overflow.
            const int wish = std::max(0, columns.at(i).width - need.at(i));
            widths[i] += wished <= room - needed ? wish : int(qint64(wish) * (room - needed) / wished);
        }
    } else {
        // More than the view holds: the widest columns give way first, down to a common width.
        QList<int> sorted = need;
        // Needs of 200, 120 and 80 in a room of 300: the widest falls to 120, leaving 320, then
        // the two widest give up 10 each, so the cap is 110 and the widths are 110, 110 and 80.
        std::sort(sorted.begin(), sorted.end(), std::greater<int>());
        int cap = sorted.front();
        int rest = needed;
        for (int k = 1; k <= n && rest > room; ++k) {
            const int next = k < n ? sorted.at(k) : 0;
            const int fall = (cap - next) * k;
            if (rest - fall <= room) {
                // Rounded up, so the total ends at or just under the room and never over it.
                cap -= (rest - room + k - 1) / k;
                rest = room;
            } else {
                rest -= fall;
                cap = next;
            }
        }
        for (int &w : widths)
            w = std::min(w, cap);
    }
    for (int i = 0; i < n; ++i)
        myStringGrid->setColumnWidth(i, widths.at(i));
}

// Refusing during an edit protects unsaved changes from being replaced. If the columns are fine
// but there are no rows, the result is false although the new columns and title are already in
// place.
bool TfrmStringGrid::LoadGrid(JsonRef rows, const QString &keys, const QString &titles, const QString &widths,
                              const QString &gridTitle, int rowHeight, bool readOnly)
{
    if (GridEditing)
        return false;
    if (!DefineColumns(keys, titles, QString(), widths, gridTitle, rowHeight, readOnly))
        return false;
    return LoadRows(rows);
}

bool TfrmStringGrid::DefineColumns(const QString &keys, const QString &titles, const QString &pickLists,
                                   const QString &widths, const QString &gridTitle, int rowHeight, bool readOnly)
{
    // The old rows go before the columns change, so they are never shown under a spec they do not
    // belong to.
    model.SetRows(Json());
    QString error;
    const bool ok = model.SetColumnSpec(keys, titles, widths, readOnly, &error, pickLists);
    ApplyColumnWidths(myStringGrid, model);
    lbGridTitle->setText(gridTitle);
    if (rowHeight > 0)
        myStringGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    // With the rows gone there is no edit left to guard.
    GridEditing = false;
    if (!ok)
        DialogService::Instance().ShowMessage(error);
    return ok;
}

bool TfrmStringGrid::LoadRows(JsonRef rows)
{
    if (model.Columns().isEmpty() || rows.isNull() || !rows->is_array() || rows->empty())
        return false;
    model.SetRows(*rows);
    // Fitting follows the rows because the widths depend on their values.
    fitColumns();
    return true;
}

void TfrmStringGrid::ClearGrid()
{
    lbGridTitle->clear();
    model.Clear();
}

// Reached through the model's CellEdited signal; the mark on the row is what CollectModifiedRows
// later selects by.
void TfrmStringGrid::myStringGridEditingDone(int ACol, int ARow)
{
    Q_UNUSED(ACol);
    GridEditing = true;
    model.SetRowModified(ARow, true);
}

void TfrmStringGrid::SetColumnValue(const QString &title, const QString &value, bool markModified)
{
    // Filling a column over a pending edit is refused. A marked fill starts an edit itself, so a
    // second one is refused as well until the edit is ended or collected.
    if (GridEditing)
        return;
    const int column = model.FindColumnByTitle(title);
    if (column < 0 || !model.Columns().at(column).editable)
        return;
    for (int row = 0; row < model.RowCount(); ++row)
        model.SetCellText(row, column, value, markModified);
    if (markModified && model.RowCount() > 0)
        GridEditing = true;
}

void TfrmStringGrid::CommitOpenEditor()
{
    // Emits the signals the view listens to when a cell is left, data first and closing second,
    // since the text must be read while the editor still exists. Call it before
    // CollectModifiedRows, or the text still being typed is missing from the rows.
    if (QWidget *editor = myStringGrid->indexWidget(myStringGrid->currentIndex())) {
        emit delegate.commitData(editor);
        emit delegate.closeEditor(editor);
    }
}

void TfrmStringGrid::EndGridEdit()
{
    // The marks go together with the flag; left behind, they would be collected again with the
    // next edit.
    model.ClearModified();
    GridEditing = false;
}

void TfrmStringGrid::ResumeGridEdit()
{
    // Relies on the marks that CollectModifiedRows leaves in the model; with none left the grid
    // stays out of edit mode.
    GridEditing = !model.ModifiedRows().isEmpty();
}

void TfrmStringGrid::CollectModifiedRows(Json *target)
{
    if (!target)
        return;
    *target = model.RowsAsJson(model.ModifiedRows());
    // Only the flag is lowered. The rows stay marked until EndGridEdit or a new load, so a failed
    // save can be taken up again.
    GridEditing = false;
}
