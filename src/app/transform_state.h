#pragma once
// The transform tool's working data, from the palette button that starts
// it to its end.

#include <array>

#include "drawing/object_record.h"
#include "drawing/undo_history.h"
#include "platform/types.h"

namespace fg {

enum class TransformAxis : int { All = 0, X = 1, Y = 2, Z = 3 };

struct TransformState {
    bool ready = false;         // something was selected when the tool was prepared
    bool multi = false;         // one box around several records
    bool fixed_centre = false;  // the selection gives the centre (a segment, a figure being scaled)
    RangeMode range_mode = RangeMode::Normal;
    const ObjectRecord* target = nullptr;  // the record whose box orients the handles, or &multi_box
    ObjectRecord multi_box;
    Vec3 centre;
    std::array<Vec3, 4> gizmo{};  // centre, then the ends of the X, Y and Z handles
    Matrix4 target_matrix;
    Vec3 room_pos, room_neg;  // the segment's remaining joint room
    Vec3 joint_angle;         // its present angles (normal range mode)
    TransformAxis axis = TransformAxis::All;
    double accum = 0;  // degrees (rotate) or drag pixels (scale)
    Vec3 vector;       // rotate: the angle in x; scale: the factors
    bool gizmo_shown = false;
    bool preview_shown = false;
    std::array<Vec3, 8> box_corners{}, preview_corners{};
    ScreenPoint press_px, last_px;
    // Turning body pieces follows the mouse: the angle already applied and
    // the edit the history gets when the turn is finished.
    bool posing = false;
    double posed = 0;
    UndoStep pose_step;
    bool dragging = false;  // repositioning with the button held
};

}  // namespace fg
