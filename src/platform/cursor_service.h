#pragma once
// The mouse cursor: standard shapes, the program's own named cursors, the
// wait cursor and hiding.

#include <string>

namespace fg {

enum class StandardCursor { Arrow, Cross, IBeam, Wait, SizeAll, PointingHand, Forbidden };

class CursorService {
public:
    virtual ~CursorService() = default;
    virtual void cursor_set_standard(StandardCursor shape) = 0;
    // A cursor of the program's resources ("PENCILCUR", "CAMERACUR" ...).
    // Returns false, leaving the cursor as it was, for an unknown name.
    virtual bool cursor_set_named(const std::string& name) = 0;
    virtual void cursor_show(bool visible) = 0;
    // The wait cursor stacks: it shows while at least one request is open.
    virtual void cursor_wait_begin() = 0;
    virtual void cursor_wait_end() = 0;
};

// Shows the wait cursor for the lifetime of the guard, however the scope is left.
class WaitCursor {
public:
    explicit WaitCursor(CursorService& cursors) : cursors_(cursors) { cursors_.cursor_wait_begin(); }
    ~WaitCursor() { cursors_.cursor_wait_end(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    CursorService& cursors_;
};

}  // namespace fg
