#pragma once
// Repeating timers identified by number, as the autosave countdown uses.

#include <functional>

namespace fg {

class TimerService {
public:
    virtual ~TimerService() = default;
    // Starts (or restarts) timer id, calling fn every interval_ms on the
    // user-interface thread.
    virtual void timer_start(int id, int interval_ms, std::function<void()> fn) = 0;
    virtual void timer_stop(int id) = 0;
    virtual bool timer_running(int id) const = 0;
};

}  // namespace fg
