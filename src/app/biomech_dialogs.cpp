#include "app/biomech_dialogs.h"
#include "app/picture_commands.h"

#include <array>
#include <cmath>
#include <string>

#include "app/app_context.h"
#include "app/body_dialogs.h"
#include "app/dialog_run.h"
#include "app/dialogs/number_field.h"
#include "app/messages.h"
#include "app/commands.h"
#include "app/palette.h"
#include "biomech/balance.h"
#include "biomech/joint_angles.h"
#include "biomech/joint_loads.h"
#include "biomech/joint_names.h"
#include "biomech/low_back.h"
#include "figure/figure.h"
#include "figure/pieces.h"
#include "render/draw_object.h"
#include "resources/dialogs/biomech_dialog_ids.h"

namespace fg {

namespace {

// The buttons every report window shares: Print (a picture of the window on the default
// printer) and OK or
// Cancel, which both just close the report. True when `id` was one of them.
bool report_buttons(AppContext& app, Dialog& d, int id, Notify notify, int print_id) {
    if (id == print_id && notify == Notify::Clicked) {
        window_snapshot_print(app, d);
        return true;
    }
    if (id == kIdOk || id == kIdCancel) {
        d.end(kIdOk);
        return true;
    }
    return false;
}

// Display units: English (in, lb) when the drawing unit is inches or feet.
bool english_units(const AppContext& app) { return display_unit_is_imperial(app.units.unit); }

constexpr double kNewtonsToPounds = kLbPerKg / kNewtonsPerKgf;
constexpr double kNewtonMetresToPoundInches = kNewtonsToPounds / kCmPerInch * 100.0;

// The analyses' failure as the program's message box.
void failure_show(AppContext& app, BiomechFailure failure) {
    const std::string text(biomech_failure_text(failure));
    if (failure == BiomechFailure::NotHuman)
        show_text(app, text, MessageStyle{MessageButtons::Ok, MessageIcon::Warning, false}, "");
    else
        show_text(app, text, kErrorStyle);
}

// The current figure read for an analysis; none (after saying why, or in
// silence without a current figure).
ObjectRecord* analysed_figure(AppContext& app, BodyGeometry& body) {
    ObjectRecord* figure = app.drawing.current_figure;
    if (!figure) return nullptr;
    BiomechFailure failure = body_geometry_read(*figure, body);
    if (failure == BiomechFailure::None && !mass_model_file(body.body_kind)) failure = BiomechFailure::NotHuman;
    if (failure == BiomechFailure::None) return figure;
    failure_show(app, failure);
    return nullptr;
}

}  // namespace

void segment_properties_dialog(AppContext& app) {
    BodyGeometry body;
    ObjectRecord* figure = analysed_figure(app, body);
    if (!figure) return;
    SegmentMassTable masses;
    if (const BiomechFailure f = load_segment_mass_properties(app.figures.data_dir, body, masses);
        f != BiomechFailure::None) {
        failure_show(app, f);
        return;
    }
    struct Handler : DialogHandler {
        AppContext& app;
        const ObjectRecord& figure;
        const BodyGeometry& body;
        const SegmentMassTable& masses;
        bool english;
        Handler(AppContext& a, const ObjectRecord& f, const BodyGeometry& b, const SegmentMassTable& m)
            : app(a), figure(f), body(b), masses(m), english(english_units(a)) {}

        void show_piece(Dialog& d, int piece) {
            const SegmentMassProperties& p = masses[std::size_t(piece)];
            const double volume = english ? p.volume_cm3 / (kCmPerInch * kCmPerInch * kCmPerInch) : p.volume_cm3;
            const double mass = english ? p.mass_kg * kLbPerKg : p.mass_kg;
            d.set_text(kIdPropsVolume, dialog_number_text("%-.2f", volume));
            d.set_text(kIdPropsMass, dialog_number_text("%-.2f", mass));
            const SiVector& cm = body.centre_of_mass[std::size_t(piece)];
            const double centre_factor = english ? 100.0 / kCmPerInch : 100.0;
            const double centre[] = {cm.x, cm.y, cm.z};
            const double inertia_factor = english ? kLbPerKg / kCmPerInch / kCmPerInch : 1.0;
            for (int a = 0; a < 3; ++a) {
                d.set_text(kIdPropsCentreX + a, dialog_number_text("%-.2f", centre[a] * centre_factor));
                d.set_text(kIdPropsInertiaX + a,
                           dialog_number_text("%-.0f", p.inertia_kg_cm2[std::size_t(a)] * inertia_factor));
            }
        }
        void on_init(Dialog& d) override {
            figure_description_show(d, figure_payload(figure));
            d.set_text(kIdPropsStature,
                       dialog_number_text("%-.1f", english ? body.stature_cm / kCmPerInch : body.stature_cm));
            d.set_text(kIdPropsBodyMass,
                       dialog_number_text("%-.1f", english ? body.body_mass_kg * kLbPerKg : body.body_mass_kg));
            constexpr std::array<const char*, 6> si = {"(cm)", "(kg)", "(cc)", "(kg)", "(cm)", "(kg.cm2)"};
            constexpr std::array<const char*, 6> imperial = {"(in)", "(lb)", "(cu in)", "(lb)", "(in)", "(lb.in2)"};
            for (std::size_t i = 0; i < si.size(); ++i)
                d.set_text(kIdPropsUnitFirst + int(i), english ? imperial[i] : si[i]);
            for (int piece : kSegmentListOrder) d.items_add(kIdPropsSegment, segment_name(piece));
            d.items_select(kIdPropsSegment, 0);
            show_piece(d, kSegmentListOrder[0]);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id == kIdPropsSegment && notify == Notify::SelectionChanged) {
                const int piece = segment_of_name(d.text(kIdPropsSegment));
                if (piece >= 0) show_piece(d, piece);
                return true;
            }
            return report_buttons(app, d, id, notify, kIdPropsPrint);
        }
    } handler(app, *figure, body, masses);
    dialog_run(app, "PROPSDLG", handler);
}

namespace {

// The joint's picture: the figure through the head view's projection,
// centred on the joint and enlarged, and the piece's axes from the joint.
void joint_picture_paint(AppContext& app, const ObjectRecord& figure, const BodyGeometry& body, int piece,
                         Canvas& canvas) {
    canvas.reset_state();
    canvas.set_brush(Brush{BrushStyle::Solid, kRgbWhite});
    canvas.fill_rect({0, 0, canvas.width(), canvas.height()});
    const View* head = views_head(app.views);
    if (!head) return;
    const int head_height = head->canvas.bottom - head->canvas.top;
    if (head_height <= 0) return;
    View v;
    v.canvas = {0, 0, canvas.width(), canvas.height()};
    v.centre_px = {canvas.width() / 2, canvas.height() / 2};
    v.flags = head->flags;
    view_set_render_mode(v, kRenderFrame);
    v.aspect_ratio = head->aspect_ratio;
    v.eye_distance = head->eye_distance;
    v.user_angles = head->user_angles;
    v.extent = head->extent;
    v.scale = head->scale * float(canvas.height()) * 4.0f / float(head_height);
    // M = T(-centre)·R, so recentring on the joint is T(centre - joint)·M.
    v.centre = si_to_inches(body.joint[std::size_t(piece)]);
    Vec3 shift;
    vec3_sub(head->centre, v.centre, shift);
    Matrix4 t;
    matrix_translation(shift, t);
    matrix_multiply(t, head->matrix, v.matrix);

    RenderOptions options;
    options.back_face_culling = true;  // the wireframe skips faces turned away, for a clearer small picture
    OutputDevice device = screen_device(canvas);
    const ObjectRecord* r = figure.next;
    for (int k = 0; k < kPieceCount && r; ++k, r = r->next)
        draw_object(device, v, options, *r, nullptr, RasterOp::Copy);

    // The piece's own axes, 1 pixel wide, red, green, blue.
    const ScreenPoint from = world_to_screen(v, v.centre);
    constexpr double kAxisInches = 8.0;
    const std::array<Rgb, 3> colours = {rgb_pack(255, 0, 0), rgb_pack(0, 160, 0), rgb_pack(0, 0, 255)};
    const Matrix4& m = body.orientation[std::size_t(piece)];
    for (std::size_t axis = 0; axis < 3; ++axis) {
        SiVector dir{m.m[axis][0], m.m[axis][1], m.m[axis][2]};
        const double length = si_length(dir);
        if (length <= kLengthTolerance) continue;
        dir = (kAxisInches / length) * dir;
        const Vec3 to{float(v.centre.x + dir.x), float(v.centre.y + dir.y), float(v.centre.z + dir.z)};
        canvas.set_pen(Pen{PenStyle::Solid, 1, colours[axis]});
        canvas.move_to(from);
        canvas.line_to(world_to_screen(v, to));
    }
}

}  // namespace

void joint_force_moment_dialog(AppContext& app) {
    BodyGeometry body;
    ObjectRecord* figure = analysed_figure(app, body);
    if (!figure) return;
    JointLoadTable results;
    if (const BiomechFailure f = compute_joint_loads(app.figures.data_dir, app.drawing, *figure, app.gravity, results);
        f != BiomechFailure::None) {
        failure_show(app, f);
        return;
    }
    struct Handler : DialogHandler {
        AppContext& app;
        const ObjectRecord& figure;
        const BodyGeometry& body;
        const JointLoadTable& results;
        JointLoadTable shown;
        int joint = kJointListOrder[0];
        bool local = false;
        bool english;
        Handler(AppContext& a, const ObjectRecord& f, const BodyGeometry& b, const JointLoadTable& r)
            : app(a), figure(f), body(b), results(r), shown(r), english(english_units(a)) {}

        void fill(Dialog& d) {
            const JointLoad& l = shown[std::size_t(joint)];
            const double ff = english ? kNewtonsToPounds : 1.0;
            const double mf = english ? kNewtonMetresToPoundInches : 1.0;
            for (int c = 0; c < kLoadComponentCount; ++c) {
                const double value = load_component(l, LoadComponent(c)) * (c < 3 ? ff : mf);
                d.set_text(kIdLoadsFieldFirst + c, dialog_number_text("%-.1f", value));
                d.set_text(kIdLoadsEffectFirst + c,
                           local ? joint_effect_word(joint, LoadComponent(c), load_component(l, LoadComponent(c)))
                                 : kEffectNotApplicable);
            }
            d.set_text(kIdLoadsForceMagnitude, dialog_number_text("%-.1f", si_length(l.force) * ff));
            d.set_text(kIdLoadsMomentMagnitude, dialog_number_text("%-.1f", si_length(l.moment) * mf));
        }
        void on_init(Dialog& d) override {
            for (int piece : kJointListOrder) d.items_add(kIdLoadsJoint, joint_name(piece));
            d.items_select(kIdLoadsJoint, 0);
            d.check_radio_button(kIdLoadsGlobal, kIdLoadsLocal, kIdLoadsGlobal);
            if (!english) {
                d.set_text(kIdLoadsForceUnit, "[N]");
                d.set_text(kIdLoadsMomentUnit, "[N-M]");
            }
            fill(d);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id == kIdLoadsJoint && notify == Notify::SelectionChanged) {
                const int piece = joint_of_name(d.text(kIdLoadsJoint));
                if (piece >= 0) joint = piece;
                fill(d);
                d.invalidate_frame(kIdLoadsPicture);
                return true;
            }
            if ((id == kIdLoadsGlobal || id == kIdLoadsLocal) && notify == Notify::Clicked) {
                local = id == kIdLoadsLocal;
                shown = local ? joint_loads_local(results, body) : results;
                fill(d);
                return true;
            }
            return report_buttons(app, d, id, notify, kIdLoadsPrint);
        }
        void on_frame_paint(Dialog&, int id, Canvas& canvas) override {
            if (id == kIdLoadsPicture) joint_picture_paint(app, figure, body, joint, canvas);
        }
    } handler(app, *figure, body, results);
    dialog_run(app, "JOINTFORCEMOMENT", handler);
}

void joint_rotation_dialog(AppContext& app) {
    BodyGeometry body;
    ObjectRecord* figure = analysed_figure(app, body);
    if (!figure) return;
    struct Handler : DialogHandler {
        AppContext& app;
        const ObjectRecord& figure;
        const BodyGeometry& body;
        int joint = kRotationJointOrder[0];
        bool english;
        Handler(AppContext& a, const ObjectRecord& f, const BodyGeometry& b)
            : app(a), figure(f), body(b), english(english_units(a)) {}

        void fill(Dialog& d) {
            const JointRotation r = joint_rotation_angles(body, joint);
            const struct {
                int angle_id, word_id;
                double value;
                AngleAxis axis;
            } rows[] = {{kIdRotationAngleX, kIdRotationWordX, r.x, AngleAxis::X},
                        {kIdRotationAngleY, kIdRotationWordY, r.y, AngleAxis::Y},
                        {kIdRotationAngleZ, kIdRotationWordZ, r.z, AngleAxis::Z}};
            for (const auto& row : rows) {
                d.set_text(row.angle_id, std::to_string(joint_angle_whole(row.value)));
                d.set_text(row.word_id, joint_rotation_word(joint, row.axis, row.value));
            }
            const SiVector& p = body.joint[std::size_t(joint)];
            const double xyz[] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a)
                d.set_text(kIdRotationCentreX + a, english ? dialog_number_text("%-.1f", xyz[a] * 100.0 / kCmPerInch)
                                                           : dialog_number_text("%-.3f", xyz[a]));
        }
        void on_init(Dialog& d) override {
            for (int piece : kRotationJointOrder) d.items_add(kIdRotationJoint, joint_name(piece));
            d.items_select(kIdRotationJoint, 0);
            if (english) d.set_text(kIdRotationCentreUnit, "[in]");
            fill(d);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id == kIdRotationJoint && notify == Notify::SelectionChanged) {
                const int piece = joint_of_name(d.text(kIdRotationJoint));
                if (piece >= 0) joint = piece;
                fill(d);
                d.invalidate_frame(kIdRotationPicture);
                return true;
            }
            return report_buttons(app, d, id, notify, kIdRotationPrint);
        }
        void on_frame_paint(Dialog&, int id, Canvas& canvas) override {
            if (id == kIdRotationPicture) joint_picture_paint(app, figure, body, joint, canvas);
        }
    } handler(app, *figure, body);
    dialog_run(app, "JOINTROTATION", handler);
}

namespace {

// The summary's rows: joint by joint, head to feet.
constexpr std::array<int, kSummaryRows> kSummaryJoints = {
    kHead,  kNeck,    kLeftArm,      kLeftForearm, kLeftPalm, kRightArm,      kRightForearm, kRightPalm,
    kChest, kLeftLeg, kLeftLowerLeg, kLeftFoot,    kRightLeg, kRightLowerLeg, kRightFoot};

Rgb back_band_colour(BackLimitBand band) {
    switch (band) {
        case BackLimitBand::Below: return rgb_pack(0, 170, 0);
        case BackLimitBand::Between: return rgb_pack(255, 170, 0);
        case BackLimitBand::Above: return rgb_pack(220, 0, 0);
    }
    return kRgbBlack;
}

// The low-back line in newtons whatever the display unit: the limits it
// is read against are published in newtons.
std::string low_back_line(const LowBackLoad& back) {
    std::string band;
    switch (back.band) {
        case BackLimitBand::Below: band = "below the NIOSH design limit of 3400 N"; break;
        case BackLimitBand::Between: band = "between the NIOSH limits of 3400 N and 6400 N"; break;
        case BackLimitBand::Above: band = "above the NIOSH upper limit of 6400 N"; break;
    }
    return "Low back (L5/S1): compression " + dialog_number_text("%-.0f", back.compression_n) + " N, shear " +
           dialog_number_text("%-.0f", back.shear_n) + " N; " + band;
}

}  // namespace

void summary_dialog(AppContext& app) {
    BodyGeometry body;
    ObjectRecord* figure = analysed_figure(app, body);
    if (!figure) return;
    BiomechModel model;
    if (const BiomechFailure f = biomech_model_read(app.figures.data_dir, app.drawing, *figure, model);
        f != BiomechFailure::None) {
        failure_show(app, f);
        return;
    }
    const SiVector cg = body_centre_of_gravity(model.masses, model.body);
    const Resultant resultant =
        resultant_about_centre_of_gravity(model.masses, model.body, model.external, app.gravity, cg);
    const JointLoadTable loads = joint_loads_compute(model.masses, model.body, model.external, app.gravity);
    const LowBackLoad back = low_back_load(model.body, loads[kChest]);
    struct Handler : DialogHandler {
        AppContext& app;
        const BodyGeometry& body;
        const JointLoadTable& loads;
        bool balanced;
        LowBackLoad back;
        bool english;
        Handler(AppContext& a, const BodyGeometry& b, const JointLoadTable& l, bool ok, const LowBackLoad& lb)
            : app(a), body(b), loads(l), balanced(ok), back(lb), english(english_units(a)) {}
        void on_init(Dialog& d) override {
            if (!balanced) d.set_text(kIdSummaryVerdict, "Unbalanced");
            const double ff = english ? kNewtonsToPounds : 1.0;
            const double mf = english ? kNewtonMetresToPoundInches : 1.0;
            if (english) {
                d.set_text(kIdSummaryForceUnit, "(lb)");
                d.set_text(kIdSummaryMomentUnit, "(lb-in)");
            }
            for (int r = 0; r < kSummaryRows; ++r) {
                const int k = kSummaryJoints[std::size_t(r)];
                const JointLoad& l = loads[std::size_t(k)];
                const JointRotation a = joint_rotation_angles(body, k);
                d.set_text(kIdSummaryForceFirst + r, dialog_number_text("%-.1f", si_length(l.force) * ff));
                d.set_text(kIdSummaryMomentFirst + r, dialog_number_text("%-.1f", si_length(l.moment) * mf));
                d.set_text(kIdSummaryAngleXFirst + r, dialog_number_text("%4.f", a.x));
                d.set_text(kIdSummaryAngleYFirst + r, dialog_number_text("%4.f", a.y));
                d.set_text(kIdSummaryAngleZFirst + r, dialog_number_text("%4.f", a.z));
            }
            d.set_text(kIdSummaryLowBack, low_back_line(back));
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id == kIdSummaryPrint && notify == Notify::Clicked) {
                window_snapshot_print(app, d);
                return true;
            }
            if (id == kIdOk || id == kIdCancel) {
                if (id == kIdOk) palette_show_pressed(app, PaletteButton::JointSummary, false);
                d.end(id);
                return true;
            }
            return false;
        }
        void on_frame_paint(Dialog&, int id, Canvas& canvas) override {
            if (id != kIdSummaryLowBackBand) return;
            canvas.reset_state();
            canvas.set_brush(Brush{BrushStyle::Solid, back_band_colour(back.band)});
            canvas.fill_rect({0, 0, canvas.width(), canvas.height()});
        }
    } handler(app, model.body, loads, resultant_balanced(resultant), back);
    dialog_run(app, "TOTALJOINT", handler);
}

void gravity_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        AppContext& app;
        explicit Handler(AppContext& a) : app(a) {}
        void on_init(Dialog& d) override {
            const SiVector& g = app.gravity.g;
            const double xyz[] = {g.x, g.y, g.z};
            for (int a = 0; a < 3; ++a) d.set_text(kIdGravityX + a, dialog_number_text("%-.3f", xyz[a]));
        }
        bool on_command(Dialog& d, int id, Notify) override {
            if (id == kIdCancel) {
                d.end(kIdCancel);
                return true;
            }
            if (id != kIdOk) return false;
            double xyz[3];
            for (int a = 0; a < 3; ++a) {
                const auto value = number_field_parse(d.text(kIdGravityX + a), true);
                if (!value) {
                    // Nothing is stored until all three read as numbers.
                    app.platform.messages.beep();
                    d.set_focus(kIdGravityX + a);
                    return true;
                }
                xyz[a] = *value;
            }
            app.gravity.g = {xyz[0], xyz[1], xyz[2]};
            d.end(kIdOk);
            return true;
        }
    } handler(app);
    dialog_run(app, "SETG", handler);
}

}  // namespace fg
