#pragma once
// The current mouse tool and the prompt the status line shows for each of
// its steps.

#include <string>

#include "drawing/object_record.h"
#include "model/modelling_settings.h"
#include "model/tool_kind.h"
#include "resources/strings/prompt_ids.h"

namespace fg {

enum TransformKind : int { kTransformRotate = 1, kTransformReposition = 2, kTransformScale = 3, kTransformWalk = 4 };
enum GroupMode : int { kGroupNone = 0, kGroupMake = 1, kGroupBreak = 2 };
enum ZoomMode : int { kZoomWindow = 0, kZoomIn = 1, kZoomOut = 2, kZoomFactor = 3 };

// The tool and the facts about its progress that choose its prompt.
struct ToolState {
    int current = kToolNone;
    int step = 0;
    int transform_kind = kTransformRotate;
    ObjectType select_filter = ObjectType::Any;  // the record type the select tool takes
    int tool_before_select = 0;                  // where the select tool returns to
    int group_mode = kGroupNone;
    int zoom_mode = kZoomWindow;
    // Set while the user holds SHIFT (square, cube, circle).
    bool constraint = false;
    // Cleared when a box, wedge, line, polygon or curve enters its second stage.
    bool first_stage = true;
    // The curve tool has finished its first span.
    bool later_span = false;
    // Vertices of the polygon being drawn.
    int polygon_vertices = 0;
    // The rotate tool negates the angle for every piece after the first (a
    // pair of limbs moving in opposite ways).
    bool rotate_opposite = false;
    // Name of the object the select tool picked last.
    std::string last_picked;
};

// The settings of the drawing tools that change their prompts.
struct ToolOptions {
    bool arc_start_middle_end = false;  // otherwise centre, start, end
    bool ellipse_three_points = false;  // otherwise two corners
    bool sphere_partial = false;
    bool cylinder_hollow = false;
    bool relative_coordinates = false;
    // Which ends the next cone, cylinder or partial torus closes: the saved
    // choice, unless the Planes dialog changed it for this session.
    CapChoice closed_ends = CapChoice::Both;
    DimensionKind dimension_kind = DimensionKind::Horizontal;
    TextJustification text_justification = TextJustification::Left;
};

// The prompt for the tool's state; None for none. The select tool's prompt
// is a name instead: see tool_prompt_text.
Prompt tool_prompt_number(const ToolState& tool, const ToolOptions& options, bool anything_selected);
// The prompt's text.
std::string tool_prompt_text(const ToolState& tool, const ToolOptions& options, bool anything_selected);

}  // namespace fg
