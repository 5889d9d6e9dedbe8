/*
 * Keeps one outcome per item of a run and turns the outcomes into a sentence. A run first lists
 * its items, or adds rows as it finds them, and each starts as not reached. Every later outcome
 * goes through set(), which keeps the per-fate counts, the partly count and the firstOpen cursor
 * in step with the list. Text() and StoppedText() then read those counts and walk the items for
 * names.
 */
#include "RunTally.h"

#include "Interface_Function.h"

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

void RunTally::Failed(int item)
{
    if (TInterfaceFunc::WriteKept())
        return;
    set(item, LostSinceBegun() ? Fate::Unknown : Fate::Failed);
}

// Words, the lost-write counter and the expected flag survive, so a tally can be refilled for
// another run.
void RunTally::clear()
{
    items.clear();
    rowIndex.clear();
    std::fill(std::begin(counts), std::end(counts), 0);
    partly = 0;
    firstOpen = 0;
}

// A row of 0 or less marks an item known by its name; it is not indexed, so IndexOfRow() cannot
// find it.
void RunTally::add(int row, const QString &name)
{
    // The first item of a row stays its index.
    if (row > 0 && !rowIndex.contains(row))
        rowIndex.insert(row, int(items.size()));
    items.append({row, name, Fate::NotReached, false});
    ++counts[int(Fate::NotReached)];
}

void RunTally::ExpectRows(const QList<int> &rows)
{
    clear();
    items.reserve(rows.size());
    rowIndex.reserve(rows.size());
    for (int row : rows)
        add(row, QString());
    // Set even for an empty list: a run over nothing still counts as expected.
    expected = true;
}

void RunTally::ExpectNames(const QStringList &names)
{
    clear();
    for (const QString &name : names)
        add(0, name);
    expected = true;
}

int RunTally::AddRow(int row)
{
    add(row, QString());
    expected = true;
    return int(items.size()) - 1;
}

// The cursor only moves forward here, so repeated calls don't rescan finished items. At the end it
// rests on size(), which is where add() puts the next item.
int RunTally::FirstNotReached() const
{
    while (firstOpen < items.size() && items[firstOpen].fate != Fate::NotReached)
        ++firstOpen;
    return firstOpen < items.size() ? firstOpen : -1;
}

int RunTally::IndexOfRow(int row) const
{
    return rowIndex.value(row, -1);
}

// Moves the item from one count to another, so the counts always sum to the number of items. An
// index out of range is ignored.
void RunTally::set(int item, Fate fate)
{
    if (item < 0 || item >= items.size())
        return;
    Item &it = items[item];
    --counts[int(it.fate)];
    ++counts[int(fate)];
    it.fate = fate;
    // Only an item that went in can be partly in; another fate withdraws the mark and its count.
    if (it.partly && fate != Fate::Went) {
        it.partly = false;
        it.partUnknown = false;
        --partly;
    }
    // An item put back to not reached may lie before the cursor, which must step back or
    // FirstNotReached() would miss it.
    if (fate == Fate::NotReached)
        firstOpen = std::min(firstOpen, item);
}

void RunTally::WentPartly(int item)
{
    set(item, Fate::Went);
    // A second call for the same item neither counts it twice nor changes whether its part is
    // unknown.
    if (item >= 0 && item < items.size() && !items[item].partly) {
        items[item].partly = true;
        items[item].partUnknown = LostSinceBegun();
        ++partly;
    }
}

QString RunTally::NameOf(int item) const
{
    if (item < 0 || item >= items.size())
        return QString();
    return items[item].row > 0 ? RowName(items[item].row) : items[item].name;
}

QString RunTally::names(Fate fate) const
{
    return namesWhere([&](int i) { return items[i].fate == fate; });
}

QString RunTally::NamesOf(int from, int count) const
{
    return namesWhere([&](int i) { return i >= from && i < from + count; });
}

// Failed rows 5, 6, 7 and 9 in sequence give the entries "5至7" and "9", so "第5至7、9行". A repeated
// row number breaks a span.
QString RunTally::namesWhere(const std::function<bool(int)> &counted) const
{
    // Rows read as one "第…行" over their numbers and spans ("第1、3至4行"); names one by one.
    QStringList named, rows;
    bool more = false;
    for (int i = 0; i < items.size(); ++i) {
        if (!counted(i))
            continue;
        // The limit counts entries, not items: a span of fifty rows uses one. The mark is set only
        // when a further match exists, so exactly ten entries end without "等".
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
        while (last + 1 < items.size() && counted(last + 1) && items[last + 1].row > 0 &&
               items[last + 1].row == items[last].row + 1)
            ++last;
        rows << (last == i ? QString::number(items[i].row)
                           : QStringLiteral("%1至%2").arg(items[i].row).arg(items[last].row));
        // Skips the rows the span covered; the loop's own increment then moves past the last one.
        i = last;
    }
    // Row entries form one piece ahead of the names. Without rows, a cut list holds ten names, so
    // last() has an element to extend.
    if (!rows.isEmpty())
        named.prepend(QStringLiteral("第") + rows.join(QStringLiteral("、")) + QStringLiteral("行") +
                      (more ? QStringLiteral("等") : QString()));
    else if (more)
        named.last() += QStringLiteral("等");
    return named.join(QStringLiteral("、"));
}

// With nothing to name, the brackets and the reason are dropped: "已导入0行".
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
    // The parts that failed, and apart from them those whose outcome is unknown.
    for (const bool unknown : {false, true}) {
        const auto counted = [&](int i) {
            return items[i].fate == Fate::Went && items[i].partly && items[i].partUnknown == unknown;
        };
        int n = 0;
        for (int i = 0; i < items.size(); ++i)
            n += counted(i) ? 1 : 0;
        if (n > 0)
            parts << QStringLiteral("其中") + QString::number(n) + words.unit +
                         (unknown ? words.partUnknown : words.partWhy) + QStringLiteral("（") + namesWhere(counted) +
                         QStringLiteral("）");
    }
    if (Count(Fate::Failed) > 0)
        parts << part(Fate::Failed, words.verb + QStringLiteral("失败"));
    if (Count(Fate::Unknown) > 0)
        parts << part(Fate::Unknown, QStringLiteral("结果未知"), QStringLiteral("可能已") + words.verb);
    if (Count(Fate::Skipped) > 0)
        parts << part(Fate::Skipped, QStringLiteral("跳过"), words.skipWhy);
    if (Count(Fate::NotReached) > 0)
        parts << part(Fate::NotReached,
                      words.notReached.isEmpty() ? QStringLiteral("未") + words.verb : words.notReached);
    return parts.join(QStringLiteral("，"));
}

// An empty tally also gets the stopped wording, since no item shows that the run finished.
QString RunTally::StoppedText() const
{
    if (Count(Fate::NotReached) == 0 && !items.isEmpty())
        return Text();
    return QStringLiteral("已终止") + words.verb + QStringLiteral("，") + Text();
}
