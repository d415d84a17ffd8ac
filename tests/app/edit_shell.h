/*
 * Adds mouse input, hand-made records and ways to compare the drawing to whichever shell fixture
 * is given as Base, which has to supply app. World points are turned into pixels through the head
 * view, the presses and drags built on send go to that view's surface, and results are read back
 * by walking the record list or encoding the drawing. Records are put straight into the drawing
 * without a command. handle_label reads the transform tool's gizmo, so it is of use once that tool
 * has placed one.
 */
#pragma once
// A shell driven by mouse presses, drags and right clicks on the head view,
// with records made by hand and the drawing's contents to compare.

#include <string>
#include <vector>

#include "drawing/drawing_file.h"
#include "drawing/object_box.h"
#include "headless_shell.h"
#include "view/view.h"

namespace fg::test {

// Mouse and key sequences on the head view, and records made by hand.
template <class Base>
struct EditShell : Base {
    View& head() { return *views_head(this->app.views); }
    ScreenPoint px(const Vec3& world) { return world_to_screen(head(), world); }
    ScreenPoint shifted(ScreenPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
    // The depth comes from the work depth setting, so shapes built from pixels lie at that one
    // depth.
    Vec3 world_at(ScreenPoint p) { return screen_to_world(head(), p, this->app.views.settings.work_depth); }

    void send(MouseAction action, ScreenPoint at, MouseButton button, bool shift = false) {
        MouseEvent e;
        e.action = action;
        e.point = at;
        e.button = button;
        // Tells the tool what is still held after the event: nothing after a release, the left
        // button after a left press. Moves are sent with button None and so count as left held,
        // even when no press came before.
        e.buttons = action == MouseAction::Up ? 0u : (button == MouseButton::Right ? 0u : kMouseLeftHeld);
        e.modifiers.shift = shift;
        surface_send_mouse(*head().surface, e);
    }
    void press(ScreenPoint at, bool shift = false) { send(MouseAction::Down, at, MouseButton::Left, shift); }
    void release(ScreenPoint at, bool shift = false) { send(MouseAction::Up, at, MouseButton::Left, shift); }
    void move(ScreenPoint at, bool shift = false) { send(MouseAction::Move, at, MouseButton::None, shift); }
    void click(ScreenPoint at, bool shift = false) {
        press(at, shift);
        release(at, shift);
    }
    void drag(ScreenPoint from, ScreenPoint to, bool shift = false) {
        press(from, shift);
        // The halfway stop gives the tool two moves, so a partial result has to be carried on
        // correctly to the end. From (0, 0) to (10, -20) it falls at (5, -10).
        move(ScreenPoint{(from.x + to.x) / 2, (from.y + to.y) / 2}, shift);
        move(to, shift);
        release(to, shift);
    }
    void right_click(ScreenPoint at) {
        send(MouseAction::Down, at, MouseButton::Right);
        send(MouseAction::Up, at, MouseButton::Right);
    }

    ObjectRecord* shape(std::vector<Vec3> points, bool closed = false, const char* name = "LINE") {
        ObjectRecord* r = object_alloc(this->app.drawing, ObjectType::FlatShape);
        auto& flat = std::get<FlatShapePayload>(r->payload);
        flat.vertices = std::move(points);
        flat.closed = closed ? 1 : 0;
        r->name = name;
        r->flags = 0;
        // The box is worked out from the vertices, so this has to follow them.
        object_compute_box(*r);
        return r;
    }
    ObjectRecord* box(const Vec3& lo, const Vec3& hi) {
        ObjectRecord* r = object_alloc(this->app.drawing, ObjectType::Solid);
        auto& mesh = std::get<MeshPayload>(r->payload);
        // Bits 0, 1 and 2 of the index choose high x, y and z: vertex 0 is lo, vertex 3 has x and
        // y high with z low, and vertex 7 is hi.
        for (int i = 0; i < 8; ++i)
            mesh.vertices.push_back(Vec3{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : faces) mesh.faces.push_back(Quad{{f[0], f[1], f[2], f[3]}});
        r->name = "BOX";
        r->flags = 0;
        object_compute_box(*r);
        return r;
    }
    std::vector<std::uint8_t> bytes() { return drawing_file_encode(this->app.drawing, {}, DrawingWriteMode::Save); }
    // The records' contents, whatever is selected.
    std::vector<std::uint8_t> contents() {
        // The encoding takes in the flags, so the selected bit is cleared for it and the old flags
        // are put back afterwards. Both walks follow the same list order, which matches flags[i]
        // to its record.
        std::vector<std::uint8_t> flags;
        for (ObjectRecord* r = this->app.drawing.first; r; r = r->next) {
            flags.push_back(r->flags);
            r->flags &= static_cast<std::uint8_t>(~kFlagSelected);
        }
        auto out = bytes();
        std::size_t i = 0;
        for (ObjectRecord* r = this->app.drawing.first; r; r = r->next) r->flags = flags[i++];
        return out;
    }
    // Names come out in drawing order, not in the order of picking.
    std::vector<std::string> selected() {
        std::vector<std::string> out;
        for (const ObjectRecord* r = this->app.drawing.first; r; r = r->next)
            if (object_is_selected(*r)) out.push_back(r->name);
        return out;
    }
    std::size_t records() {
        std::size_t n = 0;
        for (const ObjectRecord* r = this->app.drawing.first; r; r = r->next) ++n;
        return n;
    }
    // r must not be null. It is marked after the sweep, which would otherwise clear it again.
    void select_only(ObjectRecord* r) {
        for (ObjectRecord* o = this->app.drawing.first; o; o = o->next)
            o->flags &= static_cast<std::uint8_t>(~kFlagSelected);
        r->flags |= kFlagSelected;
    }
    // The press that picks a handle: on its label square.
    ScreenPoint handle_label(int axis) {
        // axis runs from 1 to 3 and indexes the gizmo directly, while the offsets count from 0.
        // For axis 3 the press lands 3 pixels right of and 14 below the projected gizmo point.
        const ScreenPoint e = px(this->app.edit.transform.gizmo[std::size_t(axis)]);
        const ScreenPoint offsets[3] = {{6, 5}, {-18, 5}, {-6, 5}};
        return {e.x + offsets[axis - 1].x + 9, e.y + offsets[axis - 1].y + 9};
    }
};

}  // namespace fg::test
