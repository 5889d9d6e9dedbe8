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
    return w.lost && w.usersAct && w.letGoShows ? &w : nullptr;
}

} // namespace TypingWatch
