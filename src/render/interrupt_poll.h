#pragma once
// Polling the interrupt keys (Escape, the right mouse button) from a long
// paint now and then: a poll may run the window system's pending events,
// far too slow to do for every edge or row.

#include <functional>

namespace fg {

struct InterruptPoll {
    std::function<bool()> requested;  // none: never interrupted
    int countdown = 0;
    // True when the keys ask to stop; asks them on the first call and then
    // on every `every`-th.
    bool check(int every) {
        if (!requested) return false;
        if (--countdown > 0) return false;
        countdown = every;
        return requested();
    }
};

}  // namespace fg
