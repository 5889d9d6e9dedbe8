#pragma once
// Makers of the parameter pages' widgets, each with its object name: captioned panels, label and
// field rows, edits that take only some characters.

#include "ClosePopupCombo.h"
#include "DateEdit.h"
#include "NamedWidgets.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>

namespace ParaLayout {

using NamedWidgets::Make;
using NamedWidgets::MakeButton;
using NamedWidgets::MakeCheck;
using NamedWidgets::MakeLabel;

// A list under its heading.
inline QWidget *Headed(QWidget *parent, const QString &heading, QWidget *content)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(heading, box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    column->addWidget(content, 1);
    return box;
}

// A framed panel; a caption, when given, heads it in bold. Its grid takes the panel's rows.
inline QFrame *Panel(QWidget *parent, const char *name, const QString &caption = QString(),
                     QGridLayout **grid = nullptr)
{
    auto *panel = Make<QFrame>(parent, name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(4);
    if (!caption.isEmpty()) {
        auto *title = new QLabel(caption, panel);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setWordWrap(true);
        column->addWidget(title);
    }
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(4);
    column->addLayout(rows);
    if (grid)
        *grid = rows;
    return panel;
}

// An edit; allowed is a character class the text is made of ("" any), maxLength 0 no limit.
inline QLineEdit *Edit(QWidget *parent, const char *name, const QString &prompt = QString(),
                       const QString &allowed = QString(), int maxLength = 0)
{
    auto *edit = Make<QLineEdit>(parent, name);
    edit->setPlaceholderText(prompt);
    if (!allowed.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed + QStringLiteral("*")), edit));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// A box that shows a value the user cannot type over.
// A field that shows a value the user does not type: it asks for the room its value needs (up to
// twenty wide characters), so that a row short of room narrows the empty fields beside it rather
// than cut the value's first characters.
inline QLineEdit *ShowEdit(QWidget *parent, const char *name)
{
    auto *edit = Make<QLineEdit>(parent, name);
    edit->setReadOnly(true);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        const QFontMetrics metrics = edit->fontMetrics();
        const int cap = 20 * metrics.horizontalAdvance(QChar(0x4E2D));
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QSize need = edit->style()->sizeFromContents(
            QStyle::CT_LineEdit, &option, QSize(std::min(metrics.horizontalAdvance(text) + 4, cap), 1), edit);
        edit->setMinimumWidth(text.isEmpty() ? 0 : need.width());
    });
    return edit;
}

inline TClosePopupCombo *Combo(QWidget *parent, const char *name, const QStringList &items = {})
{
    auto *combo = Make<TClosePopupCombo>(parent, name);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

// A date box showing "yyyy-mm-dd", starting at today's date.
inline DateEdit *Date(QWidget *parent, const char *name)
{
    auto *date = Make<DateEdit>(parent, name);
    date->SetDate(QDate::currentDate());
    date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 48);
    return date;
}

// The caption of a field, right-aligned before it.
inline QLabel *Caption(QWidget *parent, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    return label;
}

// A caption and its field in one grid row, from column column on.
inline void Row(QGridLayout *grid, int row, const QString &caption, QWidget *field, int column = 0)
{
    grid->addWidget(Caption(field->parentWidget(), caption, field), row, column);
    grid->addWidget(field, row, column + 1);
}

// Moves the focus on from a field as Tab does, within the window the field is shown in (a hosted
// page's fields live in the main window, not in their form).
inline void MoveFocusOn(QWidget *field)
{
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &tab);
}

} // namespace ParaLayout
