#pragma once
// Control numbers of the recording dialogs (recording_dialogs.cpp).

namespace fg {

// NEWRECRD
inline constexpr int kNewRecordingName = 101;
inline constexpr int kNewRecordingText = 102;
inline constexpr int kNewRecordingNameLength = 4;

// EDITRECORDING: the buttons end the dialog with their own number (103
// with 107 when Shift was pressed); the scroll bar with 101.
inline constexpr int kEditScroll = 101;
inline constexpr int kEditPlay = 102;
inline constexpr int kEditLeave = 103;
inline constexpr int kEditDelete = 104;
inline constexpr int kEditPlace = 105;
inline constexpr int kEditGo = 106;
inline constexpr int kEditLeaveBefore = 107;
inline constexpr int kEditTime = 109;
inline constexpr int kEditShare = 110;

// DISPLAYFRAMETIME
inline constexpr int kFrameTimeEdit = 101;

}  // namespace fg
