#include "app/tools.h"

#include "figure/figure.h"
#include "resources/strings/string_table.h"

namespace fg {

namespace {

using P = Prompt;

// The prompt of a tool that steps through a fixed list: step 0 first, then one per step.
Prompt by_step(int step, std::initializer_list<Prompt> prompts) {
    if (step < 0 || step >= static_cast<int>(prompts.size())) return P::None;
    return *(prompts.begin() + step);
}

}  // namespace

Prompt tool_prompt_number(const ToolState& t, const ToolOptions& o, bool anything_selected) {
    const int s = t.step;
    switch (t.current) {
        case kToolBox:
            if (s == 0) return P::BoxFirst;
            if (!t.first_stage) return P::BoxDepth;
            return t.constraint ? P::BoxCube : P::BoxFrontCorner;
        case kToolSphere: return by_step(s, {P::SphereCentre, P::SphereRadius});
        case kToolCone: return by_step(s, {P::ConeBase, P::ConeTop, P::ConeBaseRadius, P::ConeTopRadius});
        case kToolCylinder:
            return o.cylinder_hollow ? by_step(s, {P::HollowCylinderBase, P::HollowCylinderTop, P::HollowCylinderOuter,
                                                   P::HollowCylinderInner})
                                     : by_step(s, {P::CylinderBase, P::CylinderTop, P::CylinderRadius});
        case kToolSurface: return by_step(s, {P::SurfaceFirst, P::SurfaceSecond, P::SurfaceThird, P::SurfaceFourth});
        case kToolTorus: return by_step(s, {P::TorusCentre, P::TorusTube, P::TorusTubeRadius});
        case kToolWedge:
            if (s == 0) return P::WedgeCentre;
            if (s == 2) return P::WedgeEnd;
            return t.first_stage ? P::WedgeStart : P::WedgeHeight;
        case kToolLine:
            if (s == 0) return P::LineFirst;
            return t.first_stage ? P::LineSecond : P::LineNext;
        case kToolArc:
            return o.arc_start_middle_end ? by_step(s, {P::ArcSmeStart, P::ArcSmeMiddle, P::ArcSmeEnd})
                                          : by_step(s, {P::ArcCseCentre, P::ArcCseStart, P::ArcCseEnd});
        case kToolCurve:
            if (s == 0) return P::CurveFirst;
            if (s == 1) return P::CurveFirstControl;
            if (s == 2) return t.later_span ? P::CurveNextSpanEnd : P::CurveFirstSpanEnd;
            if (s == 3) return t.later_span ? P::CurveNextEndControl : P::CurveFirstEndControl;
            return P::None;
        case kToolEllipse:
            if (o.ellipse_three_points) {
                if (s == 0) return P::EllipseFirstPoint;
                if (s == 1) return P::EllipseSecondPoint;
                if (s == 2) return t.constraint ? P::CircleThirdPoint : P::EllipseThirdPoint;
                return P::None;
            }
            if (s == 0) return P::EllipseFirstCorner;
            if (s == 1) return t.constraint ? P::CircleTwoPoints : P::EllipseOppositeCorner;
            return P::None;
        case kToolRegularPolygon: return by_step(s, {P::RegularPolygonCentre, P::RegularPolygonVertex});
        case kToolRectangle:
            if (s == 0) return P::RectangleFirst;
            if (s == 1) return t.constraint ? P::Square : P::RectangleOpposite;
            return P::None;
        case kToolPolygon:
            if (s == 0) return P::PolygonFirst;
            if (s == 1) return P::PolygonSecond;
            if (s == 2) return t.polygon_vertices <= 2 ? P::PolygonThird : P::PolygonNext;
            return P::None;
        case kToolDimension:
            if (o.dimension_kind == DimensionKind::Vertical)
                return by_step(s, {P::DimVerticalFirst, P::DimVerticalSecond, P::DimVerticalLabel});
            if (o.dimension_kind == DimensionKind::Aligned)
                return by_step(s, {P::DimAlignedFirst, P::DimAlignedSecond, P::DimAlignedLabel});
            if (o.dimension_kind == DimensionKind::Angled)
                return by_step(s, {P::DimAngleVertex, P::DimAngleFirstLeg, P::DimAngleSecondLeg, P::DimAngleLabel});
            return by_step(s, {P::DimHorizontalFirst, P::DimHorizontalSecond, P::DimHorizontalLabel});
        case kToolText:
            if (s != 0) return P::None;
            return o.text_justification == TextJustification::Centre  ? P::TextCentre
                   : o.text_justification == TextJustification::Right ? P::TextRight
                                                                      : P::TextLeft;
        case kToolSelect:
            if (t.group_mode == kGroupMake) return P::Group;
            if (t.group_mode == kGroupBreak) return P::Ungroup;
            return P::None;
        case kToolPlaceFigure: return by_step(s, {P::PlaceFigure});
        case kToolCamera: return by_step(s, {P::CameraPosition, P::CameraTarget});
        case kToolExtrude: return by_step(s, {P::Extrude});
        case kToolLathe: return by_step(s, {P::Lathe});
        case kToolTransform:
            if (t.transform_kind == kTransformRotate) {
                if (s == 0) return anything_selected ? P::RotateCentre : P::TransformSelectFirst;
                return by_step(s, {P::None, P::RotateAxis, P::RotateDrag});
            }
            if (t.transform_kind == kTransformScale) {
                if (s == 0) return anything_selected ? P::ScaleFixedPoint : P::TransformSelectFirst;
                return by_step(s, {P::None, P::ScaleDirection, P::ScaleDrag});
            }
            if (t.transform_kind == kTransformReposition && s == 0)
                return anything_selected ? P::RepositionDrag : P::TransformSelectFirst;
            return P::None;
        case kToolZoom:
            if (t.zoom_mode == kZoomWindow) return by_step(s, {P::ZoomWindowFirst, P::ZoomWindowOpposite});
            if (s != 0) return P::None;
            return t.zoom_mode == kZoomOut ? P::ZoomOutCentre : P::ZoomCentre;
        case kToolLight: return by_step(s, {P::LightPosition, P::LightTarget});
        case kToolPaste:
        case kToolImport: return by_step(s, {P::Paste});
        case kToolWalk: return by_step(s, {P::WalkStart, P::WalkNext});
        case kToolWindowSelect: return by_step(s, {P::WindowFirst, P::WindowOpposite});
        case kToolReshape: return by_step(s, {P::Reshape});
        case kToolReach: return by_step(s, {P::Reach});
        case kToolAddForce: return by_step(s, {P::ForceAdd});
        case kToolEditForce: return by_step(s, {P::ForceEdit});
        default: return P::None;
    }
}

std::string tool_prompt_text(const ToolState& t, const ToolOptions& o, bool anything_selected) {
    if (t.current == kToolSelect && t.group_mode == kGroupNone) return segment_display_name(t.last_picked);
    const Prompt prompt = tool_prompt_number(t, o, anything_selected);
    if (prompt == P::None) return {};
    const auto text = string_table_find(prompt);
    return text ? std::string(*text) : std::string();
}

}  // namespace fg
