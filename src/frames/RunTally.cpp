#include "RunTally.h"

#include <algorithm>

namespace {

// Enough names to find the rows by; a long list ends with "等".
constexpr int MostNamed = 10;

// "第7行".
QString RowName(int row)
{
    return QStringLiteral("第%1行").arg(row);
}

} // namespace

void RunTally::ExpectRows(const QList<int> &rows)
{
    items.clear();
    for (int row : rows)
        items.append({row, QString(), Fate::NotReached});
    expected = true;
}

void RunTally::ExpectNames(const QStringList &names)
{
    items.clear();
    for (const QString &name : names)
        items.append({0, name, Fate::NotReached});
    expected = true;
}

int RunTally::AddRow(int row)
{
    items.append({row, QString(), Fate::NotReached});
    expected = true;
    return int(items.size()) - 1;
}

int RunTally::FirstNotReached() const
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].fate == Fate::NotReached)
            return i;
    return -1;
}

int RunTally::IndexOfRow(int row) const
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].row == row)
            return i;
    return -1;
}

void RunTally::set(int item, Fate fate)
{
    if (item >= 0 && item < items.size())
        items[item].fate = fate;
}

int RunTally::Count(Fate fate) const
{
    return int(std::count_if(items.cbegin(), items.cend(), [fate](const Item &item) { return item.fate == fate; }));
}

QString RunTally::NameOf(int item) const
{
    if (item < 0 || item >= items.size())
        return QString();
    return items[item].row > 0 ? RowName(items[item].row) : items[item].name;
}

QString RunTally::names(Fate fate) const
{
    // Rows read as one "第…行" over their numbers and spans ("第1、3至4行"); names one by one.
    QStringList named, rows;
    bool more = false;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].fate != fate)
            continue;
        if (named.size() + rows.size() == MostNamed) {
            more = true;
            break;
        }
        if (items[i].row <= 0) {
            named << items[i].name;
            continue;
        }
        // Rows next to each other in the run, with the same fate, read as one span.
        int last = i;
        while (last + 1 < items.size() && items[last + 1].fate == fate && items[last + 1].row > 0 &&
               items[last + 1].row == items[last].row + 1)
            ++last;
        rows << (last == i ? QString::number(items[i].row)
                           : QStringLiteral("%1至%2").arg(items[i].row).arg(items[last].row));
        i = last;
    }
    if (!rows.isEmpty())
        named.prepend(QStringLiteral("第") + rows.join(QStringLiteral("、")) + QStringLiteral("行") +
                      (more ? QStringLiteral("等") : QString()));
    else if (more)
        named.last() += QStringLiteral("等");
    return named.join(QStringLiteral("、"));
}

QString RunTally::part(Fate fate, const QString &lead, const QString &why) const
{
    const int n = Count(fate);
    QString text = lead + QString::number(n) + words.unit;
    if (n == 0 || (fate == Fate::Went && !words.nameWent))
        return text;
    return text + QStringLiteral("（") + names(fate) + (why.isEmpty() ? QString() : QStringLiteral("，") + why) +
           QStringLiteral("）");
}

QString RunTally::Text() const
{
    QStringList parts{part(Fate::Went, QStringLiteral("已") + words.verb)};
    if (Count(Fate::Failed) > 0)
        parts << part(Fate::Failed, words.verb + QStringLiteral("失败"));
    if (Count(Fate::Skipped) > 0)
        parts << part(Fate::Skipped, QStringLiteral("跳过"), words.skipWhy);
    if (Count(Fate::NotReached) > 0)
        parts << part(Fate::NotReached, QStringLiteral("未") + words.verb);
    return parts.join(QStringLiteral("，"));
}

QString RunTally::StoppedText() const
{
    return QStringLiteral("已终止") + words.verb + QStringLiteral("，") + Text();
}
