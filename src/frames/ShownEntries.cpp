#include "ShownEntries.h"

#include "EntryValues.h"
#include "Interface_Function.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "TextUtil.h"
#include "TypingWatch.h"
#include "UserActs.h"
#include "UserInput.h"
#include "WorkForm.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QThread>

#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace {

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// Every page's entries, for the tests' look at the highlights and the writes' gate.
QList<ShownEntries *> &allEntries()
{
    static QList<ShownEntries *> all;
    return all;
}

// Counts the user's input as the windows take it: what a command read again let through goes
// with its act's writes, and with no later act's.
class InputCount final : public QObject
{
public:
    static quint64 Now()
    {
        static InputCount *count = nullptr;
        if (!count && QCoreApplication::instance()) {
            count = new InputCount(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(count);
        }
        return count ? count->inputs : 0;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (UserInput::IsInput(event))
            ++inputs;
        return false;
    }

private:
    using QObject::QObject;
    quint64 inputs = 0;
};

} // namespace

// The user's 否 holds until the act it was given in is over (UserActs.h): the act's handlers have
// returned and what it queued has run, whatever calls, waits and questions came meanwhile. A 否
// given outside a user's act (a timer's or a device's handler, a test's direct call) holds until
// the event loop it was given in (or one below it) runs again, or takes the user's next input.
class ShownEntries::ActEnd final : public QObject
{
public:
    explicit ActEnd(ShownEntries &owner)
        : owner(owner)
    {}
    ~ActEnd() override { Stop(); }

    void Begin()
    {
        if (UserInput::ActNow() != 0) {
            actOver = std::make_unique<UserInput::ActOver>([this] { owner.endRefusal(); });
            return;
        }
        QCoreApplication *app = QCoreApplication::instance();
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        if (!app || !dispatcher || watching)
            return;
        app->installEventFilter(this);
        awake = connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { endIfBack(); });
        idle = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { endIfBack(); });
        watching = true;
    }

    void Stop()
    {
        actOver.reset();
        if (!watching)
            return;
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        disconnect(awake);
        disconnect(idle);
        watching = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (UserInput::IsInput(event))
            endIfBack();
        return false;
    }

private:
    void endIfBack()
    {
        if (owner.refusedAct && loopLevel() <= owner.refusedLevel)
            owner.endRefusal();
    }

    ShownEntries &owner;
    std::unique_ptr<UserInput::ActOver> actOver;
    bool watching = false;
    QMetaObject::Connection awake, idle;
};

ShownEntries::ShownEntries(Ask ask)
    : ask(std::move(ask))
{
    allEntries().append(this);
    TInterfaceFunc::SetWriteGate(&ShownEntries::writesMayGo);
}

ShownEntries::~ShownEntries()
{
    allEntries().removeAll(this);
}

std::function<QString(const QModelIndex &)> ShownEntries::ItemKey(const QString &name)
{
    return [name](const QModelIndex &row) { return ItemValue(row, name); };
}

QString RecordName(const QLineEdit *name, const QString &what)
{
    const QString text = name ? TrimText(name->text()) : QString();
    return text.isEmpty() ? QString() : text + what;
}

void ShownEntries::Hold(Entry entry)
{
    QWidget *panel = entry.panel;
    held.append({std::move(entry), panel, panel ? EntryValues(panel) : QStringList(), 0, {}});
    if (panel && TypingWatch::Now())
        watch(panel);
}

ShownEntries::Held *ShownEntries::find(const QWidget *panel)
{
    for (Held &h : held)
        if (h.entry.panel == panel)
            return &h;
    return nullptr;
}

const ShownEntries::Held *ShownEntries::find(const QWidget *panel) const
{
    for (const Held &h : held)
        if (h.entry.panel == panel)
            return &h;
    return nullptr;
}

void ShownEntries::filled(Held &h)
{
    h.typed.clear();
    if (h.panel)
        h.filling = EntryValues(h.panel);
}

ShownEntries::Filling::Filling(ShownEntries *owner, const QWidget *panel)
    : owner(owner)
    , panel(panel)
{
    if (!owner)
        return;
    ++owner->fillsUnderway;
    if (Held *h = owner->find(panel))
        ++h->fills;
}

ShownEntries::Filling::Filling(Filling &&other) noexcept
    : owner(std::exchange(other.owner, nullptr))
    , panel(other.panel)
{}

ShownEntries::Filling::~Filling()
{
    if (!owner)
        return;
    Held *h = owner->find(panel);
    if (h && --h->fills == 0)
        owner->filled(*h);
    // The outermost fill over: the lists highlight what the page shows now.
    if (--owner->fillsUnderway == 0)
        owner->highlight(false);
}

ShownEntries::Filling ShownEntries::Fill(const QWidget *panel, Reading reading)
{
    Held *h = find(panel);
    Q_ASSERT(h);
    if (!h || h->fills > 0 || !h->panel)
        return Filling(this, panel);
    // The user kept what the page shows in this act already: the act's rest replaces nothing.
    if (refusedAct)
        return refuse(panel);
    const TypingWatch::Watch *w = TypingWatch::Now();
    if (edited(*h)) {
        if (w && reading == Reading::Again)
            w->lost(QStringLiteral("a command sent with typing in %1 unasked, then read the record again")
                        .arg(panel->objectName()));
        const bool isNew = h->entry.isNew && h->entry.isNew();
        if (ask(isNew ? UnsavedNewRecordQuestion : UnsavedChangesQuestion) != 6)
            return refuse(panel);
        // Let go: the panel shows its filling again (a fill that writes only some fields leaves
        // no typing in the rest), and nothing within the fill asks for it again.
        letGo(*h, false);
        filled(*h);
    } else if (w && !h->typed.isEmpty() && EntryValues(h->panel) != h->filling) {
        // Typing the entry does not count (closed by the program's state) would go unasked.
        w->lost(QStringLiteral("%1 filled over typing it did not count as edited").arg(panel->objectName()));
    }
    return Filling(this, panel);
}

namespace {
// The field is the part given or lies inside it.
bool Within(const QObject *field, const QWidget *part)
{
    for (const QObject *o = field; o; o = o->parent())
        if (o == part)
            return true;
    return false;
}
} // namespace

QStringList ShownEntries::fillingWith(const Held &h, const QWidget *part) const
{
    return fillingWith(h, QList<const QWidget *>{part});
}

QStringList ShownEntries::fillingWith(const Held &h, const QList<const QWidget *> &parts) const
{
    if (!h.panel)
        return h.filling;
    QStringList filling = h.filling;
    const QList<const QObject *> fields = EntryFields(h.panel);
    for (const QWidget *part : parts) {
        if (!part)
            continue;
        if (part == h.panel)
            return EntryValues(h.panel);
        // A panel whose fields changed since its filling has no place to put the part's values: it
        // keeps counting as changed.
        if (fields.size() != filling.size())
            return filling;
        for (int i = 0; i < fields.size(); ++i)
            if (Within(fields[i], part))
                filling[i] = EntryValue(fields[i]);
    }
    return filling;
}

void ShownEntries::Saved(const QWidget *panelOrField)
{
    for (Held &h : held) {
        if (!h.panel || !Within(panelOrField, h.panel))
            continue;
        if (panelOrField == h.panel) {
            filled(h);
            continue;
        }
        // Only what went: the rest of the panel keeps what the user typed into it.
        h.filling = fillingWith(h, panelOrField);
        for (const QObject *field : EntryFields(h.panel))
            if (Within(field, panelOrField))
                h.typed.remove(field);
    }
}

bool ShownEntries::Differs(const QWidget *panel) const
{
    const Held *h = find(panel);
    return h && h->panel && EntryValues(h->panel) != h->filling;
}

bool ShownEntries::edited(const Held &h, const QWidget *sent) const
{
    return edited(h, QList<const QWidget *>{sent});
}

bool ShownEntries::edited(const Held &h, const QList<const QWidget *> &sent) const
{
    if (h.entry.panel && !h.panel)
        return false;
    if (h.entry.open && !h.entry.open())
        return false;
    // The whole panel goes: what it shows and every change besides.
    for (const QWidget *part : sent)
        if (part && h.panel && Within(h.panel, part))
            return false;
    return (h.panel && EntryValues(h.panel) != fillingWith(h, sent)) || (h.entry.alsoChanged && h.entry.alsoChanged());
}

bool ShownEntries::Edited(const QWidget *panel) const
{
    const Held *h = find(panel);
    return h && edited(*h);
}

QString ShownEntries::RecordShown() const
{
    // The entry at work names it; else the record in view; else any panel in view.
    const std::function<bool(const Held &)> passes[] = {
        [](const Held &h) { return !h.entry.open || h.entry.open(); },
        [](const Held &h) { return h.entry.record; },
        [](const Held &) { return true; },
    };
    for (const auto &pass : passes)
        for (auto h = held.crbegin(); h != held.crend(); ++h) {
            if (!h->panel || !h->panel->isVisible() || !h->entry.shows || !pass(*h))
                continue;
            if (const QString named = h->entry.shows(); !named.isEmpty())
                return named;
        }
    return QString();
}

bool ShownEntries::Edited(bool withRecord) const
{
    for (const Held &h : held)
        if ((withRecord || !h.entry.record) && edited(h))
            return true;
    return false;
}

bool ShownEntries::MayReplace(bool withRecord)
{
    return mayLetGo(withRecord, nullptr);
}

bool ShownEntries::MayReadAgain(const QWidget *sent)
{
    if (!mayLetGo(true, sent))
        return false;
    // What the command sends goes with the writes it makes now: that typing asks nothing again.
    readAgainSent = sent;
    readAgainInput = InputCount::Now();
    return true;
}

bool ShownEntries::mayLetGo(bool withRecord, const QWidget *sent)
{
    return mayLetGo(withRecord, QList<const QWidget *>{sent});
}

bool ShownEntries::mayLetGo(bool withRecord, const QList<const QWidget *> &sent)
{
    if (refusedAct) {
        highlight(true);
        return false;
    }
    QList<int> gone;
    bool anyNew = false;
    for (int i = 0; i < held.size(); ++i) {
        const Held &h = held[i];
        if ((withRecord || !h.entry.record) && edited(h, sent)) {
            gone << i;
            anyNew = anyNew || (h.entry.isNew && h.entry.isNew());
        }
    }
    if (gone.isEmpty())
        return true;
    if (ask(anyNew ? UnsavedNewRecordQuestion : UnsavedChangesQuestion) != 6) {
        refuse(nullptr);
        return false;
    }
    for (const int i : gone) {
        // Let go: the panel shows its filling again and ends, writing into the panel as a fill
        // does; what it shows afterwards is its filling.
        const Filling fill(this, held[i].entry.panel);
        letGo(held[i], true, sent);
    }
    return true;
}

// ==== what the writes carry =====================================================================

ShownEntries::Carrying::Carrying(ShownEntries *owner, const QWidget *part)
    : owner(owner)
    , part(part)
{
    owner->carried.append(part);
}

ShownEntries::Carrying::Carrying(Carrying &&other) noexcept
    : owner(std::exchange(other.owner, nullptr))
    , part(other.part)
{}

ShownEntries::Carrying::~Carrying()
{
    if (owner)
        owner->carried.removeOne(part);
}

ShownEntries::Carrying ShownEntries::Carries(const QWidget *panelOrField)
{
    return Carrying(this, panelOrField);
}

QList<const QWidget *> ShownEntries::carriedParts() const
{
    QList<const QWidget *> parts = carried;
    if (readAgainSent && readAgainInput == InputCount::Now())
        parts << readAgainSent;
    return parts;
}

bool ShownEntries::inView() const
{
    for (const Held &h : held)
        if (h.panel && h.panel->isVisible())
            return true;
    return false;
}

bool ShownEntries::maySend()
{
    QList<const QWidget *> parts = carriedParts();
    // A panel out of view (another page's, a mode's the page shows over it) is no write's business.
    for (const Held &h : std::as_const(held))
        if (h.panel && !h.panel->isVisible())
            parts << h.panel;
    for (const Held &h : std::as_const(held))
        if (edited(h, parts))
            return mayLetGo(true, parts);
    return true;
}

bool ShownEntries::writesMayGo()
{
    // The program's own calls (a timer's, a device's) are no act of the user's.
    if (UserInput::ProgramsOwnNow())
        return true;
    // A copy: the question may take a page down.
    const QList<ShownEntries *> all = allEntries();
    for (ShownEntries *entries : all)
        if (allEntries().contains(entries) && entries->inView() && !entries->maySend())
            return false;
    return true;
}

// ==== the user's 否 and the highlights ===========================================================

ShownEntries::Filling ShownEntries::refuse(const QWidget *panel)
{
    if (!refusedAct) {
        refusedAct = true;
        refusedLevel = loopLevel();
        if (!actEnd)
            actEnd = std::make_unique<ActEnd>(*this);
        actEnd->Begin();
    }
    // What the user kept is what the lists name.
    stopChoices();
    highlight(true);
    return Filling(nullptr, panel);
}

void ShownEntries::endRefusal()
{
    refusedAct = false;
    if (actEnd)
        actEnd->Stop();
}

void ShownEntries::Follow(Follower follower)
{
    Q_ASSERT(follower.list && follower.shown && follower.row);
    QAbstractItemView *list = follower.list;
    followers.append(
        {follower.list, std::move(follower.shown), std::move(follower.row), std::move(follower.keep), {}, false});
    // A list read again, or a row gone, highlights the record shown once the reading is over,
    // whoever read it: no reader sets the row by hand.
    QAbstractItemModel *model = list ? list->model() : nullptr;
    if (!model)
        return;
    const std::weak_ptr<int> alive = life;
    const auto again = [this, alive, list] {
        if (alive.expired() || highlightQueued)
            return;
        highlightQueued = true;
        QMetaObject::invokeMethod(
            list,
            [this, alive] {
                if (alive.expired())
                    return;
                highlightQueued = false;
                if (fillsUnderway == 0)
                    highlight(false);
            },
            Qt::QueuedConnection);
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, list, again);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, again);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, again);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, list, again);
}

void ShownEntries::HighlightShown()
{
    highlight(false);
}

void ShownEntries::KeepShown()
{
    stopChoices();
    highlight(true);
}

void ShownEntries::stopChoices()
{
    // The row chosen may be the one shown already (its button pressed): refused all the same, it
    // opens nothing, neither the button's menu nor a double click's command. Before the highlight
    // goes back, which refuses a row the user moved to as the row it leaves.
    for (const Followed &f : std::as_const(followers))
        if (f.list && !(f.keep && f.keep()))
            if (auto *look = qobject_cast<ListItemDelegate *>(f.list->itemDelegate()))
                look->RefuseRow(f.list->currentIndex());
}

namespace {

// The row standing for the key, the current row first (a long list is searched only when the
// highlight has to move); a tree's nodes at every depth.
QModelIndex RowOf(const QAbstractItemView *list, const std::function<QString(const QModelIndex &)> &rowKey,
                  const QString &key)
{
    if (key.isEmpty() || !list->model())
        return QModelIndex();
    const QModelIndex current = list->currentIndex();
    if (current.isValid() && rowKey(current.siblingAtColumn(0)) == key)
        return current.siblingAtColumn(0);
    const QAbstractItemModel *model = list->model();
    QList<QModelIndex> parents{list->rootIndex()};
    while (!parents.isEmpty()) {
        const QModelIndex parent = parents.takeFirst();
        const int rows = model->rowCount(parent);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (rowKey(index) == key)
                return index;
            if (model->hasChildren(index))
                parents.append(index);
        }
    }
    return QModelIndex();
}

// Whether the list highlights exactly the row given (none: nothing highlighted).
bool Highlights(const QAbstractItemView *list, const QModelIndex &row)
{
    if (list->currentIndex().siblingAtColumn(0) != row)
        return false;
    const QItemSelectionModel *selection = list->selectionModel();
    if (!selection || list->selectionMode() == QAbstractItemView::NoSelection)
        return true;
    const QModelIndexList selected = selection->selectedIndexes();
    if (!row.isValid())
        return selected.isEmpty();
    if (selected.isEmpty())
        return false;
    for (const QModelIndex &index : selected)
        if (index.siblingAtColumn(0) != row)
            return false;
    return true;
}

} // namespace

void ShownEntries::highlight(bool refused)
{
    ++highlighting;
    for (Followed &f : followers) {
        QAbstractItemView *list = f.list;
        if (!list)
            continue;
        auto *look = qobject_cast<ListItemDelegate *>(list->itemDelegate());
        const bool keeping = f.keep && f.keep();
        if (keeping && !f.keeping)
            f.kept = list->currentIndex();
        f.keeping = keeping;
        if (keeping) {
            if (!refused || Highlights(list, f.kept))
                continue;
            if (look)
                look->RefuseRow(f.kept);
            else
                list->setCurrentIndex(f.kept);
            continue;
        }
        const QModelIndex row = RowOf(list, f.row, f.shown());
        if (Highlights(list, row))
            continue;
        // A row the user chose and the page refused: the list's look keeps the choice from opening
        // its menu.
        if (refused && look) {
            look->RefuseRow(row);
            continue;
        }
        list->setCurrentIndex(row);
        if (!row.isValid() && list->selectionModel())
            list->selectionModel()->clearSelection();
    }
    --highlighting;
    reportUnfollowed();
}

QStringList ShownEntries::astray() const
{
    QStringList names;
    for (const Followed &f : followers)
        if (f.list && f.list->isVisible() && !(f.keep && f.keep()) &&
            !Highlights(f.list, RowOf(f.list, f.row, f.shown())))
            names << f.list->objectName();
    return names;
}

QStringList ShownEntries::HighlightsAstray()
{
    QStringList names;
    for (const ShownEntries *entries : std::as_const(allEntries()))
        names << entries->astray();
    return names;
}

void ShownEntries::NamesNoRecord(QAbstractItemView *list)
{
    Q_ASSERT(list);
    namingNone.append(list);
}

QString ShownEntries::RowPath(const QModelIndex &row)
{
    QStringList path;
    for (QModelIndex at = row; at.isValid(); at = at.parent())
        path.prepend(QString::number(at.row()));
    return path.join(u'/');
}

namespace {

// A list the page shows as its own: not a header, the drop-down of a box, a calendar's days or a
// popup.
bool PagesOwnList(const QAbstractItemView *list, const TWorkForm *form)
{
    if (qobject_cast<const QHeaderView *>(list))
        return false;
    for (const QWidget *w = list; w && w != form && w != form->LayoutForm; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
            qobject_cast<const QCalendarWidget *>(w))
            return false;
    }
    return true;
}

} // namespace

QStringList ShownEntries::unfollowed() const
{
    QList<const TWorkForm *> forms;
    for (const Held &h : held)
        if (const TWorkForm *form = TWorkForm::FormOf(h.panel); form && !forms.contains(form))
            forms << form;
    QStringList names;
    for (const TWorkForm *form : std::as_const(forms))
        for (QAbstractItemView *list : form->findChildren<QAbstractItemView *>()) {
            const auto same = [list](const auto &other) { return other == list; };
            if (PagesOwnList(list, form) &&
                std::none_of(followers.cbegin(), followers.cend(),
                             [list](const Followed &f) { return f.list == list; }) &&
                std::none_of(namingNone.cbegin(), namingNone.cend(), same))
                names << list->objectName() + u'(' + QString::fromLatin1(list->metaObject()->className()) + u' ' +
                             (list->parent() ? list->parent()->objectName() : QString()) + u')';
        }
    return names;
}

QStringList ShownEntries::ListsUnfollowed()
{
    QStringList names;
    for (const ShownEntries *entries : std::as_const(allEntries()))
        names << entries->unfollowed();
    return names;
}

void ShownEntries::reportUnfollowed()
{
    const auto *tell = TypingWatch::UnfollowedHandler();
    if (!tell)
        return;
    for (const QString &name : unfollowed())
        if (!toldUnfollowed.contains(name)) {
            toldUnfollowed << name;
            (*tell)(name);
        }
}

// ==== the tests' watch ==========================================================================

void ShownEntries::watch(const QWidget *panel)
{
    const std::weak_ptr<int> alive = life;
    auto onChange = [this, alive, panel](const QObject *field) {
        return [this, alive, panel, field] {
            if (!alive.expired())
                changed(panel, field);
        };
    };
    for (QLineEdit *edit : panel->findChildren<QLineEdit *>())
        QObject::connect(edit, &QLineEdit::textChanged, edit, onChange(edit));
    for (QComboBox *combo : panel->findChildren<QComboBox *>()) {
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, onChange(combo));
        QObject::connect(combo, &QComboBox::editTextChanged, combo, onChange(combo));
    }
    for (QCheckBox *box : panel->findChildren<QCheckBox *>())
        QObject::connect(box, &QCheckBox::stateChanged, box, onChange(box));
    for (QPlainTextEdit *memo : panel->findChildren<QPlainTextEdit *>())
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, onChange(memo));
}

namespace {
// What a field shows, as the user reads it.
QString Shown(const QObject *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    if (const auto *box = qobject_cast<const QCheckBox *>(field))
        return QString::number(box->checkState());
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(field))
        return memo->toPlainText();
    return QString();
}
} // namespace

void ShownEntries::changed(const QWidget *panel, const QObject *field)
{
    Held *h = find(panel);
    const TypingWatch::Watch *w = TypingWatch::Now();
    if (!h || !w || h->fills > 0)
        return;
    if (w->usersAct(field, panel)) {
        h->typed.insert(field, Shown(field));
        return;
    }
    // A write that leaves the typed text as it shows (a combo's item matched to it) loses nothing.
    const auto typed = h->typed.constFind(field);
    if (typed == h->typed.constEnd() || *typed == Shown(field))
        return;
    h->typed.remove(field);
    w->lost(QStringLiteral("%1's typing in %2 (%3 in %4) written over without the question")
                .arg(panel->objectName(), field->objectName(), QString::fromLatin1(field->metaObject()->className()),
                     field->parent() ? field->parent()->objectName() : QString()));
}

// ==== letting go =================================================================================

void ShownEntries::letGo(Held &h, bool end, const QList<const QWidget *> &sent)
{
    const QHash<const QObject *, QString> typed = std::exchange(h.typed, {});
    // Every field shows what the panel was filled with (the record as read, a new record's blank),
    // whatever the page's end does besides; what a command sends of it stays as the user set it.
    const QStringList filling = fillingWith(h, sent);
    QList<const QObject *> fields = h.panel ? EntryFields(h.panel) : QList<const QObject *>();
    const bool restorable = fields.size() == filling.size();
    if (restorable)
        for (int i = 0; i < fields.size(); ++i)
            SetEntryValue(fields[i], filling[i]);
    const TypingWatch::Watch *w = TypingWatch::Now();
    if (w && h.panel && EntryValues(h.panel) != filling)
        w->letGoShows(QStringLiteral("%1 let go cannot show its filling again").arg(h.panel->objectName()));
    if (end && h.entry.end)
        h.entry.end();
    if (!w || !h.panel)
        return;
    // The end may empty the panel or lock it; it never shows the typing let go again.
    fields = EntryFields(h.panel);
    for (auto t = typed.cbegin(); t != typed.cend(); ++t) {
        const qsizetype at = fields.indexOf(t.key());
        if (at < 0 || Shown(t.key()) != t.value() || (restorable && EntryValue(t.key()) == filling.value(at)))
            continue;
        w->letGoShows(
            QStringLiteral("%1 let go still shows the typing in %2").arg(h.panel->objectName(), t.key()->objectName()));
    }
}
