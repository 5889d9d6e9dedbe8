#pragma once
// Widgets of the record's linked data and rights: the model behind their lists (one row per
// entry with its line, detail line and named values, any number of rows, drawn by the shared
// list delegate).

#include "StaffLinkedRequests.h"

#include <QAbstractListModel>
#include <functional>
#include <vector>

class QListView;
class ListItemDelegate;

class TRecordListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void SetRows(std::vector<LinkedItem> items);
    // One row per reply row (none for a missing list); the number of rows.
    int FillRows(const JsonPtr &rows, const std::function<LinkedItem(JsonRef rows, int i)> &item);
    void Clear();
    void RemoveRow(int row);
    const LinkedItem &Row(int row) const { return items[size_t(row)]; }
    // A named value of a row; "" for a row or name that does not exist.
    QString Value(int row, const QString &name) const;

private:
    std::vector<LinkedItem> items;
};

// A list view over a new model, drawn by the shared delegate; a non-empty caption gives each
// row that text button.
QListView *MakeRecordList(QWidget *parent, const char *name, TRecordListModel **model,
                          const QString &buttonCaption = QString());
// The selected row of a record list; -1 when none.
int SelectedRow(const QListView *list);
// Removes the current row without making another one current, so that nothing is left selected
// for a second delete.
void RemoveCurrentRow(QListView *list, TRecordListModel *model);
