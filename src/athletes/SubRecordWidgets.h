#pragma once
// Small widget helpers the athlete page's record lists share: the sub-record, team, gun and
// related-records topics and the page's sub-record set-up.

#include "EventWatcher.h"
#include "ListItemData.h"
#include "NamedWidgets.h"
#include "SubRecordRules.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <array>

namespace SubRecordUi {

using namespace NamedWidgets;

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

// Unticks and hides a page's test or outline item boxes until a sport's types show them again.
inline void HideItemBoxes(const std::array<QCheckBox *, 30> &boxes)
{
    for (QCheckBox *box : boxes)
        if (box) {
            box->setChecked(false);
            box->hide();
        }
}

} // namespace SubRecordUi
