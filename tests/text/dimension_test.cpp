// Dimensions: the label's place and turn, the lines and arrows each layout
// rule gives, the angle's arc, and the default label in each unit.

#include <gtest/gtest.h>

#include <cmath>

#include "base/length_format.h"
#include "text/dimension.h"
#include "text/stroke_font.h"
#include "text/text_bytes.h"
#include "text/text_object.h"

namespace fg {
namespace {

constexpr double kHeight = 4;  // h: the label's height
constexpr double kTol = 1e-4;

DimensionPayload make(DimensionKind kind, Vec3 a, Vec3 b, Vec3 label_at, Vec3 c = {}, std::string_view label = "100") {
    auto d = dimension_payload_make(DimensionRequest{kind, a, b, c, label_at, label, kHeight});
    EXPECT_TRUE(d.has_value());
    return d.value_or(DimensionPayload{});
}

// The segments after the label's strokes, as (x0, y0, x1, y1) in the XY
// plane the fixtures lie in.
struct Seg {
    double x0, y0, x1, y1;
};
std::vector<Seg> lines_of(const DimensionPayload& d) {
    std::vector<Vec3> ends;
    const int n = dimension_lines(d, ends);
    EXPECT_EQ(n, dimension_segment_count(d.kind));
    std::vector<Seg> out;
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
        out.push_back({ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y});
    return out;
}

void expect_seg(const Seg& s, Seg want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(s.x0, want.x0, kTol);
    EXPECT_NEAR(s.y0, want.y0, kTol);
    EXPECT_NEAR(s.x1, want.x1, kTol);
    EXPECT_NEAR(s.y1, want.y1, kTol);
}

// The label's width along the baseline.
double label_width(const DimensionPayload& d) { return vec3_distance(d.points[0], d.points[1]); }

TEST(DimensionLabel, CentredOnTheLabelPointAndTurnedWithTheMeasuredLine) {
    struct Case {
        const char* what;
        DimensionKind kind;
        Vec3 a, b;
        double angle;  // of the baseline, degrees
    };
    const Case cases[] = {
        {"horizontal", DimensionKind::Horizontal, {0, 0, 0}, {50, 30, 0}, 0},
        {"vertical", DimensionKind::Vertical, {0, 0, 0}, {50, 30, 0}, 90},
        {"aligned up to the right", DimensionKind::Aligned, {0, 0, 0}, {10, 10, 0}, 45},
        // Measured from right to left: turned by 180, still reading forwards.
        {"aligned right to left", DimensionKind::Aligned, {10, 10, 0}, {0, 0, 0}, 45},
        {"aligned leftwards", DimensionKind::Aligned, {10, 0, 0}, {0, 0, 0}, 0},
        {"aligned up to the left", DimensionKind::Aligned, {10, 0, 0}, {0, 10, 0}, 315},
    };
    const Vec3 at{20, 30, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DimensionPayload d = make(c.kind, c.a, c.b, at);
        ASSERT_EQ(d.points.size(), 5u);
        const Vec3 &p0 = d.points[0], &p1 = d.points[1], &p2 = d.points[2];
        const double turn = std::atan2(double(p1.y) - p0.y, double(p1.x) - p0.x) * 180 / M_PI;
        EXPECT_NEAR(std::fmod(turn + 360, 360), c.angle, 1e-3);
        EXPECT_NEAR(vec3_distance(p0, p2), kHeight, 1e-4);
        // The label point is the middle of the label's height.
        EXPECT_NEAR((p0.x + p2.x) / 2, at.x, 1e-4);
        EXPECT_NEAR((p0.y + p2.y) / 2, at.y, 1e-4);
        EXPECT_FLOAT_EQ(p0.z, at.z);
        EXPECT_EQ(d.justification, TextJustification::Centre);
        EXPECT_EQ(d.font, kDimensionFont);
        EXPECT_TRUE(vec3_equal(d.points[3], c.a) && vec3_equal(d.points[4], c.b));
    }
}

TEST(DimensionLabel, RefusesWhatALabelCannotHold) {
    const Vec3 o{};
    for (std::string_view label : {std::string_view(""), std::string_view(std::string(81, 'x'))}) {
        EXPECT_FALSE(dimension_payload_make({DimensionKind::Horizontal, o, o, o, o, label, kHeight}));
    }
    EXPECT_FALSE(dimension_payload_make({DimensionKind::Horizontal, o, o, o, o, "1", 0.5}));
    EXPECT_FALSE(dimension_payload_make({DimensionKind::Horizontal, o, o, o, o, "1", 256}));
}

// Label "100" centred at x = 50 over A (0, 0) and B (100, 0): it fits with
// room, so the arrows point out from the feet and the dimension line runs
// from each foot to the label's near end.
TEST(DimensionLines, LabelBetweenThePointsSplitsTheDimensionLine) {
    const DimensionPayload d = make(DimensionKind::Horizontal, {0, 0, 0}, {100, 0, 0}, {50, 20, 0});
    const double w = label_width(d), L = 50 - w / 2, R = 50 + w / 2, h = kHeight;
    const auto s = lines_of(d);
    ASSERT_EQ(s.size(), 8u);
    expect_seg(s[0], {0, 0, 0, 20 + h / 2}, "extension at A, half a height past the line");
    expect_seg(s[1], {100, 0, 100, 20 + h / 2}, "extension at B");
    expect_seg(s[2], {0, 20, h / 2, 20 - h / 4}, "arrow at A");
    expect_seg(s[3], {0, 20, h / 2, 20 + h / 4}, "arrow at A");
    expect_seg(s[4], {0, 20, L, 20}, "line from A to the label");
    expect_seg(s[5], {100, 20, 100 - h / 2, 20 + h / 4}, "arrow at B");
    expect_seg(s[6], {100, 20, 100 - h / 2, 20 - h / 4}, "arrow at B");
    expect_seg(s[7], {100, 20, R, 20}, "line from B to the label");
}

// A label wider than the distance less one label height: the arrows stand
// outside pointing in, with tails of one label height, and the dimension
// line moves off the label (below it: both points are below).
TEST(DimensionLines, NarrowDistancePutsTheArrowsOutsidePointingIn) {
    const DimensionPayload d = make(DimensionKind::Horizontal, {6, 0, 0}, {0, 0, 0}, {3, 20, 0});
    const double h = kHeight, y = 20 - h;
    ASSERT_GT(label_width(d) + h, 6.0);
    const auto s = lines_of(d);
    ASSERT_EQ(s.size(), 8u);
    // The points were exchanged: A is the left one.
    expect_seg(s[0], {0, 0, 0, y + h / 2}, "extension at the left point");
    expect_seg(s[2], {0, y, -h / 2, y + h / 4}, "arrow at A, pointing right");
    expect_seg(s[4], {0, y, -h, y}, "tail beyond A");
    expect_seg(s[5], {6, y, 6 + h / 2, y - h / 4}, "arrow at B, pointing left");
    expect_seg(s[7], {6, y, 6 + h, y}, "tail beyond B");
}

// The label beside the points: the nearer arrow's line runs out to the
// label's near end, the other arrow keeps a tail.
TEST(DimensionLines, LabelBesideThePointsIsReachedFromTheNearerArrow) {
    const DimensionPayload d = make(DimensionKind::Horizontal, {0, 0, 0}, {40, 0, 0}, {70, 20, 0});
    const double h = kHeight, L = 70 - label_width(d) / 2;
    const auto s = lines_of(d);
    ASSERT_EQ(s.size(), 8u);
    expect_seg(s[2], {0, 20, -h / 2, 20 + h / 4}, "arrow at A points in from outside");
    expect_seg(s[4], {0, 20, -h, 20}, "tail at A");
    expect_seg(s[7], {40, 20, L, 20}, "line from B to the label");
}

// Points within half a label height of the dimension line: the extension
// lines still reach half a height on their own side.
TEST(DimensionLines, PointsNearTheLineKeepExtensionLinesOnTheirSide) {
    const DimensionPayload d = make(DimensionKind::Horizontal, {0, 19, 0}, {100, 21, 0}, {50, 20, 0});
    const double h = kHeight;
    const auto s = lines_of(d);
    ASSERT_EQ(s.size(), 8u);
    expect_seg(s[0], {0, 19 - h / 2, 0, 20 + h / 2}, "below the line, moved down");
    expect_seg(s[1], {100, 21 + h / 2, 100, 20 - h / 2}, "above the line, moved up");
}

TEST(DimensionLines, VerticalDimensionsMeasureAlongTheirTurnedLabel) {
    // The label turns 90 degrees: the feet lie on a vertical line through it.
    const DimensionPayload d = make(DimensionKind::Vertical, {0, 0, 0}, {5, 100, 0}, {-30, 50, 0});
    const auto s = lines_of(d);
    ASSERT_EQ(s.size(), 8u);
    expect_seg(s[0], {0, 0, -30 - kHeight / 2, 0}, "extension from the lower point");
    expect_seg(s[1], {5, 100, -30 - kHeight / 2, 100}, "extension from the upper point");
}

TEST(DimensionLines, AnAngleDrawsItsLegsArcAndArrows) {
    struct Case {
        const char* what;
        Vec3 c;
        double sweep;
    };
    // The second leg clockwise of the first sweeps the long way round.
    for (const Case k : {Case{"quarter", {0, 10, 0}, 90}, Case{"clockwise leg", {0, -10, 0}, 270}}) {
        SCOPED_TRACE(k.what);
        const Vec3 v{0, 0, 0}, b{10, 0, 0};
        const DimensionPayload d = make(DimensionKind::Angled, v, b, {20, 20, 0}, k.c);
        ASSERT_EQ(d.points.size(), 6u);
        const auto s = lines_of(d);
        ASSERT_EQ(s.size(), 46u);
        expect_seg(s[0], {0, 0, 10, 0}, "first leg");
        expect_seg(s[1], {0, 0, k.c.x, k.c.y}, "second leg");
        for (int i = 0; i < kDimensionArcSteps; ++i) {
            const double a0 = (k.sweep * i / kDimensionArcSteps) * M_PI / 180;
            const double a1 = (k.sweep * (i + 1) / kDimensionArcSteps) * M_PI / 180;
            expect_seg(s[std::size_t(2 + i)], {10 * std::cos(a0), 10 * std::sin(a0), 10 * std::cos(a1), 10 * std::sin(a1)},
                       "arc");
        }
        // The first arrow at the arc's start points back along it (clockwise).
        expect_seg(s[42], {10, 0, 10 - kHeight / 4, kHeight / 2}, "first arrow");
        expect_seg(s[43], {10, 0, 10 + kHeight / 4, kHeight / 2}, "first arrow");
        const double e = k.sweep * M_PI / 180;
        EXPECT_NEAR(s[44].x0, 10 * std::cos(e), kTol);
        EXPECT_NEAR(s[44].y0, 10 * std::sin(e), kTol);
    }
}

TEST(DimensionLines, LineSetHoldsTheLabelThenTheLines) {
    ObjectRecord r;
    object_set_type(r, ObjectType::Dimension);
    r.payload = make(DimensionKind::Aligned, {0, 0, 0}, {30, 40, 0}, {15, 25, 0});
    r.name = "DIMENSN";
    const auto set = text_to_lines(r);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->type, ObjectType::LineSet);
    EXPECT_EQ(set->name, "DIMENSN");
    const int label = text_measure("100", *font_load(kDimensionFont)).segments;
    EXPECT_EQ(std::get<LineSetPayload>(set->payload).ends.size(), 2u * std::size_t(label + kDimensionLinearSegments));
}

TEST(DimensionLines, ALabelWithoutAPlaneDrawsNoLines) {
    DimensionPayload d = make(DimensionKind::Horizontal, {0, 0, 0}, {10, 0, 0}, {5, 5, 0});
    d.points[2] = d.points[0];  // no height
    std::vector<Vec3> ends;
    EXPECT_EQ(dimension_lines(d, ends), 0);
    EXPECT_TRUE(ends.empty());
}

// The default label of each kind in each display unit.
TEST(DimensionMeasure, DefaultLabelsInEveryUnit) {
    struct Case {
        DisplayUnit unit;
        UnitFormat format;
        DimensionKind kind;
        Vec3 p1;
        const char* want;
    };
    const Vec3 p0{0, 0, 0};
    const Case cases[] = {
        {DisplayUnit::Inches, UnitFormat::Decimal, DimensionKind::Horizontal, {30.25f, 7, 0}, "30.250\""},
        {DisplayUnit::Inches, UnitFormat::Decimal, DimensionKind::Vertical, {30.25f, -7, 0}, "7.000\""},
        {DisplayUnit::Inches, UnitFormat::Decimal, DimensionKind::Aligned, {3, 4, 0}, "5.000\""},
        {DisplayUnit::Inches, UnitFormat::Architectural, DimensionKind::Horizontal, {30.25f, 0, 0}, "  2' 6  1/4 \""},
        {DisplayUnit::Feet, UnitFormat::Architectural, DimensionKind::Horizontal, {30, 0, 0}, "  2  1/2 '"},
        {DisplayUnit::Feet, UnitFormat::Engineering, DimensionKind::Aligned, {18, 24, 0}, "  2.50'"},
        {DisplayUnit::Feet, UnitFormat::Decimal, DimensionKind::Vertical, {0, 30, 0}, "2.5000'"},
        {DisplayUnit::Millimetres, UnitFormat::Decimal, DimensionKind::Horizontal, {1, 0, 0}, "25.4 mm."},
        {DisplayUnit::Centimetres, UnitFormat::Decimal, DimensionKind::Aligned, {3, 4, 0}, "12.70 cm."},
        {DisplayUnit::Metres, UnitFormat::Decimal, DimensionKind::Vertical, {0, 39.37008f, 0}, "1.0000 m. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        const Units units = units_make(int(c.unit), int(c.format));
        const auto length = [&](double v) { return unit_suffix(units, format_length(units, v)); };
        EXPECT_EQ(dimension_measure_text(c.kind, p0, c.p1, c.p1, length), c.want);
    }
}

TEST(DimensionMeasure, AnglesRunCounterClockwiseWithThreeDecimals) {
    const auto unused = [](double) { return std::string(); };
    const std::string degree(1, char(kDegreeByte));
    struct Case {
        Vec3 p1, p2;
        std::string want;
    };
    const Case cases[] = {
        {{10, 0, 0}, {0, 10, 0}, "90.000" + degree},
        {{10, 0, 0}, {0, -10, 0}, "270.000" + degree},
        {{10, 0, 0}, {10, 10, 7}, "45.000" + degree},  // the legs are taken in the vertex's plane
        {{0, 0, 0}, {0, 10, 0}, "0.000" + degree},     // a leg of no length measures nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(dimension_measure_text(DimensionKind::Angled, {0, 0, 0}, c.p1, c.p2, unused), c.want) << c.want;
}

}  // namespace
}  // namespace fg
