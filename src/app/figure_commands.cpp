#include "app/figure_commands.h"

#include "app/app_context.h"
#include "app/view_commands.h"
#include "app/body_dialogs.h"
#include "app/commands.h"
#include "app/posing_dialogs.h"
#include "app/posture_commands.h"
#include "app/messages.h"
#include "app/merge_placement.h"
#include "figure/assistive_device.h"
#include "figure/posture.h"
#include "figure/body_style.h"
#include "drawing/object_box.h"
#include "figure/figure.h"
#include "resources/menus/generic_menu.h"

namespace fg {

namespace {

void release_button(AppContext& app) { palette_show_pressed(app, PaletteButton::AddFigure, false); }

}  // namespace

bool figure_selection_sequence(AppContext& app) {
    BodySelection& s = app.figures.selection;
    s.posture_page = 0;
    if (!body_select_dialog(app)) return false;
    if (s.child && s.population == kPopulationUsa && s.sex == Sex::Male && !child_age_dialog(app)) return false;
    if (s.size_mode == SizeMode::Custom && !custom_size_dialog(app)) return false;
    if (s.size_mode == SizeMode::Automatic) {
        // The automatic size is always an average adult man of the human style.
        s.sex = Sex::Male;
        s.style = BodyStyle::Human;
        s.population = kPopulationUsa;
        s.size_index = 2;
        s.body_type = BodyType::Average;
        s.child = false;
        s.range_mode = RangeMode::Normal;
        return height_weight_dialog(app) && posture_dialogs_run(app);
    }
    if (s.range_mode == RangeMode::Custom && !joint_range_dialog(app)) return false;
    return body_information_dialog(app) && posture_dialogs_run(app);
}

namespace {

// The device's ready-made drawing merged at the point: its middle comes to
// the point, turned for the facing chosen. A drawing that cannot be read is
// reported, so that a click never silently does nothing.
bool place_assistive_device(AppContext& app, AssistiveDevice device, const Vec3& point) {
    std::string error;
    const BodySelection& s = app.figures.selection;
    // The device drawing is not floor-locked piece by piece: that would pull
    // a seated figure out of its wheelchair. It stands on the floor whole.
    ObjectRecord* first = assistive_device_merge(app.drawing, app.figures.data_dir, device, s.sex, s.facing, 0, error);
    tool_start(app, kToolNone);
    release_button(app);
    status_write(app, "", kStatusClearFirst);
    if (!first) {
        show_text(app, error, MessageStyle{});
        return false;
    }
    if (const View* head = views_head(app.views)) merged_records_place(app.drawing, *head, first, point);
    assistive_device_stand_on_floor(first);
    if (drawing_any_grouped(app.drawing)) menu_enable(app.menu, Command::Ungroup, true);
    menu_states_update(app);
    views_repaint(app);
    return true;
}

}  // namespace

bool figure_place_at(AppContext& app, const Vec3& point, bool drop_to_floor) {
    if (const auto device = assistive_device_of_posture(app.figures.selection.posture))
        return place_assistive_device(app, *device, point);
    ObjectRecord* figure = figure_place(app.figures, point, drop_to_floor);
    tool_start(app, kToolNone);
    release_button(app);
    if (!figure) return false;
    if (drop_to_floor) figure_stand_on_floor(*figure);
    menu_states_update(app);
    views_repaint(app);
    return true;
}

void figure_add_command(AppContext& app) {
    if (!figure_selection_sequence(app)) {
        tool_start(app, kToolNone);
        release_button(app);
        return;
    }
    // The figure goes where the user clicks in the head view next.
    tool_start(app, kToolPlaceFigure);
}

void body_style_command(AppContext& app, Command command) {
    struct StyleRow {
        Command command;
        BodyStyle style;
    };
    static constexpr StyleRow kStyles[] = {{Command::StyleHuman, BodyStyle::Human},
                                           {Command::StyleRobot, BodyStyle::Robot},
                                           {Command::StyleStickFigure, BodyStyle::Stick},
                                           {Command::StyleSkeleton, BodyStyle::Skeleton},
                                           {Command::StyleHumanoid, BodyStyle::Humanoid}};
    BodyStyle style = BodyStyle::Human;
    for (const StyleRow& row : kStyles)
        if (row.command == command) style = row.style;
    bool changed = false;
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (r->type != ObjectType::Figure || !object_is_selected(*r)) continue;
        app.drawing.current_figure = r;
        const int now = figure_payload(*r).body_kind;
        const Sex sex = body_kind_is_male(now) ? Sex::Male : Sex::Female;
        const int wanted = body_kind_for(sex, style);
        // Female skeleton and humanoid meshes come in files of their own,
        // which an installation may lack.
        const auto file = body_mesh_file_name(app.figures.data_dir, wanted);
        std::error_code ec;
        if (sex == Sex::Female && (style == BodyStyle::Skeleton || style == BodyStyle::Humanoid) &&
            (!file || !std::filesystem::is_regular_file(*file, ec))) {
            const BodyStyleNote note =
                style == BodyStyle::Skeleton ? BodyStyleNote::FemaleSkeleton : BodyStyleNote::FemaleHumanoid;
            show_text(app, std::string(string_table_find(static_cast<int>(note)).value_or(kMsgCannotLoadString)),
                      MessageStyle{MessageButtons::Ok, MessageIcon::None, false});
            break;
        }
        if (wanted == now) continue;
        if (!figure_change_style(app.figures, *r, wanted)) break;  // the reason has been shown
        changed = true;
    }
    if (!changed) return;
    if (View* head = views_head(app.views)) view_invalidate(app.views, head);
}

void figure_menus_update(AppContext& app) {
    const bool any = count_of_type(app.drawing, ObjectType::Figure) > 0;
    menu_enable(app.menu, Command::SelectFiguranto, any);
    auto set_items = [&](int popup, int count) {
        const int n = menu_item_count(app.menu, {popup});
        for (int i = 0; i < n && i < count; ++i) menu_enable_at(app.menu, {popup, i}, any);
    };
    set_items(kMenuPeople, 12);
    set_items(kMenuAnimation, 2);
    set_items(kMenuBiomechanics, 7);
}

}  // namespace fg
