#pragma once
// Row, field and list makers the three team pages share (this folder only): each page is a
// title row with its way back, a one-row entry panel, a row of buttons and a record list.

#include "AthletePageWidgets.h"
#include "DateEdit.h"
#include "ListItemDelegate.h"
#include "SubRecordRules.h"
#include "TextUtil.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace TeamPageUi {

using namespace AthletePageUi;

// Widgets side by side, left aligned, without margins.
inline QFrame *Row(QWidget *parent, const char *name, std::initializer_list<QWidget *> widgets)
{
    QFrame *row = Panel(parent, name);
    AddTo(row, widgets);
    row->layout()->setContentsMargins(0, 0, 0, 0);
    static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
    return row;
}

// The list panel: one record list whose rows carry a button with the caption.
inline QFrame *ListPanel(QWidget *page, const char *panelName, const char *listName, const QString &caption,
                         QListWidget *&list, ListItemDelegate *&look)
{
    QFrame *panel = Panel(page, panelName);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    list = List(panel, listName);
    look = new ListItemDelegate(list);
    look->SetButtonVisible(true);
    look->SetButton(caption);
    column->addWidget(list);
    return panel;
}

// The page from top to bottom; the last part (the list) takes the room left.
inline void Stack(QWidget *page, std::initializer_list<QWidget *> parts)
{
    auto *column = static_cast<QVBoxLayout *>(page->layout());
    for (QWidget *part : parts)
        column->addWidget(part);
    column->setStretch(column->count() - 1, 1);
}

// Entry fields wide enough to read a name or a date: the page beside the athlete list keeps that room.
inline constexpr int EntryFieldWidth = 150;

// A label and its field in two grid cells.
inline void PutField(QGridLayout *grid, QWidget *parent, const char *labelName, const QString &caption,
                     QWidget *field, int row, int column)
{
    grid->addWidget(MakeLabel(parent, labelName, caption), row, column);
    grid->addWidget(field, row, column + 1);
    field->setMinimumWidth(std::max(field->minimumWidth(), EntryFieldWidth));
}

// A date box showing today until it is set.
inline DateEdit *MakeDateBox(QWidget *parent, const char *name)
{
    auto *box = new DateEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetDate(QDate::currentDate());
    return box;
}

inline QString Trimmed(const QLineEdit *edit)
{
    return TrimText(edit->text());
}

// The list rows of a reply's data rows; none for a failed call.
inline QList<SubRecords::ListRow> ReplyRows(TDM &d, const JsonPtr &reply,
                                            SubRecords::ListRow (*build)(const Json &rows, int i))
{
    QList<SubRecords::ListRow> out;
    if (!reply)
        return out;
    QString message;
    const JsonPtr data = d.GetDataRows(reply, message);
    const int n = data && data->is_array() ? static_cast<int>(data->size()) : 0;
    for (int i = 0; i < n; ++i)
        out << build(*data, i);
    return out;
}

inline void ClearEdits(std::initializer_list<QLineEdit *> edits)
{
    for (QLineEdit *edit : edits)
        SetEditText(edit, QString());
}

// The page's own tick: no handler hears it.
inline void SetTicked(QCheckBox *box, bool ticked)
{
    const QSignalBlocker block(box);
    box->setChecked(ticked);
}

} // namespace TeamPageUi
