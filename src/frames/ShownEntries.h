#pragma once
// What a page's entry panels show, known to one object. A panel is read when the page fills it
// (a record shown, a row picked, a blank entry opened) and read back when something would replace
// it, so "edited" means the user changed a value, whichever control or handler it went through.
// Whatever replaces or clears what the page shows (a list row, a tree node, a query, a callback, a
// mode, the page's end) passes the page's one question here first; and a held panel is written
// only through Fill, which asks itself when the panel holds the user's typing. The user's 否 holds
// the whole page for the rest of the act: nothing more of it is filled, and nothing asks again.
// The lists that name the shown records follow them here too: after every fill, refusal and
// let-go, each highlights the row of the record its page shows, or none.

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class QAbstractItemView;
class QLineEdit;
class QModelIndex;

// A record named by the name its field shows ("张三" + "的资料"); empty when the field is.
QString RecordName(const QLineEdit *name, const QString &what);

class ShownEntries
{
public:
    // Asks the question; 6 lets the entries go.
    using Ask = std::function<int(const QString &question)>;
    // The named value of a list widget's item (ListItemData) a row stands for.
    static std::function<QString(const QModelIndex &row)> ItemKey(const QString &name);

    struct Entry
    {
        QWidget *panel = nullptr;
        // Whether the panel holds an entry now; by default always. A panel the program greys
        // (a mode shown over it) still holds what the user typed.
        std::function<bool()> open;
        // A change the panel's values do not show (a picked coach, a card read into the record).
        std::function<bool()> alsoChanged;
        // A new record rather than a shown one changed: the question says so.
        std::function<bool()> isNew;
        // Ends the entry once it is let go: it empties or locks, and nothing is sent for it.
        std::function<void()> end;
        // Part of the shown record: it counts only when the record itself is replaced.
        bool record = false;
        // What the panel shows, named for the user ("张三的资料"): what a write sent from the
        // page is about when the write names nothing itself (OutcomeWords.h). Asked while the
        // panel is in view; empty: nothing to name.
        std::function<QString()> shows;
    };

    // A list or tree whose highlighted row names a record the page shows.
    struct Follower
    {
        Follower(QAbstractItemView *list, std::function<QString()> shown,
                 std::function<QString(const QModelIndex &row)> row, std::function<bool()> keep = {})
            : list(list)
            , shown(std::move(shown))
            , row(std::move(row))
            , keep(std::move(keep))
        {}
        QAbstractItemView *list = nullptr;
        // The key of the record the page shows in this list's terms; empty: none.
        std::function<QString()> shown;
        // The key of the record a row stands for.
        std::function<QString(const QModelIndex &row)> row;
        // While the list names no record the page shows (a new record is entered, a look-up is
        // listed) it keeps the row it has, the record to go back to: a row the user chose meanwhile
        // and the page refused goes back to it.
        std::function<bool()> keep;
    };

    explicit ShownEntries(Ask ask);
    ~ShownEntries();
    ShownEntries(const ShownEntries &) = delete;
    ShownEntries &operator=(const ShownEntries &) = delete;

    // The panel is one of the page's entries; what it shows now counts as filled.
    void Hold(Entry entry);

    // A fill of a held panel (a record shown, a row picked, a blank entry opened, the panel
    // emptied), the one way the page writes into it. When the panel holds the user's typing it
    // asks first: 否 keeps the typing, the fill is false and must not happen, and so is every
    // further fill of the page in the same act of the user's (none asks again): a caller given a
    // false fill stops, and so do its callers. What the panel shows when the fill ends is its
    // filling. A fill inside another of the same panel asks nothing.
    class Filling
    {
    public:
        Filling(Filling &&other) noexcept;
        Filling(const Filling &) = delete;
        Filling &operator=(const Filling &) = delete;
        Filling &operator=(Filling &&) = delete;
        ~Filling();
        explicit operator bool() const { return owner != nullptr; }

    private:
        friend class ShownEntries;
        Filling(ShownEntries *owner, const QWidget *panel);
        ShownEntries *owner;
        const QWidget *panel;
    };
    // Another: the page shows something else. Again: a command read back the record it acted on,
    // which asks before it sends (MayReadAgain): typing found here was sent over unasked.
    enum class Reading { Another, Again };
    [[nodiscard]] Filling Fill(const QWidget *panel, Reading reading = Reading::Another);
    // The service took what the panel shows (a save): it is the panel's filling now. Given a field
    // of the panel (or a part holding fields), only what that field shows went: the rest of the
    // panel keeps counting as the user typed it.
    void Saved(const QWidget *panelOrField);
    // The panel's values differ from its filling.
    bool Differs(const QWidget *panel) const;
    // The panel holds an entry the user changed.
    bool Edited(const QWidget *panel) const;
    // Any entry does (the record's only withRecord).
    bool Edited(bool withRecord) const;
    // The page's one question: nothing is edited, or the user lets every edited entry go (asked
    // once, as a new record's loss when one of them is new); those entries then end and count as
    // filled again. False keeps every entry and what the page shows; false unasked after the user's
    // 否 earlier in the same act.
    [[nodiscard]] bool MayReplace(bool withRecord = true);
    // Asked now by a command that acts on the shown record and then reads it again: before it
    // sends, since the reading replaces the record. 是 lets the typing go, 否 sends nothing. What
    // the command sends of the panel (a field, or a part holding fields) goes with it: that alone
    // is nothing to ask about.
    [[nodiscard]] bool MayReadAgain(const QWidget *sent = nullptr);
    // What a command's writes carry (the panel it saves, the field it sends), while it stands:
    // typing there is what the writes take to the service, nothing to ask about. Every other write
    // of the user's act asks first when a page in view holds typing: 是 lets the typing go, 否
    // sends nothing and the command stops quietly (TInterfaceFunc::SetWriteGate). A command that
    // forgets to say what it carries asks once too often; it never sends over typing unasked.
    class Carrying
    {
    public:
        Carrying(Carrying &&other) noexcept;
        Carrying(const Carrying &) = delete;
        Carrying &operator=(const Carrying &) = delete;
        Carrying &operator=(Carrying &&) = delete;
        ~Carrying();

    private:
        friend class ShownEntries;
        Carrying(ShownEntries *owner, const QWidget *part);
        ShownEntries *owner;
        const QWidget *part;
    };
    [[nodiscard]] Carrying Carries(const QWidget *panelOrField);

    // The record the page shows, named: that of a panel in view that names one, an open entry's
    // over the record's over any other's, the panels held last (a topic's) first; empty when
    // none does.
    QString RecordShown() const;

    // The list follows the record the page shows: its highlight is set here, and only here, after
    // every fill, refusal and let-go of the page's entries, after HighlightShown, and once a reading
    // of the list (rows cleared, added, removed or sorted) is over.
    void Follow(Follower follower);
    // A list reloaded or a record deleted without a fill: each followed list highlights the record
    // shown, or none.
    void HighlightShown();
    // The page refused a row the user chose for a reason of its own (a message said why): the lists
    // highlight what it shows, as after a 否, and the choice opens nothing.
    void KeepShown();
    // Set while the highlight is being set: a page's handler of a change of row ignores it.
    bool Highlighting() const { return highlighting > 0; }
    // The followed lists whose highlight names another record than the one shown, of every page.
    static QStringList HighlightsAstray();
    // The list's highlight names no record the page shows (a pick list, a grid of cells, a list of
    // what a command goes over): nothing follows it. Every other list or tree of a page with
    // entries is followed; the tests fail a page's fill that finds one neither followed nor said
    // to name no record.
    void NamesNoRecord(QAbstractItemView *list);
    // A row's place in its list or tree ("2/0/1"), empty for none: the key of a node that nothing
    // else names. A node kept as a QPersistentModelIndex names no row once its tree is rebuilt.
    static QString RowPath(const QModelIndex &row);
    // The lists and trees of every page with entries that neither follow the record shown nor name
    // none.
    static QStringList ListsUnfollowed();

private:
    struct Held
    {
        Entry entry;
        QPointer<QWidget> panel;
        QStringList filling;
        // Fills of the panel under way.
        int fills = 0;
        // The fields the user changed since the filling, with what they show as typed (watched in
        // the tests only).
        QHash<const QObject *, QString> typed;
    };
    // A refused choice of a row opens nothing, whichever row it was.
    void stopChoices();
    // ---- the writes' gate
    static bool writesMayGo();
    bool maySend();
    bool inView() const;
    QList<const QWidget *> carriedParts() const;
    bool edited(const Held &held, const QList<const QWidget *> &sent) const;
    QStringList fillingWith(const Held &held, const QList<const QWidget *> &parts) const;
    bool mayLetGo(bool withRecord, const QList<const QWidget *> &sent);
    // What the commands under way carry; and what the last MayReadAgain let through, which goes
    // with the writes of the act until the user's next input.
    QList<const QWidget *> carried;
    const QWidget *readAgainSent = nullptr;
    quint64 readAgainInput = 0;

    Held *find(const QWidget *panel);
    const Held *find(const QWidget *panel) const;
    // Edited, the values of sent (inside the panel) counted as its filling.
    bool edited(const Held &held, const QWidget *sent = nullptr) const;
    // The panel's filling with what part of it (a field, or the panel) shows now taken in.
    QStringList fillingWith(const Held &held, const QWidget *part) const;
    bool mayLetGo(bool withRecord, const QWidget *sent);
    // The user let the entry's typing go: its fields (but what is sent) show its filling again,
    // then (end) the entry ends.
    void letGo(Held &held, bool end, const QList<const QWidget *> &sent = {});
    void filled(Held &held);
    void watch(const QWidget *panel);
    void changed(const QWidget *panel, const QObject *field);
    Filling refuse(const QWidget *panel);
    void endRefusal();
    void highlight(bool refused);
    QStringList astray() const;
    QStringList unfollowed() const;
    void reportUnfollowed();

    // A follower, let go with its list.
    struct Followed
    {
        QPointer<QAbstractItemView> list;
        std::function<QString()> shown;
        std::function<QString(const QModelIndex &row)> row;
        std::function<bool()> keep;
        // The row kept while a new record is entered.
        QPersistentModelIndex kept;
        bool keeping = false;
    };

    Ask ask;
    QList<Held> held;
    QList<Followed> followers;
    // Fills of any panel under way: the highlight is set when the outermost ends.
    int fillsUnderway = 0;
    int highlighting = 0;
    // The user's 否 in the act under way, and the event loop level it was given at.
    bool refusedAct = false;
    int refusedLevel = 0;
    // Ends the refusal once the user's act is over; outside an act, at the next input or back in its loop.
    class ActEnd;
    std::unique_ptr<ActEnd> actEnd;
    // Dies with the owner: a field's change handler outliving it does nothing.
    std::shared_ptr<int> life = std::make_shared<int>(0);
    // The lists said to name no record, and those the tests were told follow nothing.
    QList<QPointer<QAbstractItemView>> namingNone;
    QStringList toldUnfollowed;
    // A followed list was read again: its highlight is set once control is back in the loop.
    bool highlightQueued = false;
};
