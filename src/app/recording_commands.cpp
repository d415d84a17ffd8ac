#include "app/recording_commands.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/axis_symbol.h"
#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/messages.h"
#include "app/transform_tool.h"
#include "motion/animated_gif.h"
#include "render/object_marks.h"
#include "resources/dialogs/recording_dialog_ids.h"
#include "resources/menus/generic_menu.h"
#include "view/view_layout.h"

namespace fg {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline constexpr const char* kMsgErrorReadingImage = "Error reading image";
inline constexpr const char* kMsgErrorWritingImage = "Error writing image";
inline constexpr const char* kQuestionCaption = "FigurantoPRO:";
inline constexpr const char* kFramePrefix = "Frame # ";
// The face colour of the parts of the drawing area no view covers.
inline constexpr Rgb kAreaFace = rgb_pack(192, 192, 192);
// How long playback sleeps between polls while a frame stays.
inline constexpr std::chrono::milliseconds kPlayPollStep{5};

const FileFilter kRecordingFilter{"Recording Files (*.rec)", {"*.rec"}};

void status_clear(AppContext& app) { status_set(app, ""); }

fs::path recording_directory(const AppContext& app) {
    if (!app.settings.drawing_dir.empty()) return app.settings.drawing_dir;
    if (!app.start_dir.empty()) return app.start_dir;
    return fs::current_path();
}

void error_box(AppContext& app, const std::string& text) { show_text(app, text, kErrorStyle); }

MessageAnswer question(AppContext& app, const char* text, MessageButtons buttons) {
    return show_text(app, text, MessageStyle{buttons, MessageIcon::Question, false}, kQuestionCaption);
}

// The overlays drawn in XOR or NOT-XOR over the head view: drawn once more
// they go, drawn again they come back.
void overlays_toggle(AppContext& app, bool erase) {
    View* head = views_head(app.views);
    if (!head) return;
    const bool axis = app.axis_shown && app.tool.current != kToolTransform;
    const bool marks = app.tool.transform_kind != kTransformWalk;
    if (erase) {
        if (axis) axis_symbol_draw(app, *head, false);
        if (marks) transform_paint(app, *head);
        if (marks) mark_selected(app.views, app.drawing);
    } else {
        if (marks) mark_selected(app.views, app.drawing);
        if (marks) transform_paint(app, *head);
        if (axis) axis_symbol_draw(app, *head, false);
    }
}

// NEWRECRD: exactly four letters, or Cancel.
struct NewRecordingHandler : DialogHandler {
    explicit NewRecordingHandler(AppContext& a) : app(a) {}
    AppContext& app;
    std::string name;

    void on_init(Dialog& d) override {
        d.set_text_limit(kNewRecordingName, kNewRecordingNameLength);
        d.set_text(kNewRecordingName, "");
    }
    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        if (id == kIdOk) {
            const std::string typed = d.text(kNewRecordingName);
            if (!recording_new_name_valid(typed)) {
                app.platform.messages.beep();
                return true;
            }
            name = typed;
            d.end(kIdOk);
            return true;
        }
        if (id == kIdCancel) {
            name.clear();
            d.end(kIdCancel);
            return true;
        }
        return false;
    }
};

// EDITRECORDING: the frame place on the scroll bar and in edit 105.
struct EditRecordingHandler : DialogHandler {
    explicit EditRecordingHandler(AppContext& a) : app(a) {}
    AppContext& app;
    int remembered = 0;

    int count() const { return recording_frame_count(app.recording); }
    void show_place(Dialog& d) {
        d.set_scroll_pos(kEditScroll, app.recording.position);
        d.set_text(kEditPlace, std::to_string(app.recording.position));
    }
    void on_init(Dialog& d) override {
        d.set_scroll_range(kEditScroll, 1, count());
        show_place(d);
        remembered = app.recording.position;
    }
    void on_scroll(Dialog& d, int id, ScrollAction action, int pos) override {
        if (id != kEditScroll) return;
        int& p = app.recording.position;
        const int n = count();
        switch (action) {
            case ScrollAction::LineUp: p = std::max(1, p - 1); break;
            case ScrollAction::LineDown: p = std::min(n, p + 1); break;
            case ScrollAction::PageUp: p = std::max(1, p - 2); break;
            case ScrollAction::PageDown: p = std::min(n, p + 2); break;
            case ScrollAction::Top: p = 1; break;
            case ScrollAction::Bottom: p = n; break;
            case ScrollAction::ThumbTrack:
            case ScrollAction::ThumbPosition: p = std::clamp(pos, 1, std::max(1, n)); break;
        }
        show_place(d);
        if (action != ScrollAction::ThumbTrack && p != remembered) d.end(kEditScroll);
    }
    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        switch (id) {
            case kEditGo: {
                const std::string text = d.text(kEditPlace);
                int typed = 0;
                std::from_chars(text.data(), text.data() + text.size(), typed);
                const int limited = std::clamp(typed, 1, std::max(1, count()));
                if (limited != typed) d.set_text(kEditPlace, std::to_string(limited));
                app.recording.position = limited;
                d.end(kEditGo);
                return true;
            }
            case kEditLeave: d.end(app.platform.input.shift_pressed() ? kEditLeaveBefore : kEditLeave); return true;
            case kEditPlay:
            case kEditDelete:
            case kEditTime:
            case kEditShare: d.end(id); return true;
            default: return false;
        }
    }
};

// DISPLAYFRAMETIME: a non-negative number of seconds; empty is 0.
struct FrameTimeHandler : DialogHandler {
    explicit FrameTimeHandler(AppContext& a) : app(a) {}
    AppContext& app;

    void on_init(Dialog& d) override {
        char text[32];
        std::snprintf(text, sizeof text, "%.8g", static_cast<double>(app.recording.frame_time));
        d.set_text(kFrameTimeEdit, text);
    }
    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked || id != kIdOk) return false;
        std::string text = d.text(kFrameTimeEdit);
        const auto first = text.find_first_not_of(' ');
        text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
        double seconds = 0;
        if (!text.empty()) {
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0 ||
                seconds > 3600) {
                app.platform.messages.beep();
                return true;
            }
        }
        app.recording.frame_time = static_cast<float>(seconds);
        d.end(kIdOk);
        return true;
    }
};

// Playback's key poll: stop (Escape or the right button), pause (space) or neither.
enum class PlayKey { None, Stop, Pause };

PlayKey play_poll(AppContext& app) {
    InputPoll& in = app.platform.input;
    if (in.interrupt_requested()) {
        in.interrupt_reset();
        in.discard_key_messages();
        return PlayKey::Stop;
    }
    if (in.pause_requested()) {
        in.pause_reset();
        in.discard_key_messages();
        return PlayKey::Pause;
    }
    return PlayKey::None;
}

// Paused: waits for the space bar to come up, then for it again (go on) or
// for Escape (stop). True to go on.
bool play_paused(AppContext& app) {
    InputPoll& in = app.platform.input;
    while (in.pause_requested()) {
        in.pause_reset();
        if (in.interrupt_requested()) return false;
        std::this_thread::sleep_for(kPlayPollStep);
    }
    for (;;) {
        switch (play_poll(app)) {
            case PlayKey::Stop: return false;
            case PlayKey::Pause: return true;
            case PlayKey::None: break;
        }
        std::this_thread::sleep_for(kPlayPollStep);
    }
}

bool frame_read_and_show(AppContext& app, std::int32_t frame) {
    const auto file = frame_file_find(app.recording.name, frame);
    if (!file) return false;
    FramePicture picture;
    const FileResult read = frame_picture_read(*file, picture);
    if (!read.ok) {
        error_box(app, std::string(kMsgErrorWritingImage) + "\n" + file->string() + ": " + read.error);
        return false;
    }
    drawing_area_show(app, picture.pixels);
    return true;
}

}  // namespace

ScreenRect drawing_area(const AppContext& app) {
    return views_area(app.views, app.window.main_window_client_width(), app.window.main_window_client_height());
}

FramePicture drawing_area_picture(AppContext& app) {
    const ScreenRect area = drawing_area(app);
    FramePicture p;
    p.left = area.left;
    p.top = area.top;
    p.screen_width = app.views.metrics.full_client_width;
    p.screen_height = app.views.metrics.full_client_height;
    p.pixels = bitmap_make(std::max(0, rect_width(area)), std::max(0, rect_height(area)), kAreaFace);
    const double ratio = app.views.metrics.pixel_ratio > 0 ? app.views.metrics.pixel_ratio : 1.0;
    for (const auto& v : app.views.list) {
        if (!v->surface) continue;
        const Bitmap& image = surface_image(*v->surface);
        const ScreenRect part = rect_intersect(v->window_rect, area);
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x) {
                const int sx = static_cast<int>((x - v->window_rect.left) * ratio);
                const int sy = static_cast<int>((y - v->window_rect.top) * ratio);
                if (bitmap_contains(image, sx, sy))
                    bitmap_set(p.pixels, x - area.left, y - area.top, bitmap_get(image, sx, sy));
            }
    }
    return p;
}

void drawing_area_show(AppContext& app, const Bitmap& picture) {
    // The picture goes at the drawing area's place now, whatever place it
    // was taken from; what it does not cover stays.
    const ScreenRect area = drawing_area(app);
    const double ratio = app.views.metrics.pixel_ratio > 0 ? app.views.metrics.pixel_ratio : 1.0;
    for (const auto& v : app.views.list) {
        if (!v->surface) continue;
        WindowSurface& s = *v->surface;
        Bitmap covered = surface_image(s);
        bool any = false;
        for (int sy = 0; sy < covered.height; ++sy)
            for (int sx = 0; sx < covered.width; ++sx) {
                const int x = v->window_rect.left + static_cast<int>(sx / ratio) - area.left;
                const int y = v->window_rect.top + static_cast<int>(sy / ratio) - area.top;
                if (!bitmap_contains(picture, x, y)) continue;
                bitmap_set(covered, sx, sy, bitmap_get(picture, x, y));
                any = true;
            }
        if (any) surface_canvas(s).draw_bitmap_at(covered, {0, 0}, BlitMode::Copy);
    }
}

void recording_set_open(AppContext& app, bool on) {
    app.recording.open = on;
    for (Command c : {Command::EditRecording, Command::SaveRecording, Command::SaveRecordingAs})
        menu_enable(app.menu, c, on);
}

void recording_new(AppContext& app) {
    if (!recording_close(app)) return;
    for (;;) {
        app.recording.name.clear();
        NewRecordingHandler handler(app);
        dialog_run(app, "NEWRECRD", handler);
        if (handler.name.empty()) return;
        if (recording_start_new(app.recording, recording_directory(app), handler.name)) break;
        app.platform.messages.beep();  // a recording of that name exists
    }
    recording_set_open(app, true);
}

void recording_load(AppContext& app) {
    if (!recording_close(app)) return;
    FileDialogRequest request;
    request.filters = {kRecordingFilter};
    request.directory = app.settings.drawing_dir;
    request.initial_name = "*.REC";
    request.must_exist = true;
    const FileDialogResult chosen = app.platform.files.file_dialog_run(request);
    if (!chosen.accepted) return;
    app.settings.drawing_dir = chosen.path.parent_path().string();
    if (!recording_load_scan(app.recording, chosen.path)) return;
    recording_set_open(app, true);
    recording_edit(app);
}

void recording_goto(AppContext& app, int k) {
    fg::recording_goto(app.recording, k);
    recording_show_frame(app, app.recording.position);
}

void recording_show_frame(AppContext& app, int k) {
    if (app.recording.name.empty()) return;
    const std::int32_t frame = recording_frame_at(app.recording, k);
    if (frame > 0 && frame_read_and_show(app, frame)) status_set(app, kFramePrefix + std::to_string(k));
}

void recording_delete_frame(AppContext& app) {
    if (recording_frame_count(app.recording) < 2) return;
    if (question(app, kMsgDeleteFrame, MessageButtons::YesNo) != MessageAnswer::Yes) return;
    if (fg::recording_delete_frame(app.recording)) recording_show_frame(app, app.recording.position);
}

void recording_play(AppContext& app) {
    Recording& r = app.recording;
    const int n = recording_frame_count(r);
    if (n == 0 || r.name.empty()) return;
    InputPoll& in = app.platform.input;
    int index = r.position;  // the element after the one shown, 0-based
    if (index >= n) {
        index = 0;
        r.position = 0;
    }
    in.discard_key_messages();
    in.interrupt_reset();
    in.pause_reset();
    auto t0 = Clock::now();
    const auto frame_time = std::chrono::duration<double>(std::max(0.0f, r.frame_time));
    for (;;) {
        while (Clock::now() - t0 < frame_time) {
            in.process_pending_events();
            std::this_thread::sleep_for(kPlayPollStep);
        }
        t0 = Clock::now();
        if (frame_read_and_show(app, r.frame_list[static_cast<std::size_t>(index)])) {
            r.position += 1;
            status_set(app, kFramePrefix + std::to_string(r.position));
        } else if (index == 0) {
            break;
        }
        const PlayKey key = play_poll(app);
        if (key == PlayKey::Stop) break;
        if (key == PlayKey::Pause && !play_paused(app)) break;
        if (++index == n) {
            index = 0;
            r.position = 0;
        }
    }
    status_clear(app);
}

void recording_edit(AppContext& app) {
    if (!app.recording.open) return;
    if (app.recording.frame_list.empty()) {
        error_box(app, kMsgNoFrame);
        return;
    }
    // The drawing area as it is, kept in memory while the editor is open.
    const FramePicture backup = drawing_area_picture(app);
    recording_goto(app, app.recording.position);
    for (bool editing = true; editing;) {
        app.platform.input.shift_reset();
        EditRecordingHandler handler(app);
        switch (dialog_run(app, "EDITRECORDING", handler)) {
            case kEditScroll:
            case kEditGo: recording_goto(app, app.recording.position); break;
            case kEditPlay: recording_play(app); break;
            case kEditDelete: recording_delete_frame(app); break;
            case kEditTime: {
                FrameTimeHandler time(app);
                dialog_run(app, "DISPLAYFRAMETIME", time);
                break;
            }
            case kEditShare: recording_share(app); break;
            case kEditLeave:
                app.recording.insert_mode = InsertMode::After;
                editing = false;
                break;
            case kEditLeaveBefore:
                app.recording.insert_mode = InsertMode::Before;
                editing = false;
                break;
            default: editing = false; break;  // closed by Escape or the title bar
        }
    }
    drawing_area_show(app, backup.pixels);
    status_clear(app);
}

bool recording_capture(AppContext& app) {
    if (!app.recording.open) return false;
    overlays_toggle(app, true);
    const FramePicture picture = drawing_area_picture(app);
    overlays_toggle(app, false);
    const FileResult written = fg::recording_capture(app.recording, picture);
    if (!written.ok) {
        error_box(app, std::string(kMsgErrorReadingImage) + "\n" +
                           recording_frame_path(app.recording.name, app.recording.last_number + 1).string() + ": " +
                           written.error);
        return false;
    }
    return true;
}

bool recording_save(AppContext& app) {
    if (!app.recording.open) return false;
    const RecordingSaveResult saved = fg::recording_save(app.recording);
    if (!saved.ok) {
        error_box(app, saved.error);
        return false;
    }
    recording_set_open(app, false);
    return true;
}

void recording_save_as(AppContext& app) {
    if (!app.recording.open) return;
    FileDialogResult chosen;
    for (;;) {
        FileDialogRequest request;
        request.save = true;
        request.filters = {kRecordingFilter};
        request.directory = app.settings.drawing_dir;
        request.initial_name = "*.rec";
        request.default_extension = "rec";
        request.confirm_overwrite = true;
        chosen = app.platform.files.file_dialog_run(request);
        if (!chosen.accepted) return;
        app.settings.drawing_dir = chosen.path.parent_path().string();
        const auto problem = recording_save_as_name_problem(chosen.path);
        if (!problem) break;
        error_box(app, *problem);
    }
    fs::path new_prefix = chosen.path;
    new_prefix.replace_extension();
    if (new_prefix == app.recording.name) {
        recording_save(app);
        return;
    }
    const RecordingSaveResult saved = fg::recording_save_as(app.recording, new_prefix);
    if (!saved.ok) {
        error_box(app, saved.error);
        return;
    }
    recording_set_open(app, false);
}

bool recording_close(AppContext& app) {
    if (app.recording.open && !app.recording.frame_list.empty()) {
        switch (question(app, kMsgSaveRecording, MessageButtons::YesNoCancel)) {
            case MessageAnswer::Yes:
                if (!recording_save(app)) return false;
                break;
            case MessageAnswer::No: recording_discard(app); break;
            default: return false;
        }
    } else {
        recording_set_open(app, false);
    }
    recording_clear_list(app.recording);
    return true;
}

void recording_discard(AppContext& app) {
    fg::recording_discard(app.recording);
    recording_set_open(app, false);
}

void recording_share(AppContext& app) {
    FileDialogRequest request;
    request.save = true;
    request.caption = "Share Recording";
    request.filters = {{"Animated GIF (*.gif)", {"*.gif"}}, {"PNG pictures, numbered (*.png)", {"*.png"}}};
    request.directory = app.settings.drawing_dir;
    request.initial_name = app.recording.name.filename().string() + ".gif";
    request.default_extension = "gif";
    const FileDialogResult chosen = app.platform.files.file_dialog_run(request);
    if (!chosen.accepted) return;
    std::vector<Bitmap> frames;
    std::string error;
    bool ok = recording_frames_read(app.recording, frames, error);
    if (ok) {
        const std::string ext = chosen.path.extension().string();
        const bool png = chosen.filter_index == 1 || ext == ".png" || ext == ".PNG";
        ok = png ? png_sequence_write(chosen.path.parent_path(), chosen.path.stem().string(), frames, error)
                 : animated_gif_write(chosen.path, frames, app.recording.frame_time, error);
    }
    if (!ok) error_box(app, "Cannot share the recording as " + chosen.path.string() + ": " + error);
}

}  // namespace fg
