/*
 * Shifts a run of records at the tail of the drawing's list by one common offset, taken from the
 * box of the whole run. Their spacing therefore holds until the floor lock adjusts single records.
 */
#include "app/merge_placement.h"

#include "drawing/object_box.h"
#include "figure/figure.h"
#include "view/zoom.h"

namespace fg {

Vec3 merged_records_offset(const View& head, const ObjectRecord* first_new, const Vec3& point) {
    ViewBox box;
    if (!first_new || !view_records_box(head, first_new, false, box)) return {};
    const Vec3 c = view_box_centre(head, box);
    // Box centre (10, 20, 30) and point (15, 20, 99) give (5, 0, 69), which a front view cuts to
    // (5, 0, 0).
    Vec3 d{point.x - c.x, point.y - c.y, point.z - c.z};
    // A click in a standard view says nothing about depth: keep the file's.
    switch (view_type(head)) {
        case kViewLeft:
        case kViewRight: d.x = 0; break;
        case kViewBottom:
        case kViewTop: d.y = 0; break;
        case kViewBack:
        case kViewFront: d.z = 0; break;
        default: break;
    }
    return d;
}

void merged_records_place(Drawing& drawing, const View& head, ObjectRecord* first_new, const Vec3& point) {
    if (!first_new) return;
    const Vec3 d = merged_records_offset(head, first_new, point);
    Matrix4 T;
    matrix_translation(d, T);
    for (ObjectRecord* r = first_new; r; r = r->next) {
        if (r->type == ObjectType::Figure) {
            figure_move_by(*r, d, true);
            r->displacement = d;
            drawing.current_figure = r;
            object_floor_lock(drawing, *r);
            // The segments moved with their figure.
            for (int i = 0; i < kPieceCount && r->next && r->next->type == ObjectType::Segment; ++i) r = r->next;
            // r now stands on the figure's last segment, so the loop's own step reaches the next
            // record and no segment is moved twice.
            continue;
        }
        object_transform(*r, T);
        r->displacement = d;
        object_floor_lock(drawing, *r);
    }
}

}  // namespace fg
