#include "app/niosh_tool.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/edit_commands.h"
#include "app/dialogs/number_field.h"
#include "app/messages.h"
#include "app/view_commands.h"
#include "drawing/object_codec.h"
#include "figure/figure.h"
#include "figure/joints.h"
#include "lifting/lift_posture.h"
#include "resources/dialogs/niosh_dialog_ids.h"
#include "resources/menus/generic_menu.h"

namespace fg {

namespace {

using namespace niosh_ids;

constexpr const char* kNumberPattern = "%-.2f";
constexpr const char* kInvalidNumber = "Invalid number !!";
constexpr const char* kHelpFile = "NIOSH.HLP";
constexpr const char* kSaveFirst = "Save changes made in the current drawing before it is replaced ?";
const FileFilter kTaskFilter{"NIOSH Files (*.nio)", {"*.NIO"}};

// The colours of the lifting index's bands, as practitioners read them.
constexpr Rgb kAcceptableColour = rgb_pack(0, 160, 0);
constexpr Rgb kIncreasedColour = rgb_pack(230, 160, 0);
constexpr Rgb kHighColour = rgb_pack(200, 0, 0);
constexpr Rgb kNoResultColour = rgb_pack(192, 192, 192);

Rgb risk_colour(LiftRisk risk) {
    switch (risk) {
        case LiftRisk::Acceptable: return kAcceptableColour;
        case LiftRisk::Increased: return kIncreasedColour;
        case LiftRisk::High: return kHighColour;
    }
    return kHighColour;
}

std::vector<StoredView> current_views(AppContext& app) {
    return app.views_to_file ? app.views_to_file() : std::vector<StoredView>{};
}

// Replaces the drawing and its views by the snapshot's; its selected or
// first figure becomes the current figure. The snapshot was checked when it
// was taken or read, so a failure here means a fault, reported as such.
bool drawing_show_snapshot(AppContext& app, const LiftSnapshot& snapshot) {
    DrawingFileContents contents;
    std::string error;
    if (!lift_snapshot_contents(snapshot, contents, error)) {
        show_text(app, "The lifting snapshot cannot be shown: " + error + ".", kErrorStyle);
        return false;
    }
    tool_start(app, kToolNone);  // the pending interactive operation ends
    edit_history_clear(app);  // it names records of the drawing that goes
    drawing_clear(app.drawing);
    if (app.views_from_file) app.views_from_file(contents.views);
    drawing_append_records(app.drawing, contents, DrawingMerge::Open, 0);
    app.drawing.current_figure = lift_figure_choose(app.drawing);
    app.drawing.modified = false;
    menu_states_update(app);
    views_repaint_now(app);
    return true;
}

// The calculation dialog: edits a working copy of the task.
class NioshCalcHandler : public DialogHandler {
public:
    NioshCalcHandler(AppContext& a, LiftTool& t) : app_(a), tool_(t), work_(t.task) {}

    void on_init(Dialog& d) override {
        loading_ = true;
        const bool us = work_.units == LiftUnits::Us;
        d.set_text(kWeightUnit, us ? "(lbs)" : "(kg)");
        d.set_text(kRwlUnit, us ? "(lbs)" : "(kg)");
        d.set_text(kLengthUnitH, us ? "(in)" : "(cm)");
        d.set_text(kLengthUnitV, us ? "(in)" : "(cm)");
        show(d, kWeight, work_.load);
        show(d, kFrequency, work_.frequency);
        show(d, kDuration, work_.hours);
        d.check_radio_button(kGood, kPoor, kGood + int(work_.coupling));
        for (LiftEnd e : kLiftEnds) {
            const int i = int(e);
            show(d, kHOrigin + i, work_.h[e]);
            show(d, kVOrigin + i, work_.v[e]);
            show(d, kAOrigin + i, work_.a[e]);
            show(d, kFmOrigin + i, work_.fm[e]);
            show(d, kCmOrigin + i, work_.cm[e]);
            show(d, kRwlOrigin + i, work_.rwl[e]);
        }
        loading_ = false;
    }

    bool on_command(Dialog& d, int id, Notify notify) override {
        if (id >= kGood && id <= kPoor && notify == Notify::Clicked) {
            work_.coupling = Coupling(id - kGood);
            lift_task_refresh_multipliers_cm(d);
            return true;
        }
        if (notify == Notify::Changed) return on_edit(d, id);
        if (notify != Notify::Clicked) return false;
        switch (id) {
            case kCalcCalculate: calculate(d); return true;
            case kCalcPrint:
            case kCalcSave:
                show_text(app_,
                          std::string(id == kCalcPrint ? "Printing" : "Saving") +
                              " a picture of this dialog is not available yet.",
                          MessageStyle{});
                return true;
            case kCalcHelp:
                if (!app_.platform.help.help_show(kHelpFile, ""))
                    show_text(app_, std::string("The help file ") + kHelpFile + " cannot be found.", kErrorStyle);
                return true;
            case kIdCancel: d.end(kIdCancel); return true;
            default: return false;
        }
    }

    void on_frame_paint(Dialog&, int id, Canvas& canvas) override {
        const LiftEnd end = id == kRiskOrigin ? LiftEnd::Origin : LiftEnd::Destination;
        canvas.set_brush(
            Brush{BrushStyle::Solid, calculated_ ? risk_colour(lift_risk(result_.ends[end].li)) : kNoResultColour});
        canvas.fill_rect({0, 0, canvas.width(), canvas.height()});
    }

private:
    void show(Dialog& d, int id, double value) { d.set_text(id, dialog_number_text(kNumberPattern, value)); }

    // FM and CM at both ends follow the coupling; only CM changes with it.
    void lift_task_refresh_multipliers_cm(Dialog& d) {
        LiftingTask fresh = work_;
        lift_task_refresh_multipliers(fresh);
        loading_ = true;
        for (LiftEnd e : kLiftEnds) {
            work_.cm[e] = fresh.cm[e];
            show(d, kCmOrigin + int(e), work_.cm[e]);
        }
        loading_ = false;
    }

    bool on_edit(Dialog& d, int id) {
        const bool known =
            id == kWeight || id == kFrequency || id == kDuration || (id >= kHOrigin && id <= kCmDestination);
        if (!known) return false;
        if (loading_) return true;
        const std::optional<double> value = number_field_get(d, id, false);
        // A multiplier above 1 would raise the limit above the load constant.
        const bool multiplier = id >= kFmOrigin && id <= kCmDestination;
        if (!value || (multiplier && *value > 1.0) || *value > kStoredNumberLimit) {
            app_.platform.messages.beep();
            show_text(app_, kInvalidNumber, kErrorStyle);
            return true;
        }
        const float v = float(*value);
        const LiftEnd end = (id - kHOrigin) % 2 == 0 ? LiftEnd::Origin : LiftEnd::Destination;
        switch (id) {
            case kWeight: work_.load = v; break;
            case kFrequency:
            case kDuration: {
                (id == kFrequency ? work_.frequency : work_.hours) = v;
                LiftingTask fresh = work_;
                lift_task_refresh_multipliers(fresh);
                loading_ = true;
                for (LiftEnd e : kLiftEnds) {
                    work_.fm[e] = fresh.fm[e];
                    show(d, kFmOrigin + int(e), work_.fm[e]);
                }
                loading_ = false;
                break;
            }
            case kHOrigin:
            case kHDestination: work_.h[end] = v; break;
            case kVOrigin:
            case kVDestination: work_.v[end] = v; break;
            case kAOrigin:
            case kADestination: work_.a[end] = v; break;
            case kFmOrigin:
            case kFmDestination: work_.fm[end] = v; break;
            default: work_.cm[end] = v; break;
        }
        return true;
    }

    void calculate(Dialog& d) {
        compute_recommended_weight_limits(work_);
        result_ = lift_evaluate(work_);
        calculated_ = true;
        loading_ = true;
        std::string notes;
        for (LiftEnd e : kLiftEnds) {
            const int i = int(e);
            show(d, kHOrigin + i, work_.h[e]);
            show(d, kRwlOrigin + i, work_.rwl[e]);
            const auto& li = result_.ends[e].li;
            d.set_text(kLiOrigin + i, li ? dialog_number_text(kNumberPattern, *li) : std::string("none"));
            d.set_text(kRiskTextOrigin + i, li ? lift_risk_name(lift_risk(li)) : "no safe load");
            d.invalidate_frame(kRiskOrigin + i);
            for (const LiftRangeNote& n : result_.ends[e].notes)
                notes += std::string(e == LiftEnd::Origin ? "Origin: " : "Destination: ") +
                         lift_note_text(n, work_.units) + "\n";
        }
        d.set_text(kNotes, notes);
        loading_ = false;
        tool_.task = work_;
    }

    AppContext& app_;
    LiftTool& tool_;
    LiftingTask work_;
    LiftResult result_;
    bool calculated_ = false;
    bool loading_ = false;
};

// The frame count of the simulation: 2 to 50.
class SetFrameHandler : public DialogHandler {
public:
    SetFrameHandler(AppContext& a, int& frames) : app_(a), frames_(frames) {}
    void on_init(Dialog& d) override {
        d.set_text_limit(kFrameCount, 3);
        d.set_text(kFrameCount, std::to_string(frames_));
    }
    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        const std::optional<double> typed = number_field_get(d, kFrameCount, true);
        switch (id) {
            case kFrameUp:
            case kFrameDown: {
                const int now = typed ? int(*typed) : frames_;
                const int next = std::clamp(now + (id == kFrameUp ? 1 : -1), kLiftFramesMin, kLiftFramesMax);
                d.set_text(kFrameCount, std::to_string(next));
                return true;
            }
            case kIdOk:
                if (!typed) {
                    app_.platform.messages.beep();
                    return true;
                }
                frames_ = std::clamp(int(*typed), kLiftFramesMin, kLiftFramesMax);
                d.end(kIdOk);
                return true;
            default: return false;
        }
    }

private:
    AppContext& app_;
    int& frames_;
};

// Where a snapshot's figure stands and how far its joints have turned.
// Every accepted turn by a about an axis lowers that axis's positive room
// by a, so the negated room is the joint's angle up to the piece's fixed
// limit, and two poses' difference is the turn from one to the other.
struct LiftPose {
    Vec3 position;  // the figure's reference point
    std::array<JointAngles, kPieceCount> angles{};
};

std::optional<LiftPose> snapshot_pose(const LiftSnapshot& s) {
    DrawingFileContents contents;
    std::string error;
    if (!lift_snapshot_contents(s, contents, error)) return std::nullopt;
    Drawing d;
    drawing_append_records(d, contents, DrawingMerge::Open, 0);
    const ObjectRecord* figure = lift_figure_choose(d);
    if (!figure) return std::nullopt;
    LiftPose pose;
    pose.position = figure->ref_point;
    const FigurePayload& payload = figure_payload(*figure);
    for (std::size_t piece = 0; piece < kPieceCount; ++piece)
        for (std::size_t axis = 0; axis < 3; ++axis)
            pose.angles[piece][axis] = -double(payload.joint_room[piece][axis]);
    return pose;
}

// Shows the Initial snapshot and poses its figure, frame by frame, towards
// the Final one: each frame turns the major pieces by an equal share of
// their joint turn, axis by axis, and moves the figure by an equal share of
// its displacement; the last frame is the Final snapshot itself.
void simulate_lift(AppContext& app, LiftTool& tool) {
    if (!tool.initial || !tool.final_state) return;
    const auto from = snapshot_pose(*tool.initial);
    const auto to = snapshot_pose(*tool.final_state);
    if (!from || !to) {
        show_text(app, "The Initial or Final snapshot holds no figure, so the lift cannot be animated.", kErrorStyle);
        return;
    }
    const double steps = std::max(tool.frames, kLiftFramesMin) - 1;
    const Vec3 move{float((double(to->position.x) - from->position.x) / steps),
                    float((double(to->position.y) - from->position.y) / steps),
                    float((double(to->position.z) - from->position.z) / steps)};
    std::array<JointAngles, kMajorPieceCount> turn{};
    for (std::size_t piece = 0; piece < kMajorPieceCount; ++piece)
        for (std::size_t axis = 0; axis < 3; ++axis)
            turn[piece][axis] = (to->angles[piece][axis] - from->angles[piece][axis]) / steps;

    if (!drawing_show_snapshot(app, *tool.initial)) return;  // the first drawing
    RotateJointOptions quiet;
    quiet.quiet = true;  // each frame is redrawn whole
    for (int drawn = 1; app.drawing.current_figure && drawn < tool.frames - 1; ++drawn) {
        ObjectRecord& figure = *app.drawing.current_figure;
        for (std::size_t piece = 0; piece < kMajorPieceCount; ++piece)
            for (std::size_t axis = 0; axis < 3; ++axis) {
                JointAngles one{0, 0, 0};  // one axis per turn
                one[axis] = turn[piece][axis];
                figure_rotate_joint(figure, int(piece), one, quiet);
            }
        figure_move_by(figure, move, true);
        views_repaint_now(app);
    }
    drawing_show_snapshot(app, *tool.final_state);
}

class NioshHandler : public DialogHandler {
public:
    explicit NioshHandler(AppContext& a) : app_(a) {}
    LiftTool tool;

    void on_init(Dialog& d) override {
        tool = LiftTool{};
        // Inches or feet on screen: the task in pounds and inches.
        tool.task.units = display_unit_is_imperial(app_.units.unit) ? LiftUnits::Us : LiftUnits::Metric;
        update_buttons(d);
    }

    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        switch (id) {
            case kCaptureInitial:
            case kCaptureFinal: capture(d, id == kCaptureInitial ? LiftEnd::Origin : LiftEnd::Destination); break;
            case kShowInitial:
            case kShowFinal: {
                const auto& s = id == kShowInitial ? tool.initial : tool.final_state;
                if (s && confirm_save(app_, kSaveFirst)) drawing_show_snapshot(app_, *s);
                break;
            }
            case kCalculate: {
                NioshCalcHandler calc(app_, tool);
                dialog_run(app_, "NIOSHCAL", calc);
                break;
            }
            case kSimulate: simulate_lift(app_, tool); break;
            case kFrames: {
                SetFrameHandler frames(app_, tool.frames);
                dialog_run(app_, "SETFRAME", frames);
                break;
            }
            case kSave: save(); break;
            case kLoad: load(d); break;
            case kIdCancel: d.close(); break;
            default: return false;
        }
        return true;
    }

    void on_close(Dialog&) override {
        tool = LiftTool{};
        app_.niosh_dialog = nullptr;
        menu_enable(app_.menu, Command::Niosh, true);
    }

private:
    void update_buttons(Dialog& d) {
        const bool both = tool.initial && tool.final_state;
        d.set_enabled(kShowInitial, tool.initial.has_value());
        d.set_enabled(kShowFinal, tool.final_state.has_value());
        for (int id : {kCalculate, kSimulate, kFrames, kSave}) d.set_enabled(id, both);
    }

    void capture(Dialog& d, LiftEnd end) {
        if (!capture_lift_posture(app_.drawing, tool.task, end)) {
            app_.platform.messages.beep();  // no figure to measure
            return;
        }
        (end == LiftEnd::Origin ? tool.initial : tool.final_state) =
            lift_snapshot_take(app_.drawing, current_views(app_));
        update_buttons(d);
    }

    void save() {
        FileDialogRequest request;
        request.save = true;
        request.filters = {kTaskFilter};
        request.default_extension = "nio";
        request.initial_name = "*.nio";
        const FileDialogResult chosen = app_.platform.files.file_dialog_run(request);
        if (!chosen.accepted) return;
        std::string error;
        if (!lift_task_file_write(chosen.path, LiftTaskFile{tool.task, tool.initial, tool.final_state}, error))
            show_text(app_, "Cannot save " + chosen.path.string() + ": " + error + ".", kErrorStyle);
    }

    void load(Dialog& d) {
        FileDialogRequest request;
        request.filters = {kTaskFilter};
        const FileDialogResult chosen = app_.platform.files.file_dialog_run(request);
        if (!chosen.accepted) return;
        LiftTaskFile file;
        std::string error;
        // The file is read and checked whole before anything changes.
        if (!lift_task_file_read(chosen.path, file, error)) {
            show_text(app_, "Cannot open " + chosen.path.string() + ": " + error + ".", kErrorStyle);
            return;
        }
        if (file.initial && !confirm_save(app_, kSaveFirst)) return;
        tool.task = file.task;
        tool.initial = std::move(file.initial);
        tool.final_state = std::move(file.final_state);
        if (tool.initial) drawing_show_snapshot(app_, *tool.initial);
        update_buttons(d);
    }

    AppContext& app_;
};

}  // namespace

void niosh_command(AppContext& app, Command) {
    if (app.niosh_dialog) return;
    app.niosh_handler = std::make_unique<NioshHandler>(app);
    app.niosh_dialog = open_modeless_dialog(app.platform.dialogs, app.platform.messages, "NIOSH", *app.niosh_handler);
    if (app.niosh_dialog) menu_enable(app.menu, Command::Niosh, false);
}

LiftTool* niosh_tool(AppContext& app) {
    if (!app.niosh_dialog || !app.niosh_handler) return nullptr;
    return &static_cast<NioshHandler&>(*app.niosh_handler).tool;
}

}  // namespace fg
