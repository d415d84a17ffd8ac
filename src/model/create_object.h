#pragma once
// The one way a drawing tool's points become a new record, shared by the
// mouse, the keyboard entry and figuranto-cli: build in the view's
// coordinates, then place the result in the drawing.

#include <array>
#include <span>
#include <string_view>

#include "drawing/drawing.h"
#include "model/modelling_settings.h"
#include "model/tool_kind.h"
#include "text/dimension.h"

namespace fg {

// Points a tool collects before it builds: p0..p3.
inline constexpr std::size_t kToolPointCount = 4;
using ToolPoints = std::array<Vec3, kToolPointCount>;

// What a build needs besides its points.
struct ModelContext {
    Drawing& drawing;
    const ModellingSettings& settings;
    Matrix4 view_matrix;  // drawing to view coordinates of the view the points were placed in
};

// The record's name for a tool ("BOX", "SPHERE", ...); empty for tools that
// build nothing.
std::string_view tool_keyword(int tool, const ModellingSettings& settings);

// Whether create_object builds something for the tool (dimensions and texts
// have their own calls below; the others are no drawing tools).
bool tool_builds_object(int tool);

// Builds the tool's object from the points (view coordinates; `constraint`:
// Shift was held at the last point), appends it to the drawing, marks the
// drawing modified, fits its box, maps it into drawing coordinates and
// stands it on the floor when the floor lock is on. The extrude and lathe
// tools sweep the selected flat shapes and delete them. None, with the
// drawing unchanged, when the builder refused or memory ran out.
ObjectRecord* create_object(ModelContext& ctx, int tool, bool constraint, const ToolPoints& points);

// What the text tool builds besides its point: the characters (bytes, one
// glyph each), the font 0-8, the height setting and the justification.
struct TextRequest {
    std::string_view bytes;
    int font = 0;
    double height = 0;
    TextJustification justification = TextJustification::Left;
};

// The text tool's object: a text at the point (view coordinates), upright
// and reading from left to right in that view, mapped into drawing
// coordinates like every new record. None, with the drawing unchanged, for
// an empty or too long text, a font that does not exist or a height
// outside 1-255.
ObjectRecord* create_text(ModelContext& ctx, const Vec3& view_point, const TextRequest& request);

// The dimension tool's object: the measured points and the label point (view
// coordinates), its label laid out in that view, mapped into drawing
// coordinates. None, with the drawing unchanged, for an empty or too long
// label or a height outside 1-255.
ObjectRecord* create_dimension(ModelContext& ctx, const DimensionRequest& request);

// Grows a flat shape by one point (given in view coordinates) at its end.
// None for a record that is not a flat shape.
ObjectRecord* append_polyline_point(ModelContext& ctx, ObjectRecord& record, const Vec3& view_point);

// Appends the second record to the first and deletes the second. Both must
// be of one type: two open flat shapes (points joined) or two solids (faces
// renumbered). None, with both unchanged, otherwise.
ObjectRecord* join_objects(Drawing& drawing, ObjectRecord& first, ObjectRecord& second);

}  // namespace fg
