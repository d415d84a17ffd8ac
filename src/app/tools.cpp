#include "app/tools.h"

#include "resources/strings/string_table.h"

namespace fg {

namespace {

// The prompt of a tool that steps through a fixed list: step 0 first, then one per step.
int by_step(int step, std::initializer_list<int> prompts) {
    if (step < 0 || step >= static_cast<int>(prompts.size())) return 0;
    return *(prompts.begin() + step);
}

}  // namespace

int tool_prompt_number(const ToolState& t, const ToolOptions& o, bool anything_selected) {
    const int s = t.step;
    switch (t.current) {
        case kToolBox:
            if (s == 0) return 5151;
            if (!t.first_stage) return 5153;
            return t.constraint ? 5241 : 5152;
        case kToolSphere: return by_step(s, {5111, 5112});
        case kToolCone: return by_step(s, {5161, 5162, 5163, 5164});
        case kToolCylinder:
            return o.cylinder_hollow ? by_step(s, {5141, 5142, 5143, 5144}) : by_step(s, {5131, 5132, 5133});
        case kToolSurface: return by_step(s, {5171, 5172, 5173, 5174});
        case kToolTorus: return by_step(s, {5181, 5182, 5183});
        case kToolWedge:
            if (s == 0) return 5191;
            if (s == 2) return 5193;
            return t.first_stage ? 5192 : 5194;
        case kToolLine:
            if (s == 0) return 5001;
            return t.first_stage ? 5002 : 5003;
        case kToolArc:
            return o.arc_start_middle_end ? by_step(s, {5021, 5022, 5023}) : by_step(s, {5031, 5032, 5033});
        case kToolCurve:
            if (s == 0) return 5011;
            if (s == 1) return 5012;
            if (s == 2) return t.later_span ? 5015 : 5013;
            if (s == 3) return t.later_span ? 5016 : 5014;
            return 0;
        case kToolEllipse:
            if (o.ellipse_three_points) {
                if (s == 0) return 5071;
                if (s == 1) return 5072;
                if (s == 2) return t.constraint ? 5261 : 5073;
                return 0;
            }
            if (s == 0) return 5061;
            if (s == 1) return t.constraint ? 5251 : 5062;
            return 0;
        case kToolRegularPolygon: return by_step(s, {5081, 5082});
        case kToolRectangle:
            if (s == 0) return 5091;
            if (s == 1) return t.constraint ? 5271 : 5092;
            return 0;
        case kToolPolygon:
            if (s == 0) return 5101;
            if (s == 1) return 5102;
            if (s == 2) return t.polygon_vertices <= 2 ? 5103 : 5104;
            return 0;
        case kToolDimension: {
            const int base = o.dimension_kind == kDimVertical   ? 5211
                             : o.dimension_kind == kDimAligned  ? 5221
                             : o.dimension_kind == kDimAngled   ? 5231
                                                                : 5201;
            if (s >= 0 && s <= 2) return base + s;
            if (s == 3 && o.dimension_kind == kDimAngled) return 5234;
            return 0;
        }
        case kToolText:
            if (s != 0) return 0;
            return o.text_justification == kJustifyCentre  ? 5052
                   : o.text_justification == kJustifyRight ? 5053
                                                           : 5051;
        case kToolSelect:
            if (t.group_mode == kGroupMake) return 5341;
            if (t.group_mode == kGroupBreak) return 5342;
            return 0;
        case kToolPlaceFigure: return by_step(s, {5041});
        case kToolCamera: return by_step(s, {5311, 5312});
        case kToolExtrude: return by_step(s, {5281});
        case kToolLathe: return by_step(s, {5291});
        case kToolTransform:
            if (t.transform_kind == kTransformRotate) {
                if (s == 0) return anything_selected ? 5393 : 5381;
                return by_step(s, {0, 5392, 5391});
            }
            if (t.transform_kind == kTransformScale) {
                if (s == 0) return anything_selected ? 5403 : 5381;
                return by_step(s, {0, 5402, 5401});
            }
            if (t.transform_kind == kTransformReposition && s == 0) return anything_selected ? 5411 : 5381;
            return 0;
        case kToolZoom:
            if (t.zoom_mode == kZoomWindow) return by_step(s, {5332, 5333});
            if (s != 0) return 0;
            return t.zoom_mode == kZoomOut ? 5334 : 5331;
        case kToolLight: return by_step(s, {5321, 5322});
        case kToolPaste:
        case kToolImport: return by_step(s, {5301});
        case kToolWalk: return by_step(s, {5371, 5372});
        case kToolWindowSelect: return by_step(s, {5351, 5352});
        case kToolReshape: return by_step(s, {5361});
        case kToolReach: return by_step(s, {5421});
        case kToolAddForce: return by_step(s, {5422});
        case kToolEditForce: return by_step(s, {5423});
        default: return 0;
    }
}

std::string tool_prompt_text(const ToolState& t, const ToolOptions& o, bool anything_selected) {
    if (t.current == kToolSelect && t.group_mode == kGroupNone) return t.last_picked;
    const int number = tool_prompt_number(t, o, anything_selected);
    if (number == 0) return {};
    const auto text = string_table_find(number);
    return text ? std::string(*text) : std::string();
}

}  // namespace fg
