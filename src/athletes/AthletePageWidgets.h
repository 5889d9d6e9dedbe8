#pragma once
// Panel, list and row makers the athlete page's builders share (this folder only).

#include "DataModule.h"
#include "DateEdit.h"
#include "NamedWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>

namespace AthletePageUi {

using namespace NamedWidgets;

inline QFrame *Panel(QWidget *parent, const char *name)
{
    return Make<QFrame>(parent, name);
}

inline QListWidget *List(QWidget *parent, const char *name)
{
    auto *w = Make<QListWidget>(parent, name);
    w->setUniformItemSizes(true);
    return w;
}

// Adds the widgets to the parent's layout, a row when it has none yet.
inline void AddTo(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    QLayout *layout = parent->layout();
    if (!layout)
        layout = new QHBoxLayout(parent);
    for (QWidget *w : widgets)
        layout->addWidget(w);
}

// Shows a date the service sent; a "yyyy-mm-dd" text also becomes the calendar's date, any
// other text is shown as it came.
inline void ShowDateText(DateEdit *box, const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        box->SetDate(date);
    else
        box->setText(text);
}

// The page's own fills: only the user's edits count as changes of an entry panel. A value longer
// than its box shows from its first character, as a reader reads it, not scrolled to its end.
inline void SetEditText(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker block(edit);
    edit->setText(text);
    edit->setCursorPosition(0);
}

// Selects the item of that text, else shows the text as typed.
inline void SetComboText(QComboBox *combo, const QString &text)
{
    const QSignalBlocker block(combo);
    const int index = TDM::IndexOfComboText(combo, text);
    combo->setCurrentIndex(index);
    if (index < 0 && combo->isEditable())
        combo->setEditText(text);
    if (QLineEdit *edit = combo->lineEdit())
        edit->setCursorPosition(0);
}

struct MenuEntry
{
    const char *name;
    const char *text; // nullptr: a separator line
};

// Adds the entries an existing item of the same name does not already hold.
inline void AddEntries(QMenu *menu, std::initializer_list<MenuEntry> entries)
{
    for (const MenuEntry &e : entries) {
        const QString name = QString::fromLatin1(e.name);
        bool present = false;
        for (QAction *a : menu->actions())
            present = present || a->objectName() == name;
        if (present)
            continue;
        QAction *a = e.text ? menu->addAction(QString::fromUtf8(e.text)) : menu->addSeparator();
        a->setObjectName(name);
    }
}

} // namespace AthletePageUi
