#pragma once
// What a run over rows (pasted lines, sheet rows, units, ticked athletes) did with each of them,
// and the line that says so in its page's words: how many went in, failed, were passed over and
// were never reached, naming the rows a user needs to import the rest. Widget-free.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The words a run counts in: "已导入3行", "添加失败1个单位（三中）".
struct RunWords
{
    RunWords() = default;
    RunWords(QString verb, QString unit, bool nameWent = false, QString skipWhy = QString())
        : verb(std::move(verb))
        , unit(std::move(unit))
        , nameWent(nameWent)
        , skipWhy(std::move(skipWhy))
    {}

    QString verb = QStringLiteral("导入");
    // The measure word with its noun: "行", "个单位", "名运动员".
    QString unit = QStringLiteral("行");
    // The items that went in are named as well (units added one by one), not only counted.
    bool nameWent = false;
    // Why a passed-over item was passed over ("列数不足"); empty: not said.
    QString skipWhy;
    // What failed of an item that went in all the same ("部分信息更新失败").
    QString partWhy = QStringLiteral("部分信息更新失败");
    // The same part when its write lost its answer: it may be in.
    QString partUnknown = QStringLiteral("部分信息更新结果未知");
    // What the items never reached are called, where "未" + verb would read as refused ("未审核通过");
    // empty: "未" + verb.
    QString notReached;
};

class RunTally
{
public:
    // Unknown: the item's write went out and its answer never came; the service may have done it.
    enum class Fate { NotReached, Went, Failed, Skipped, Unknown };

    RunTally() = default;
    explicit RunTally(RunWords words)
        : words(std::move(words))
    {}

    void SetWords(const RunWords &w) { words = w; }
    const RunWords &Words() const { return words; }

    // The items the run will go through, in order: rows by their numbers ("第3行"), or names.
    void ExpectRows(const QList<int> &rows);
    void ExpectNames(const QStringList &names);
    // One more item (a row found as the run reads on); its index.
    int AddRow(int row);
    bool Expected() const { return expected; }
    int Size() const { return int(items.size()); }

    void Went(int item) { set(item, Fate::Went); }
    // An item that failed after one of its writes lost its answer is unknown, not failed; one whose
    // write the user kept from going over typing (TInterfaceFunc::WriteKept) was not sent: it stays
    // not reached.
    void Failed(int item);
    void Unknown(int item) { set(item, Fate::Unknown); }
    void Skipped(int item) { set(item, Fate::Skipped); }
    // The item went in, but part of what was sent with it failed: it is in, and named with the
    // part that failed.
    void WentPartly(int item);
    int PartlyCount() const { return partly; }
    // Where the run learns how many of its writes lost their answer (CallSeries::LostWrites), and
    // the start of the item at work, from which its writes count.
    void SetLostWrites(std::function<quint64()> count)
    {
        lostWrites = std::move(count);
        ItemBegins();
    }
    void ItemBegins() { lostAtBegin = lostWrites ? lostWrites() : 0; }
    // A write of the item at work lost its answer.
    bool LostSinceBegun() const { return lostWrites && lostWrites() != lostAtBegin; }
    // The first item the run has not come to, or -1.
    int FirstNotReached() const;
    // The index of a row, or -1.
    int IndexOfRow(int row) const;

    int Count(Fate fate) const { return counts[int(fate)]; }
    // Items with an outcome: where a bar stands.
    int Handled() const { return Size() - Count(Fate::NotReached); }
    // "第3行" or the item's name.
    QString NameOf(int item) const;
    // The items from one on, as the counts name them ("第52至101行").
    QString NamesOf(int from, int count) const;

    // The counts, joined by "，": "已导入3行，导入失败1行（第4行），结果未知1行（第6行，可能已导入），
    // 未导入8行（第7至14行）". Zero
    // counts are left out, but for what went in, which is always said.
    QString Text() const;
    // A run that ended early: "已终止导入，" and the counts. One that reached every item before it
    // ended left nothing out: its plain counts.
    QString StoppedText() const;

private:
    struct Item
    {
        int row = 0;
        QString name;
        Fate fate = Fate::NotReached;
        bool partly = false;
        // What failed of it went out and its answer was lost: it may be in too.
        bool partUnknown = false;
    };

    void add(int row, const QString &name);
    void clear();

    void set(int item, Fate fate);
    QString part(Fate fate, const QString &lead, const QString &why = QString()) const;
    QString names(Fate fate) const;
    QString namesWhere(const std::function<bool(int)> &counted) const;

    RunWords words;
    QList<Item> items;
    // Kept as the items change, so that a run of many thousand rows asks in constant time.
    QHash<int, int> rowIndex;
    int counts[5] = {0, 0, 0, 0, 0};
    std::function<quint64()> lostWrites;
    quint64 lostAtBegin = 0;
    int partly = 0;
    // No item before this one is unreached.
    mutable int firstOpen = 0;
    bool expected = false;
};
