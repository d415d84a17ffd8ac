#pragma once
// Polling the keyboard and mouse from inside long loops (walking, playback,
// slow renderings, exports), which run on the user-interface thread.

namespace fg {

class Dialog;

// The arrow keys that steer a walking figure.
enum class TurnKey { None, Left, Right };

class InputPoll {
public:
    virtual ~InputPoll() = default;
    // True while Escape or the right mouse button is held, or when either was
    // pressed since the last interrupt_reset: a quick tap between two polls
    // is not lost.
    virtual bool interrupt_requested() = 0;
    virtual void interrupt_reset() = 0;
    // The left or right arrow key held, or pressed since the last ask (the
    // ask forgets the press); Left when both.
    virtual TurnKey turn_key_requested() = 0;
    // Lets the window system repaint and move windows while swallowing the
    // user's input, so no command can start while the loop runs.
    virtual void process_pending_events() = 0;
    // Lets the user's input reach this window during polls rather than be
    // swallowed: the cancel window of a print job. None: all swallowed again.
    virtual void poll_pass_window(Dialog* window) = 0;
    // Throws away every keystroke still waiting to be handled (presses,
    // releases, characters) in every window, so that a key pressed during a
    // long operation cannot answer the message box shown at its end.
    virtual void discard_key_messages() = 0;
    // The space bar, the pause key of playback: true while it is held or
    // when it was pressed since the last pause_reset.
    virtual bool pause_requested() { return false; }
    virtual void pause_reset() {}
    // The Shift key: true while it is held or when it was pressed since the
    // last shift_reset (the recording editor inserts before the shown frame).
    virtual bool shift_pressed() { return false; }
    virtual void shift_reset() {}
};

}  // namespace fg
