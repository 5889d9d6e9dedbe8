#include "ShownEntries.h"

#include "EntryValues.h"

#include <utility>

ShownEntries::ShownEntries(Ask ask)
    : ask(std::move(ask))
{}

void ShownEntries::Hold(Entry entry)
{
    QWidget *panel = entry.panel;
    held.append({std::move(entry), panel, panel ? EntryValues(panel) : QStringList()});
}

const ShownEntries::Held *ShownEntries::find(const QWidget *panel) const
{
    for (const Held &h : held)
        if (h.entry.panel == panel)
            return &h;
    return nullptr;
}

void ShownEntries::Filled(const QWidget *panel)
{
    for (Held &h : held)
        if (h.entry.panel == panel && h.panel)
            h.filling = EntryValues(h.panel);
}

bool ShownEntries::Differs(const QWidget *panel) const
{
    const Held *h = find(panel);
    return h && h->panel && EntryValues(h->panel) != h->filling;
}

bool ShownEntries::edited(const Held &h) const
{
    if (h.entry.panel && !h.panel)
        return false;
    const bool open = h.entry.open ? h.entry.open() : h.panel && h.panel->isEnabled();
    if (!open)
        return false;
    return (h.panel && EntryValues(h.panel) != h.filling) || (h.entry.alsoChanged && h.entry.alsoChanged());
}

bool ShownEntries::Edited(const QWidget *panel) const
{
    const Held *h = find(panel);
    return h && edited(*h);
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
    QList<int> gone;
    bool anyNew = false;
    for (int i = 0; i < held.size(); ++i) {
        const Held &h = held[i];
        if ((withRecord || !h.entry.record) && edited(h)) {
            gone << i;
            anyNew = anyNew || (h.entry.isNew && h.entry.isNew());
        }
    }
    if (gone.isEmpty())
        return true;
    if (ask(anyNew ? UnsavedNewRecordQuestion : UnsavedChangesQuestion) != 6)
        return false;
    for (const int i : gone) {
        // An end may fill the panel anew: what it shows afterwards is its filling.
        if (held[i].entry.end)
            held[i].entry.end();
        if (held[i].panel)
            held[i].filling = EntryValues(held[i].panel);
    }
    return true;
}
