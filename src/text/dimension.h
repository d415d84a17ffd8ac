#pragma once
// Dimensions as objects: the default label of a measured distance or angle,
// the payload of a new dimension, and the extension lines, dimension line,
// arc and arrows drawn after its label's strokes.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/object_record.h"

namespace fg {

// Segments a dimension adds after its label's strokes.
inline constexpr int kDimensionLinearSegments = 8;
inline constexpr int kDimensionAngledSegments = 46;
inline constexpr int kDimensionArcSteps = 40;
// Labels are drawn in Roman Light, centred on the label point.
inline constexpr int kDimensionFont = 0;

int dimension_segment_count(DimensionKind kind);

// A length in inches as the label shows it, unit mark included.
using LengthText = std::function<std::string(double inches)>;

// The default label for points in view coordinates: the horizontal or
// vertical distance, the aligned distance, or for an angle (p0 the vertex,
// p1 and p2 on the legs, counter-clockwise from p1 to p2) the degrees with
// three decimals and the degree sign.
std::string dimension_measure_text(DimensionKind kind, const Vec3& p0, const Vec3& p1, const Vec3& p2,
                                   const LengthText& length_text);

// What the dimension tool hands over: points in the coordinates of the view
// they were placed in. For the linear kinds `c` is not used.
struct DimensionRequest {
    DimensionKind kind = DimensionKind::Horizontal;
    Vec3 a, b, c;
    Vec3 label_point;  // the middle of the label
    std::string_view label;
    double height = 0;  // the text height setting
};

// The payload of a new dimension, its label laid out in the view's plane,
// turned along an aligned dimension (never upside down) and centred on the
// label point. None for an empty or too long label or a height outside 1-255.
std::optional<DimensionPayload> dimension_payload_make(const DimensionRequest& request);

// The label as a text: its font, justification, characters and P0-P2, so
// the text routines measure, frame and stroke it.
TextPayload dimension_label(const DimensionPayload& dimension);

// Appends the extension lines, dimension line and arrows (8 segments) or
// the legs, arc and arrows of an angle (46), as start, end pairs in the
// coordinates of the dimension's points; returns how many were added
// (none when the label spans no plane).
int dimension_lines(const DimensionPayload& dimension, std::vector<Vec3>& ends);

}  // namespace fg
