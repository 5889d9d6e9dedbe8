/*
 * Keeps linked records in a flat list model and builds the view that shows them. FillRows converts
 * a reply into items, data serves their texts to the view, and Value reads named values back from
 * the same row. Row numbers from SelectedRow hold only until the rows change.
 */
#include "StaffLinkedWidgets.h"

#include "DataModule.h"
#include "ListItemDelegate.h"

#include <QItemSelectionModel>
#include <QListView>

int TRecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(items.size());
}

QVariant TRecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LinkedItem &item = items[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return item.text;
    case ListDetailRole:
        return item.detail;
    case Qt::UserRole:
        return QVariant::fromValue(item.data);
    default:
        return {};
    }
}

void TRecordListModel::SetRows(std::vector<LinkedItem> rows)
{
    beginResetModel();
    items = std::move(rows);
    endResetModel();
}

int TRecordListModel::FillRows(const JsonPtr &rows, const std::function<LinkedItem(JsonRef, int)> &item)
{
    std::vector<LinkedItem> made;
    // A null reply or one that is no array counts as zero rows, so the old rows are cleared rather
    // than kept.
    const int n = rows && rows->is_array() ? int(rows->size()) : 0;
    for (int i = 0; i < n; ++i)
        made.push_back(item(*rows, i));
    SetRows(std::move(made));
    return n;
}

void TRecordListModel::Clear()
{
    SetRows({});
}

void TRecordListModel::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The view must hear of the removal before the vector changes, or its indexes would no longer
    // match the rows.
    beginRemoveRows(QModelIndex(), row, row);
    items.erase(items.begin() + row);
    endRemoveRows();
}

QString TRecordListModel::Value(int row, const QString &name) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return TDM::ReadObjectText(items[size_t(row)].data, name);
}

// The list owns the model and the delegate, so the pointer handed back through model is valid only
// as long as the list lives.
QListView *MakeRecordList(QWidget *parent, const char *name, TRecordListModel **model, const QString &buttonCaption)
{
    auto *list = new QListView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setMouseTracking(true);
    *model = new TRecordListModel(list);
    list->setModel(*model);
    auto *delegate = new ListItemDelegate(list);
    if (!buttonCaption.isEmpty()) {
        delegate->SetButton(buttonCaption);
        delegate->SetButtonVisible(true);
    }
    return list;
}

void RemoveCurrentRow(QListView *list, TRecordListModel *model)
{
    // The row is read first because clearing the selection model also resets the current index.
    // Clearing before the removal keeps the view from making a neighbouring row current. With no
    // current row this is -1, which RemoveRow ignores.
    const int row = list->currentIndex().row();
    list->selectionModel()->clear();
    model->RemoveRow(row);
}

int SelectedRow(const QListView *list)
{
    const QModelIndexList rows = list->selectionModel() ? list->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}
