#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/matrix4.h"
#include "text/stroke_font.h"
#include "text/text_bytes.h"
#include "text/text_object.h"

namespace fg {
namespace {

constexpr int kRomans = 0;

int advance_of(const StrokeFont& f, char c) { return font_glyph(f, std::uint8_t(c)).width + 1; }

TextPayload make(std::string_view bytes, double height, TextJustification j = TextJustification::Left,
                 Vec3 at = {10, 20, 30}) {
    auto p = text_payload_make(bytes, kRomans, height, j, at);
    EXPECT_TRUE(p.has_value());
    return p.value_or(TextPayload{});
}

TEST(TextLayout, WidthIsTheSumOfAdvancesTimesTheScale) {
    const StrokeFont& f = *font_load(kRomans);
    const TextPayload t = make("ABC", 5);
    const double advances = advance_of(f, 'A') + advance_of(f, 'B') + advance_of(f, 'C');
    EXPECT_EQ(text_measure("ABC", f).advance, advances);
    EXPECT_NEAR(t.points[1].x - t.points[0].x, 5.0 / 32 * advances, 1e-5);
    EXPECT_FLOAT_EQ(t.points[1].y, 20);
    EXPECT_FLOAT_EQ(t.points[2].y - t.points[0].y, 5);  // |P2 - P0| is the height
    EXPECT_FLOAT_EQ(t.points[2].x, 10);
}

TEST(TextLayout, StrokesScaleAndCountAsMeasured) {
    const StrokeFont& f = *font_load(kRomans);
    const TextPayload t = make("A.", 32);  // one font unit per drawing unit
    std::vector<Vec3> ends;
    EXPECT_EQ(text_strokes(t, ends), text_measure("A.", f).segments);
    ASSERT_EQ(ends.size(), 2u * std::size_t(text_measure("A.", f).segments));
    // The apex of "A" (9, 28) and the dot's first point, one advance on.
    EXPECT_NEAR(ends[0].x, 10 + 9, 1e-4);
    EXPECT_NEAR(ends[0].y, 20 + 28, 1e-4);
    EXPECT_NEAR(ends[0].z, 30, 1e-4);
    const FontPoint dot = font_glyph(f, '.').polylines[0][0];
    const std::size_t first_dot = 2 * std::size_t(3);
    EXPECT_NEAR(ends[first_dot].x, 10 + advance_of(f, 'A') + dot.x, 1e-4);
    EXPECT_NEAR(ends[first_dot].y, 20 + dot.y, 1e-4);
}

TEST(TextLayout, JustificationPutsTheClickAtTheStartMiddleOrEnd) {
    struct Case {
        TextJustification j;
        double share;
    };
    for (const Case c :
         {Case{TextJustification::Left, 0}, Case{TextJustification::Centre, 0.5}, Case{TextJustification::Right, 1}}) {
        SCOPED_TRACE(int(c.j));
        const TextPayload t = make("HI", 10, c.j);
        Matrix4 frame;
        ASSERT_TRUE(text_frame(t, frame));
        const double length = t.points[1].x - t.points[0].x;
        EXPECT_NEAR(frame.m[3][0], 10 - c.share * length, 1e-4);  // the glyphs' origin
        EXPECT_NEAR(frame.m[3][1], 20, 1e-5);
        // The clicked point is where the share of the baseline lies.
        std::vector<Vec3> ends;
        text_strokes(t, ends);
        float right = -1e9f;
        for (const Vec3& e : ends) right = std::max(right, e.x);
        EXPECT_LE(right, 10 + (1 - c.share) * length + 1e-4);
    }
}

TEST(TextLayout, HeightsOutsideOneTo255AreRefused) {
    struct Case {
        double setting;
        std::optional<int> height;
    };
    const Case cases[] = {{0.8, std::nullopt},
                          {0, std::nullopt},
                          {-3, std::nullopt},
                          {1, 1},
                          {5.9, 5},
                          {255.5, 255},
                          {256, std::nullopt},
                          {511, std::nullopt},
                          {std::numeric_limits<double>::quiet_NaN(), {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(text_height_from(c.setting), c.height);
        EXPECT_EQ(text_payload_make("A", kRomans, c.setting, TextJustification::Left, {}).has_value(),
                  c.height.has_value());
    }
}

TEST(TextLayout, RefusesStringsATextCannotHold) {
    EXPECT_FALSE(text_payload_make("", kRomans, 5, TextJustification::Left, {}));
    EXPECT_FALSE(text_payload_make(std::string(81, 'x'), kRomans, 5, TextJustification::Left, {}));
    EXPECT_TRUE(text_payload_make(std::string(80, 'x'), kRomans, 5, TextJustification::Left, {}));
    EXPECT_FALSE(text_payload_make("A", 9, 5, TextJustification::Left, {}));
    // DEL does not advance: a string of it alone cannot be laid out.
    EXPECT_FALSE(text_payload_make("\x7F", kRomans, 5, TextJustification::Left, {}));
}

TEST(TextLayout, BytesOutsideTheFontDrawTheReplacementGlyph) {
    std::vector<Vec3> odd, question;
    text_strokes(make("\xC8", 8), odd);
    text_strokes(make("?", 8), question);
    EXPECT_FALSE(odd.empty());
    EXPECT_EQ(odd.size(), question.size());
    // The degree sign is its own glyph.
    std::vector<Vec3> degree;
    text_strokes(make(std::string(1, char(kDegreeByte)), 8), degree);
    EXPECT_NE(degree.size(), question.size());
}

TEST(TextLayout, AStretchedTextSpreadsItsGlyphs) {
    TextPayload t = make("AA", 32);
    std::vector<Vec3> plain, stretched;
    text_strokes(t, plain);
    t.points[1].x = t.points[0].x + 2 * (t.points[1].x - t.points[0].x);  // scaled by 2 in x
    text_strokes(t, stretched);
    ASSERT_EQ(plain.size(), stretched.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(stretched[i].x - 10, 2 * (plain[i].x - 10), 1e-3);
        EXPECT_NEAR(stretched[i].y, plain[i].y, 1e-4);
    }
}

TEST(TextLayout, DegenerateTextsDrawNothing) {
    TextPayload t = make("A", 5);
    t.points[1] = t.points[0];
    std::vector<Vec3> ends;
    EXPECT_EQ(text_strokes(t, ends), 0);
    t = make("A", 5);
    t.points[2] = t.points[1];  // height along the baseline: no plane
    EXPECT_EQ(text_strokes(t, ends), 0);
    EXPECT_TRUE(ends.empty());
}

TEST(TextLayout, ReplacingTheStringKeepsATurnedTextInPlace) {
    TextPayload t = make("AB", 10);
    // Turn the text a quarter about the vertical axis through its start.
    Matrix4 turn;
    matrix_rotation_axis(90, t.points[0], Vec3{t.points[0].x, t.points[0].y + 1, t.points[0].z}, turn);
    for (Vec3& p : t.points) point_transform(p, turn);
    const TextPayload before = t;
    ASSERT_TRUE(text_replace_string(t, "ABAB"));
    EXPECT_EQ(t.bytes, "ABAB");
    for (int k = 0; k < 3; k += 2) {
        EXPECT_FLOAT_EQ(t.points[std::size_t(k)].x, before.points[std::size_t(k)].x);
        EXPECT_FLOAT_EQ(t.points[std::size_t(k)].z, before.points[std::size_t(k)].z);
    }
    const Vec3 b0{before.points[1].x - before.points[0].x, 0, before.points[1].z - before.points[0].z};
    const Vec3 b1{t.points[1].x - t.points[0].x, 0, t.points[1].z - t.points[0].z};
    EXPECT_NEAR(b1.x, 2 * b0.x, 1e-4);  // the same direction, twice the advance
    EXPECT_NEAR(b1.z, 2 * b0.z, 1e-4);
    EXPECT_EQ(text_current_height(t), 10);
    EXPECT_FALSE(text_replace_string(t, ""));
    EXPECT_EQ(t.bytes, "ABAB");
}

TEST(TextLayout, LineSetCarriesTheHeaderAndEverySegment) {
    ObjectRecord r;
    object_set_type(r, ObjectType::Text);
    r.color = 0x123456;
    r.name = "TEXT";
    r.payload = make("Hi", 6);
    const auto lines = text_to_lines(r);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->type, ObjectType::LineSet);
    EXPECT_EQ(lines->color, 0x123456u);
    EXPECT_EQ(std::get<LineSetPayload>(lines->payload).ends.size(),
              2u * std::size_t(text_measure("Hi", *font_load(kRomans)).segments));
}

}  // namespace
}  // namespace fg
