#pragma once
// Mouse and keyboard input as the program's window procedures see it: the
// Qt side translates its events into these, tests build them directly.
//
// Key codes are the Windows virtual-key codes the program's behaviour is
// described with ("VK_ESCAPE", "VK_F3", letters and digits as their ASCII
// capitals), so handlers read as described.

#include <cstdint>

#include "platform/types.h"

namespace fg {

enum class MouseButton { None, Left, Right, Middle };

// Bits of the buttons held (MouseEvent::buttons).
inline constexpr unsigned kMouseLeftHeld = 1u;
inline constexpr unsigned kMouseRightHeld = 2u;
inline constexpr unsigned kMouseMiddleHeld = 4u;

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

enum class MouseAction { Down, Up, Move, DoubleClick };

struct MouseEvent {
    MouseAction action = MouseAction::Move;
    ScreenPoint point;                       // in the surface's pixels
    MouseButton button = MouseButton::None;  // the button pressed or released (None for moves)
    unsigned buttons = 0;                    // kMouse*Held bits held after the event
    KeyModifiers modifiers;
};

// One turn of the mouse wheel, over the surface.
struct WheelEvent {
    ScreenPoint point;  // in the surface's pixels
    int notches = 0;    // away from the user positive; a notch is 15 degrees (120 eighths of a degree)
    KeyModifiers modifiers;
};

struct KeyEvent {
    int key = 0;  // a virtual-key code below
    KeyModifiers modifiers;
    bool auto_repeat = false;
};

// Virtual-key codes (the Win32 values).
inline constexpr int kKeyBack = 0x08;
inline constexpr int kKeyTab = 0x09;
inline constexpr int kKeyReturn = 0x0D;
inline constexpr int kKeyShift = 0x10;
inline constexpr int kKeyControl = 0x11;
inline constexpr int kKeyMenu = 0x12;  // Alt
inline constexpr int kKeyPause = 0x13;
inline constexpr int kKeyEscape = 0x1B;
inline constexpr int kKeySpace = 0x20;
inline constexpr int kKeyPrior = 0x21;  // Page Up
inline constexpr int kKeyNext = 0x22;   // Page Down
inline constexpr int kKeyEnd = 0x23;
inline constexpr int kKeyHome = 0x24;
inline constexpr int kKeyLeft = 0x25;
inline constexpr int kKeyUp = 0x26;
inline constexpr int kKeyRight = 0x27;
inline constexpr int kKeyDown = 0x28;
inline constexpr int kKeyInsert = 0x2D;
inline constexpr int kKeyDelete = 0x2E;
// '0'-'9' are 0x30-0x39 and 'A'-'Z' are 0x41-0x5A.
inline constexpr int kKeyNumpad0 = 0x60;  // to 0x69
inline constexpr int kKeyMultiply = 0x6A;
inline constexpr int kKeyAdd = 0x6B;
inline constexpr int kKeySubtract = 0x6D;
inline constexpr int kKeyDecimal = 0x6E;
inline constexpr int kKeyDivide = 0x6F;
inline constexpr int kKeyF1 = 0x70;  // F1-F12 are 0x70-0x7B
inline constexpr int kKeyF12 = 0x7B;

}  // namespace fg
