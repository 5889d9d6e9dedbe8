#pragma once
// What a page's entry panels show, known to one object. A panel is read when the page fills it
// (a record shown, a row picked, a blank entry opened) and read back when something would replace
// it, so "edited" means the user changed a value, whichever control or handler it went through.
// Whatever replaces or clears what the page shows (a list row, a tree node, a query, a callback, a
// mode, the page's end) passes the page's one question here first.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class ShownEntries
{
public:
    // Asks the question; 6 lets the entries go.
    using Ask = std::function<int(const QString &question)>;

    struct Entry
    {
        QWidget *panel = nullptr;
        // Whether the panel holds an entry now; by default while it is enabled.
        std::function<bool()> open;
        // A change the panel's values do not show (a picked coach, a card read into the record).
        std::function<bool()> alsoChanged;
        // A new record rather than a shown one changed: the question says so.
        std::function<bool()> isNew;
        // Ends the entry once it is let go: it empties or locks, and nothing is sent for it.
        std::function<void()> end;
        // Part of the shown record: it counts only when the record itself is replaced.
        bool record = false;
    };

    explicit ShownEntries(Ask ask);
    ShownEntries(const ShownEntries &) = delete;
    ShownEntries &operator=(const ShownEntries &) = delete;

    // The panel is one of the page's entries; what it shows now counts as filled.
    void Hold(Entry entry);
    // What the panel shows now is what the page filled it with.
    void Filled(const QWidget *panel);
    // The panel's values differ from its filling.
    bool Differs(const QWidget *panel) const;
    // The panel holds an entry the user changed.
    bool Edited(const QWidget *panel) const;
    // Any entry does (the record's only withRecord).
    bool Edited(bool withRecord) const;
    // The page's one question: nothing is edited, or the user lets every edited entry go (asked
    // once, as a new record's loss when one of them is new); those entries then end and count as
    // filled again. False keeps every entry and what the page shows.
    bool MayReplace(bool withRecord = true);

private:
    struct Held
    {
        Entry entry;
        QPointer<QWidget> panel;
        QStringList filling;
    };
    const Held *find(const QWidget *panel) const;
    bool edited(const Held &held) const;

    Ask ask;
    QList<Held> held;
};
