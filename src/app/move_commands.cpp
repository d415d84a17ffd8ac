/*
 * Selects one piece of the current figure, or a left and right pair, and hands it to the Rotate
 * tool. A menu command is looked up in a table and carried out as one or two calls of
 * figure_select_piece_for_move. select_linked_pair reaches the same state from the last picked
 * piece and the pressed limb button. Both ways leave their result in the selection flags,
 * tool.rotate_opposite and tool.last_picked, which must agree with each other.
 */
#include "app/move_commands.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/view_commands.h"
#include "drawing/names.h"
#include "drawing/object_box.h"
#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg {

namespace {

using B = PaletteButton;
using C = Command;

// One row of the menu table. second_mode counts only when second is a piece, so the 0 in the rows
// for single pieces does not mean the opposite way.
struct MoveCommand {
    Command command;
    int first;   // mode 1
    int second;  // -1 for a single piece
    int second_mode;
};

// Single pieces, then pairs: the right piece first, then the left one the
// same way (mode 2) or the opposite way (mode 0).
constexpr MoveCommand kMoves[] = {
    {C::MoveHead, kHead, -1, 0},
    {C::MoveNeck, kNeck, -1, 0},
    {C::MoveChest, kChest, -1, 0},
    {C::MoveAbdomen, kAbdomen, -1, 0},
    {C::MoveUpperArmLeft, kLeftArm, -1, 0},
    {C::MoveUpperArmRight, kRightArm, -1, 0},
    {C::MoveUpperArmsSame, kRightArm, kLeftArm, 2},
    {C::MoveUpperArmsOpposite, kRightArm, kLeftArm, 0},
    {C::MoveLowerArmLeft, kLeftForearm, -1, 0},
    {C::MoveLowerArmRight, kRightForearm, -1, 0},
    {C::MoveLowerArmsSame, kRightForearm, kLeftForearm, 2},
    {C::MoveLowerArmsOpposite, kRightForearm, kLeftForearm, 0},
    {C::MoveHandsSame, kRightPalm, kLeftPalm, 2},
    {C::MoveHandsOpposite, kRightPalm, kLeftPalm, 0},
    {C::MoveThighLeft, kLeftLeg, -1, 0},
    {C::MoveThighRight, kRightLeg, -1, 0},
    {C::MoveThighsSame, kRightLeg, kLeftLeg, 2},
    {C::MoveThighsOpposite, kRightLeg, kLeftLeg, 0},
    {C::MoveLowerLegLeft, kLeftLowerLeg, -1, 0},
    {C::MoveLowerLegRight, kRightLowerLeg, -1, 0},
    {C::MoveLowerLegsSame, kRightLowerLeg, kLeftLowerLeg, 2},
    {C::MoveLowerLegsOpposite, kRightLowerLeg, kLeftLowerLeg, 0},
    {C::MoveFootLeft, kLeftFoot, -1, 0},
    {C::MoveFootRight, kRightFoot, -1, 0},
    {C::MoveFeetSame, kRightFoot, kLeftFoot, 2},
    {C::MoveFeetOpposite, kRightFoot, kLeftFoot, 0},
};

// The limbs that move as pairs: the right piece, then the left one.
constexpr std::pair<int, int> kLimbPairs[] = {
    {kRightArm, kLeftArm}, {kRightForearm, kLeftForearm},   {kRightPalm, kLeftPalm},
    {kRightLeg, kLeftLeg}, {kRightLowerLeg, kLeftLowerLeg}, {kRightFoot, kLeftFoot},
};

void deselect_all(Drawing& d) {
    for (ObjectRecord* r = d.first; r; r = r->next) r->flags &= static_cast<std::uint8_t>(~kFlagSelected);
}

}  // namespace

// Mode 1 starts a new selection, while modes 2 and 0 add a piece to the one already there. They
// must therefore follow a call with mode 1, and mode 2 also relies on that call having set
// rotate_opposite to false.
void figure_select_piece_for_move(AppContext& app, int piece, int mode) {
    ObjectRecord* figure = app.drawing.current_figure;
    if (!figure) return;
    FigureSegments segs{};
    if (!figure_segments(*figure, segs)) return;
    if (mode == 1) {
        app.tool.rotate_opposite = false;
        deselect_all(app.drawing);
    } else if (mode == 0) {
        app.tool.rotate_opposite = true;
    }
    segs[std::size_t(piece)]->flags |= kFlagSelected;
    app.tool.transform_kind = kTransformRotate;
    if (mode == 1) {
        palette_show_pressed(app, B::LimbsSame, false);
        palette_show_pressed(app, B::LimbsOpposite, false);
    } else if (mode == 2) {
        palette_show_pressed(app, B::LimbsSame, true);
    } else {
        palette_show_pressed(app, B::LimbsOpposite, true);
    }
    // The Rotate tool starts with the piece selected, which then counts as
    // the last selected record (a second piece of a pair follows it).
    rotate_tool_start(app);
    app.tool.last_picked = segs[std::size_t(piece)]->name;
    views_repaint(app);
}

void select_linked_pair(AppContext& app) {
    // When both buttons are pressed, the same way wins; when neither is, the selection stays as it
    // is.
    const bool same = palette_is_pressed(app.palette, B::LimbsSame);
    if (!same && !palette_is_pressed(app.palette, B::LimbsOpposite)) return;
    ObjectRecord* last = nullptr;
    // The last pick is kept as a name, not a pointer, so the segment is searched for again and the
    // first match in the list is taken.
    for (ObjectRecord* r = app.drawing.first; r && !last; r = r->next)
        if (r->type == ObjectType::Segment && r->name == app.tool.last_picked) last = r;
    ObjectRecord* figure = last ? figure_of_record(app.drawing, *last) : nullptr;
    FigureSegments segs{};
    if (!figure || !figure_segments(*figure, segs)) return;
    // The position in segs is the piece number. A segment that is not found gives segs.size(),
    // which matches no pair.
    const int piece = int(std::find(segs.begin(), segs.end(), last) - segs.begin());
    const auto pair = std::find_if(std::begin(kLimbPairs), std::end(kLimbPairs),
                                   [piece](const auto& p) { return p.first == piece || p.second == piece; });
    // Pieces outside the pairs, such as the head or chest, leave the selection untouched.
    if (pair == std::end(kLimbPairs)) return;
    // The right piece leads; the left one turns the same way or the opposite way.
    app.drawing.current_figure = figure;
    deselect_all(app.drawing);
    segs[std::size_t(pair->first)]->flags |= kFlagSelected;
    segs[std::size_t(pair->second)]->flags |= kFlagSelected;
    app.tool.rotate_opposite = !same;
    app.tool.transform_kind = kTransformRotate;
    // The left piece is recorded whichever side was picked, as after a pair command from the menu.
    // A picked right forearm selects both forearms and leaves the left one as last picked.
    app.tool.last_picked = segs[std::size_t(pair->second)]->name;
    views_repaint(app);
}

void move_command(AppContext& app, Command command) {
    for (const MoveCommand& m : kMoves) {
        if (m.command != command) continue;
        if (!app.drawing.current_figure) return;
        figure_select_piece_for_move(app, m.first, 1);
        // MoveFeetOpposite first selects the right foot alone with mode 1, then adds the left foot
        // with mode 0, which turns rotate_opposite on.
        if (m.second >= 0) figure_select_piece_for_move(app, m.second, m.second_mode);
        menu_states_update(app);
        // The status line names what the Rotate tool now turns, as the menu
        // names the pieces.
        std::vector<int> pieces;
        // The pieces are read back from the selection, so they come in the order of the drawing's
        // list and not in that of the table row.
        for (ObjectRecord* r = app.drawing.first; r; r = r->next)
            if (object_is_selected(*r) && r->type == ObjectType::Segment)
                pieces.push_back(piece_of_name(name_split(r->name).stem));
        const int number = int(figure_number_of(*app.drawing.current_figure));
        status_set(app, pieces_display_names(pieces, number) + " selected.");
        return;
    }
}

}  // namespace fg
