#pragma once
// The lists of the two parameter windows: rows of a text line over a detail line, a "删除"
// button at the right of each row where the list deletes, the row's named values kept with it
// (SetItemJson/ItemValue), and a "搜索" box above the rows that hides the rows not matching it.

#include "ParaRequests.h"

#include <QWidget>

class ListItemDelegate;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// Appends one row to a list (a TParaList's list honours its search text).
QListWidgetItem *AddParaItem(QListWidget *list, const ParaReq::ListItemTexts &texts);

class TParaList final : public QWidget
{
    Q_OBJECT

public:
    // name: the list's object name; the search box is name + "_Search".
    TParaList(QWidget *parent, const char *name, bool deleteButton);

    QListWidget *List = nullptr;
    QLineEdit *SearchBox = nullptr;
    ListItemDelegate *Look = nullptr;

    void SetSearchVisible(bool visible);
    // Appends one row; its detail and data as given.
    QListWidgetItem *AddItem(const ParaReq::ListItemTexts &texts);
    void Clear();

private:
    void filterRows(const QString &text);
};
