/*
 * Builds a searchable list whose rows are hidden, not removed, when they don't match the search
 * text. The same match runs over all rows when the text changes and over a single row when it is
 * added, so rows loaded during a search obey it at once.
 */
#include "ParaLists.h"

#include "ListItemData.h"
#include "ListItemDelegate.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// An empty search matches every row; otherwise a hit in either line is enough, in any case, so
// "ab" finds "Cable".
bool rowMatches(const QListWidgetItem *item, const QString &text)
{
    return text.isEmpty() || item->text().contains(text, Qt::CaseInsensitive) ||
           item->data(ListDetailRole).toString().contains(text, Qt::CaseInsensitive);
}
} // namespace

TParaList::TParaList(QWidget *parent, const char *name, bool deleteButton)
    : QWidget(parent)
    , List(new QListWidget(this))
    , SearchBox(new QLineEdit(this))
{
    const QString objectName = QString::fromLatin1(name);
    setObjectName(objectName + QStringLiteral("_Panel"));
    List->setObjectName(objectName);
    SearchBox->setObjectName(objectName + QStringLiteral("_Search"));
    SearchBox->setPlaceholderText(QStringLiteral("搜索"));
    SearchBox->setClearButtonEnabled(true);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setUniformItemSizes(true);
    List->setMouseTracking(true);
    Look = new ListItemDelegate(List);
    Look->SetButton(QStringLiteral("删除"), 40, -2);
    Look->SetButtonVisible(deleteButton);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(SearchBox);
    column->addWidget(List, 1);
    // textChanged also fires for the clear button and for text set by the program, so the rows
    // follow those too.
    connect(SearchBox, &QLineEdit::textChanged, this, &TParaList::filterRows);
}

void TParaList::SetSearchVisible(bool visible)
{
    // Hiding the box keeps its text, and so the filter.
    SearchBox->setVisible(visible);
}

QListWidgetItem *AddParaItem(QListWidget *list, const ParaReq::ListItemTexts &texts)
{
    auto *item = new QListWidgetItem(texts.text, list);
    item->setData(ListDetailRole, texts.detail);
    SetItemJson(item, texts.data);
    // Comes after the detail is stored, because the match reads it. A list whose parent is no
    // TParaList leaves the row shown.
    if (const auto *owner = qobject_cast<const TParaList *>(list->parentWidget()))
        item->setHidden(!rowMatches(item, owner->SearchBox->text()));
    return item;
}

QListWidgetItem *TParaList::AddItem(const ParaReq::ListItemTexts &texts)
{
    return AddParaItem(List, texts);
}

void TParaList::Clear()
{
    // The search text stays, so rows added afterwards are still filtered by it.
    List->clear();
}

void TParaList::filterRows(const QString &text)
{
    // Holds back repainting until all rows are set.
    List->setUpdatesEnabled(false);
    for (int i = 0; i < List->count(); ++i)
        List->item(i)->setHidden(!rowMatches(List->item(i), text));
    List->setUpdatesEnabled(true);
}
