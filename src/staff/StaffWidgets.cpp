/*
 * Provides an editable combo with a read-only state and a flat list model over a vector of rows.
 * The combo enforces read-only in three places, the line edit, the popup and the key handler,
 * since each could otherwise change the choice. The model brackets each change to its rows with
 * Qt's begin and end calls, so attached views and selections stay in step.
 */
#include "StaffWidgets.h"

#include "ListItemData.h"

#include <QKeyEvent>
#include <QLineEdit>

TComboEdit::TComboEdit(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCurrentIndex(-1);
}

void TComboEdit::setReadOnly(bool value)
{
    readOnly = value;
    lineEdit()->setReadOnly(value);
}

// Text that is not in the list is still shown, with index -1. Empty text never selects an item,
// even if the list has an empty one.
void TComboEdit::setText(const QString &text)
{
    const int index = findText(text);
    if (index >= 0 && !text.isEmpty())
        setCurrentIndex(index);
    else
        setCurrentIndex(-1);
    // Comes last because changing the index rewrites the edit text; set earlier, an unlisted text
    // would be lost.
    setEditText(text);
}

void TComboEdit::showPopup()
{
    if (!readOnly)
        QComboBox::showPopup();
}

void TComboEdit::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys would change the choice of a read-only box.
    if (readOnly && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp ||
                     event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Home || event->key() == Qt::Key_End))
        event->ignore();
    else
        QComboBox::keyPressEvent(event);
}

// A valid parent has no children, which keeps the list flat.
int TStaffListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

QVariant TStaffListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= rows.size())
        return {};
    const StaffListRow &row = rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row.text;
    case ListDetailRole:
        return row.detail;
    case StaffIDRole:
        return row.staffID;
    default:
        return {};
    }
}

// The reset emits modelReset, also when Clear calls this with no rows. Append and RemoveRow do not
// emit it, so listeners to that signal hear of whole refills only.
void TStaffListModel::SetRows(std::vector<StaffListRow> newRows)
{
    beginResetModel();
    rows = std::move(newRows);
    endResetModel();
}

// The new row's number is the size before the push: with three rows it is 3, and that is returned.
int TStaffListModel::Append(StaffListRow row)
{
    const int at = int(rows.size());
    beginInsertRows(QModelIndex(), at, at);
    rows.push_back(std::move(row));
    endInsertRows();
    return at;
}

void TStaffListModel::Clear()
{
    SetRows({});
}

void TStaffListModel::RemoveRow(int row)
{
    if (row < 0 || size_t(row) >= rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    rows.erase(rows.begin() + row);
    endRemoveRows();
}

int TStaffListModel::FindStaff(const QString &staffID) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].staffID == staffID)
            return int(i);
    return -1;
}
