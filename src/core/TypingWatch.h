#pragma once
// What the user typed into a page's entry is the user's until the user lets it go. The tests watch
// the entries' owner (ShownEntries) through this: a value the user typed that the program writes
// over without the page's question answered, a command that reads the shown record again over
// typing it did not ask about, or an entry let go that still shows the typing, fails the test it
// happens in.

#include <QString>
#include <functional>

class QObject;

namespace TypingWatch {

struct Watch
{
    // Whether the change of the field, inside the entry's panel, is the user's own act now.
    std::function<bool(const QObject *field, const QObject *panel)> usersAct;
    // Typed work went without the question: what and where.
    std::function<void(const QString &what)> lost;
    // An entry the user let go shows other than what it was filled with: what and where.
    std::function<void(const QString &what)> letGoShows;
};

// Returns the watch it replaces; an empty one watches nothing (the program's own case).
Watch Set(Watch watch);
// The watch in force, or null.
const Watch *Now();

// A list or tree of a page with entries that neither follows the record the page shows nor says it
// names none: its highlight can name another record than the one a command acts on. The tests set
// the handler; an empty one looks at nothing.
void SetUnfollowedHandler(std::function<void(const QString &list)> handler);
const std::function<void(const QString &list)> *UnfollowedHandler();

} // namespace TypingWatch
