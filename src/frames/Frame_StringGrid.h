#pragma once
// The editable grid the on-site results page edits in: a title line over a table whose
// columns come from a column spec and whose rows are JSON objects. Edited rows are handed
// back as objects with the same keys.

#include "Json.h"
#include "JsonTableModel.h"

#include <QFrame>
#include <QStyledItemDelegate>

class QLabel;
class QTableView;

// Drop-down columns pick from their choices; other editable columns edit as text.
class GridChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

class TfrmStringGrid final : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStringGrid(QWidget *parent = nullptr);

    // False while an edit is pending (nothing changes), when the columns cannot be defined
    // (the reason is shown), or when there are no columns or no rows.
    bool LoadGrid(JsonRef rows, const QString &keys, const QString &titles, const QString &widths,
                  const QString &gridTitle, int rowHeight, bool readOnly);
    void ClearGrid();
    // Writes the value into every row of the first editable column with that title.
    void SetColumnValue(const QString &title, const QString &value, bool markModified);
    bool IsGridEditing() const { return GridEditing; }
    // A cell's editor still open puts its text into the grid, as leaving the cell does.
    void CommitOpenEditor();
    void EndGridEdit();
    // Back into edit mode while rows are still marked: a save that failed keeps its edits
    // guarded until they are saved or given up.
    void ResumeGridEdit();
    // Replaces the target's elements with the modified rows; nothing when target is null.
    void CollectModifiedRows(Json *target);

    JsonTableModel &Model() { return model; }
    QTableView *Grid() const { return myStringGrid; }
    QLabel *TitleLabel() const { return lbGridTitle; }

    void myStringGridEditingDone(int ACol, int ARow);

private:
    void setupUi();
    bool DefineColumns(const QString &keys, const QString &titles, const QString &pickLists, const QString &widths,
                       const QString &gridTitle, int rowHeight, bool readOnly);
    bool LoadRows(JsonRef rows);
    // Columns as wide as their titles and values need, and as their layout's widths where the view
    // has the room; all within the view's width.
    void fitColumns();

    QFrame *plStringGrid = nullptr;
    QLabel *lbGridTitle = nullptr;
    QTableView *myStringGrid = nullptr;
    JsonTableModel model;
    GridChoiceDelegate delegate;
    bool GridEditing = false;
};
