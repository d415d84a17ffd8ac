#include <gtest/gtest.h>

#include "app/tools.h"

namespace fg {
namespace {

struct PromptCase {
    const char* what;
    int tool;
    int step;
    int expected;
    void (*setup)(ToolState&, ToolOptions&) = nullptr;
    bool selected = false;
};

TEST(ToolPrompt, EveryToolAndStep) {
    const PromptCase cases[] = {
        {"box start", kToolBox, 0, 5151},
        {"box corner", kToolBox, 1, 5152},
        {"box cube with shift", kToolBox, 1, 5241, [](ToolState& t, ToolOptions&) { t.constraint = true; }},
        {"box depth", kToolBox, 1, 5153, [](ToolState& t, ToolOptions&) { t.first_stage = false; }},
        {"sphere", kToolSphere, 1, 5112},
        {"cone top radius", kToolCone, 3, 5164},
        {"solid cylinder", kToolCylinder, 2, 5133},
        {"hollow cylinder start", kToolCylinder, 0, 5141, [](ToolState&, ToolOptions& o) { o.cylinder_hollow = true; }},
        {"hollow cylinder inner", kToolCylinder, 3, 5144, [](ToolState&, ToolOptions& o) { o.cylinder_hollow = true; }},
        {"solid cylinder has no step 3", kToolCylinder, 3, 0},
        {"surface", kToolSurface, 3, 5174},
        {"torus", kToolTorus, 2, 5183},
        {"wedge radius", kToolWedge, 1, 5192},
        {"wedge end angle", kToolWedge, 2, 5193},
        {"wedge height", kToolWedge, 1, 5194, [](ToolState& t, ToolOptions&) { t.first_stage = false; }},
        {"line second vertex", kToolLine, 1, 5002},
        {"line next vertex", kToolLine, 1, 5003, [](ToolState& t, ToolOptions&) { t.first_stage = false; }},
        {"arc centre-start-end", kToolArc, 0, 5031},
        {"arc start-middle-end", kToolArc, 2, 5023, [](ToolState&, ToolOptions& o) { o.arc_start_middle_end = true; }},
        {"curve first span", kToolCurve, 2, 5013},
        {"curve later span", kToolCurve, 3, 5016, [](ToolState& t, ToolOptions&) { t.later_span = true; }},
        {"ellipse two points", kToolEllipse, 1, 5062},
        {"circle two points", kToolEllipse, 1, 5251, [](ToolState& t, ToolOptions&) { t.constraint = true; }},
        {"ellipse three points", kToolEllipse, 2, 5073, [](ToolState&, ToolOptions& o) { o.ellipse_three_points = true; }},
        {"circle three points", kToolEllipse, 2, 5261,
         [](ToolState& t, ToolOptions& o) {
             o.ellipse_three_points = true;
             t.constraint = true;
         }},
        {"regular polygon", kToolRegularPolygon, 1, 5082},
        {"square", kToolRectangle, 1, 5271, [](ToolState& t, ToolOptions&) { t.constraint = true; }},
        {"polygon third vertex", kToolPolygon, 2, 5103, [](ToolState& t, ToolOptions&) { t.polygon_vertices = 2; }},
        {"polygon later vertex", kToolPolygon, 2, 5104, [](ToolState& t, ToolOptions&) { t.polygon_vertices = 3; }},
        {"vertical dimension", kToolDimension, 1, 5212, [](ToolState&, ToolOptions& o) { o.dimension_kind = kDimVertical; }},
        {"angled dimension label", kToolDimension, 3, 5234, [](ToolState&, ToolOptions& o) { o.dimension_kind = kDimAngled; }},
        {"linear dimension has no step 3", kToolDimension, 3, 0},
        {"centred text", kToolText, 0, 5052, [](ToolState&, ToolOptions& o) { o.text_justification = kJustifyCentre; }},
        {"grouping", kToolSelect, 0, 5341, [](ToolState& t, ToolOptions&) { t.group_mode = kGroupMake; }},
        {"place figure", kToolPlaceFigure, 0, 5041},
        {"camera", kToolCamera, 1, 5312},
        {"transform without selection", kToolTransform, 0, 5381},
        {"rotate centre", kToolTransform, 0, 5393, nullptr, true},
        {"rotate drag", kToolTransform, 2, 5391, nullptr, true},
        {"reposition", kToolTransform, 0, 5411, [](ToolState& t, ToolOptions&) { t.transform_kind = kTransformReposition; }, true},
        {"scale direction", kToolTransform, 1, 5402, [](ToolState& t, ToolOptions&) { t.transform_kind = kTransformScale; }, true},
        {"zoom window corner", kToolZoom, 1, 5333},
        {"zoom out", kToolZoom, 0, 5334, [](ToolState& t, ToolOptions&) { t.zoom_mode = kZoomOut; }},
        {"zoom factor", kToolZoom, 0, 5331, [](ToolState& t, ToolOptions&) { t.zoom_mode = kZoomFactor; }},
        {"light", kToolLight, 1, 5322},
        {"import", kToolImport, 0, 5301},
        {"walk", kToolWalk, 1, 5372},
        {"window select", kToolWindowSelect, 1, 5352},
        {"reach", kToolReach, 0, 5421},
        {"edit force", kToolEditForce, 0, 5423},
        {"no tool", kToolNone, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToolState t;
        ToolOptions o;
        t.current = c.tool;
        t.step = c.step;
        if (c.setup) c.setup(t, o);
        EXPECT_EQ(tool_prompt_number(t, o, c.selected), c.expected);
        if (c.expected != 0) {
            EXPECT_FALSE(tool_prompt_text(t, o, c.selected).empty());
        }
    }
}

TEST(ToolPrompt, TheSelectToolShowsTheNameLastPicked) {
    ToolState t;
    t.current = kToolSelect;
    EXPECT_EQ(tool_prompt_text(t, {}, false), "");
    t.last_picked = "BOX";
    EXPECT_EQ(tool_prompt_text(t, {}, false), "BOX");
    t.group_mode = kGroupBreak;
    EXPECT_EQ(tool_prompt_text(t, {}, false), "UNGROUP: Pick the groups to split; finish with Esc.");
}

}  // namespace
}  // namespace fg
