/*
 * Holds two test hooks, the watch and the unfollowed-list handler, in function statics that start
 * empty; Now and UnfollowedHandler give null until they are set.
 */
#include "TypingWatch.h"

#include <utility>

namespace TypingWatch {

namespace {
Watch &current()
{
    static Watch watch;
    return watch;
}
} // namespace

Watch Set(Watch watch)
{
    std::swap(current(), watch);
    return watch;
}

const Watch *Now()
{
    const Watch &w = current();
    // All three callbacks must be set, so a caller can use any of them unchecked.
    return w.lost && w.usersAct && w.letGoShows ? &w : nullptr;
}

namespace {
std::function<void(const QString &)> &unfollowed()
{
    static std::function<void(const QString &)> handler;
    return handler;
}
} // namespace

void SetUnfollowedHandler(std::function<void(const QString &list)> handler)
{
    unfollowed() = std::move(handler);
}

const std::function<void(const QString &list)> *UnfollowedHandler()
{
    return unfollowed() ? &unfollowed() : nullptr;
}

} // namespace TypingWatch
