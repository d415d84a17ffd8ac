#pragma once
// The Animation menu's recording commands, palette button 103 and the
// recording editor: capturing the drawing area as frames, browsing,
// deleting, timing and playing them over the drawing area, saving, and
// sharing a recording as an animated GIF or PNG pictures (an addition).
//
// A walk with Record on calls recording_new before it starts,
// recording_capture after every step and recording_save at the end; it
// records nothing when no recording is open after recording_new (the user
// cancelled the name).

#include <filesystem>

#include "app/app_context.h"

namespace fg {

// 4112: asks for the four letters of a new recording (NEWRECRD) after
// closing the open one; on a name in use it beeps and asks again.
void recording_new(AppContext& app);
// 4113: a recording chosen in the file dialog, then the editor.
void recording_load(AppContext& app);
// 4114: the editor (EDITRECORDING) over the drawing area; the drawing is
// put back when it closes.
void recording_edit(AppContext& app);
// 4115: renumbers and keeps the frames and closes the recording. False
// (with a message) when nothing was saved; every frame is then still there.
bool recording_save(AppContext& app);
// 4116: the recording under a new name; the old one as last saved.
void recording_save_as(AppContext& app);

// Offers to save an open recording with frames and closes it; false when
// the user cancels (or a save failed), with the recording still open.
bool recording_close(AppContext& app);
// Drops the frames captured since the load and closes.
void recording_discard(AppContext& app);
// Adds the drawing area as it is on screen as a frame (overlays left
// out). False when no recording is open or the frame could not be written.
bool recording_capture(AppContext& app);

// Whether a recording is open, kept with the Edit, Save and Save As items.
void recording_set_open(AppContext& app, bool on);

// The editor's parts, for tests and the walk.
void recording_goto(AppContext& app, int k);
void recording_show_frame(AppContext& app, int k);
void recording_delete_frame(AppContext& app);
// Plays from the frame after the one shown, round and round, until Escape
// or the right button; the space bar pauses and goes on.
void recording_play(AppContext& app);
// The editor's Share button: the frames as an animated GIF or PNG files.
void recording_share(AppContext& app);

// The drawing area (the views' part of the main window) in client pixels,
// its picture as the screen shows it, and a picture drawn back over it.
ScreenRect drawing_area(const AppContext& app);
FramePicture drawing_area_picture(AppContext& app);
void drawing_area_show(AppContext& app, const Bitmap& picture);

}  // namespace fg
