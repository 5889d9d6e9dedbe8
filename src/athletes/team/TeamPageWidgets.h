#pragma once
// Row, field and list makers the three team pages share (this folder only): each page is a
// title row with its way back, a one-row entry panel, a row of buttons and a record list.

#include "AthletePageWidgets.h"
#include "DateEdit.h"
#include "EventWatcher.h"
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

// One caption and its field of an entry panel. A field may take the room of more pairs; a field
// without caption (a check box) stands in a field's place.
struct EntryPair
{
    QLabel *label;
    QWidget *field;
    int pairs = 1;
};

inline EntryPair Pair(QWidget *panel, const char *labelName, const QString &caption, QWidget *field, int pairs = 1)
{
    return {MakeLabel(panel, labelName, caption), field, pairs};
}

// The pairs row by row in their order, as many side by side as the panel's width holds (at most
// `most`): a narrow page wraps them to more rows instead of pushing the last ones out of view.
inline void FlowPairs(QWidget *panel, const QList<EntryPair> &pairs, int most)
{
    auto *grid = new QGridLayout(panel);
    for (const EntryPair &p : pairs)
        if (!qobject_cast<QCheckBox *>(p.field))
            p.field->setMinimumWidth(std::max(p.field->minimumWidth(), EntryFieldWidth));
    // The width n pairs side by side need at most, whatever pairs share a column; captions may
    // change with the page's mode, so they are measured each time.
    const auto needs = [grid, pairs](int columns) {
        int labelWidth = 0;
        int fieldWidth = 0;
        for (const EntryPair &p : pairs) {
            if (p.label)
                labelWidth = std::max(labelWidth, p.label->sizeHint().width());
            fieldWidth = std::max({fieldWidth, p.field->minimumWidth(), p.field->minimumSizeHint().width()});
        }
        const QMargins m = grid->contentsMargins();
        return columns * (labelWidth + fieldWidth) + (2 * columns - 1) * std::max(0, grid->horizontalSpacing()) +
               m.left() + m.right();
    };
    const auto place = [grid, pairs, most](int columns) {
        while (QLayoutItem *item = grid->takeAt(0))
            delete item;
        int row = 0;
        int column = 0;
        for (const EntryPair &p : pairs) {
            const int span = std::min(p.pairs, columns);
            if (column + span > columns) {
                ++row;
                column = 0;
            }
            if (p.label)
                grid->addWidget(p.label, row, 2 * column);
            // A check box keeps its own width: only its box and caption take a click.
            grid->addWidget(p.field, row, 2 * column + 1, 1, 2 * span - 1,
                            p.label ? Qt::Alignment() : Qt::AlignLeft | Qt::AlignVCenter);
            column += span;
        }
        for (int i = 0; i < most; ++i)
            grid->setColumnStretch(2 * i + 1, i < columns ? 1 : 0);
        grid->setProperty("pairColumns", columns);
    };
    panel->setMinimumWidth(needs(1));
    // What the page asks for when there is room: every row as full as it can be.
    panel->setProperty("flowWidth", needs(most));
    place(most);
    new EventWatcher(panel, {QEvent::Resize}, panel, [panel, grid, needs, place, most](QEvent *) {
        panel->setProperty("flowWidth", needs(most));
        int columns = most;
        while (columns > 1 && needs(columns) > panel->width())
            --columns;
        if (grid->property("pairColumns").toInt() != columns)
            place(columns);
    });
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
