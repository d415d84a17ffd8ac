#include "app/figure_commands.h"

#include "app/app_context.h"
#include "app/view_commands.h"
#include "app/body_dialogs.h"
#include "app/commands.h"
#include "app/posing_dialogs.h"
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
        // The posture dialogs arrive with the posture library; until then
        // every figure stands in the reference pose.
        return height_weight_dialog(app);
    }
    if (s.range_mode == RangeMode::Custom && !joint_range_dialog(app)) return false;
    return body_information_dialog(app);
}

bool figure_place_at(AppContext& app, const Vec3& point, bool drop_to_floor) {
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
