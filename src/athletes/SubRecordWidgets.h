#pragma once
// Small widget helpers the sub-record pages share (this folder only).

#include "ListItemData.h"
#include "SubRecordRules.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <functional>

namespace SubRecordUi {

// A child widget with its object name, so handlers and tests find it by name.
template <class T> T *Make(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = Make<QPushButton>(parent, name);
    b->setText(text);
    return b;
}

inline QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *l = Make<QLabel>(parent, name);
    l->setText(text);
    return l;
}

// A date field, wide enough for its whole date; `masked` keeps the typing to "9999-99-99"
// (a field showing only the mask counts as empty), otherwise the format is a hint.
inline QLineEdit *MakeDate(QWidget *parent, const char *name, bool today, bool masked)
{
    auto *e = Make<QLineEdit>(parent, name);
    if (masked)
        e->setInputMask(QStringLiteral("9999-99-99;_"));
    else
        e->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    if (today)
        e->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 16);
    return e;
}

// Fills a record list from built rows: text, detail, button and the row's data.
inline void FillRows(QListWidget *list, const QList<SubRecords::ListRow> &rows)
{
    list->setUpdatesEnabled(false);
    list->clear();
    for (const SubRecords::ListRow &row : rows) {
        auto *item = new QListWidgetItem(row.text, list);
        item->setData(ListDetailRole, row.detail);
        item->setData(ListButtonRole, row.button);
        SetItemJson(item, row.data);
    }
    list->setUpdatesEnabled(true);
}

// A memo's lines; an empty memo has none.
inline QStringList MemoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

inline void SetMemoLines(QPlainTextEdit *memo, const QStringList &lines)
{
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

// Runs a handler on focus in or out of a widget (the toolkit's OnEnter and OnExit).
class FocusHook final : public QObject
{
public:
    FocusHook(QWidget *watched, std::function<void()> onEnter, std::function<void()> onExit)
        : QObject(watched)
        , enter(std::move(onEnter))
        , exit(std::move(onExit))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && enter)
            enter();
        else if (event->type() == QEvent::FocusOut && exit) {
            // Another window or a pop-up taking the focus is no leaving of the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                exit();
        }
        return false;
    }

private:
    std::function<void()> enter, exit;
};

} // namespace SubRecordUi
