#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "resources/fonts/font_resources.h"
#include "text/stroke_font.h"
#include "text/text_bytes.h"
#include "text/text_object.h"

namespace fg {
namespace {

int segments_of(const Glyph& g) {
    int n = 0;
    for (const auto& line : g.polylines) n += int(line.size()) - 1;
    return n;
}

TEST(StrokeFonts, EveryFontReadsWithItsLayout) {
    for (int i = 0; i < kStrokeFontCount; ++i) {
        SCOPED_TRACE(font_resource_name(i));
        const StrokeFont* f = font_load(i);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->first, 32);
        EXPECT_EQ(f->last, 128);
        EXPECT_EQ(f->glyphs.size(), 97u);  // printable ASCII, DEL and the degree sign
        EXPECT_EQ(f->cell, 32);
        EXPECT_EQ(&font_glyph(*f, 200), &font_glyph(*f, '?'));
        // Every glyph stays within the share of the cell a text's box allows.
        for (const Glyph& g : f->glyphs)
            for (const auto& line : g.polylines)
                for (const FontPoint& p : line) EXPECT_LE(p.y, 40);
    }
    EXPECT_EQ(font_load(9), nullptr);
    EXPECT_EQ(font_load(-1), nullptr);
}

// Segment counts and advances taken from the Hershey source lines quoted.
TEST(StrokeFonts, GlyphsMatchTheirHersheySource) {
    struct Case {
        const char* font;
        char ch;
        int segments;
        int advance;
        // rowmans 'A' is "  501  9I[RFJ[ RRFZ[ RMTWT": three strokes, I to [ = 18.
    };
    const Case cases[] = {
        {"romans", 'A', 3, 18},   {"romans", 'g', 19, 19},  {"romanc", 'B', 33, 22},  {"romant", 'W', 21, 24},
        {"greeks", 'a', 20, 21},  {"greekc", 'Q', 19, 22},  {"italicc", 'f', 29, 17}, {"italict", '&', 60, 26},
        {"scripts", 's', 12, 11}, {"scriptc", 'Z', 38, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + c.ch);
        const StrokeFont* f = font_load(font_index_by_name(c.font));
        ASSERT_NE(f, nullptr);
        const Glyph& g = font_glyph(*f, std::uint8_t(c.ch));
        EXPECT_EQ(segments_of(g), c.segments);
        EXPECT_EQ(g.width + 1, c.advance);
    }
    // Hershey's y grows downwards with the capitals' tops at -12: the
    // simplex "A" starts at its apex, x 9 (R less I), y 16 + 12.
    const Glyph& a = font_glyph(*font_load(0), 'A');
    EXPECT_EQ(a.polylines[0][0].x, 9);
    EXPECT_EQ(a.polylines[0][0].y, 28);
    EXPECT_EQ(a.polylines[0][1].y, 7);  // the baseline
}

TEST(StrokeFonts, EveryFontHasADegreeRingAt128) {
    for (int i = 0; i < kStrokeFontCount; ++i) {
        SCOPED_TRACE(font_resource_name(i));
        const StrokeFont& f = *font_load(i);
        const Glyph& degree = font_glyph(f, kDegreeByte);
        ASSERT_FALSE(degree.polylines.empty());
        const auto& ring = degree.polylines[0];
        EXPECT_EQ(ring.front().x, ring.back().x);
        EXPECT_EQ(ring.front().y, ring.back().y);
        // In the upper half of a capital, as a degree sign stands.
        auto lowest = [](const Glyph& g) {
            int y = 255;
            for (const auto& line : g.polylines)
                for (const FontPoint& p : line) y = std::min(y, int(p.y));
            return y;
        };
        auto highest = [](const Glyph& g) {
            int y = 0;
            for (const auto& line : g.polylines)
                for (const FontPoint& p : line) y = std::max(y, int(p.y));
            return y;
        };
        const Glyph& capital = font_glyph(f, 'H');
        EXPECT_GT(lowest(degree), (lowest(capital) + highest(capital)) / 2);
        EXPECT_NE(&degree, &font_glyph(f, '?'));
    }
}

TEST(StrokeFonts, FontNamesAreFoundInAnyCase) {
    EXPECT_EQ(font_index_by_name("romans"), 0);
    EXPECT_EQ(font_index_by_name("ROMANCOM"), 1);
    EXPECT_EQ(font_index_by_name("ScriptC"), 8);
    EXPECT_EQ(font_index_by_name("gothic"), -1);
    EXPECT_EQ(font_display_name(2), "Roman Heavy");
}

TEST(StrokeFonts, RefusesDamagedFontBytes) {
    const auto good = font_resource(0);
    const std::vector<std::uint8_t> base(good.begin(), good.end());
    auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"shorter than the header", [](auto& b) { b.resize(100); }},
        {"last before first", [](auto& b) { b[85] = 20; }},
        {"replacement past the glyphs", [](auto& b) { b[98] = 97; }},
        {"cell of zero", [](auto& b) { b[88] = 0, b[89] = 0; }},
        {"glyph table outside", [&](auto& b) { put32(b, 110, std::uint32_t(b.size())); }},
        {"width table outside", [&](auto& b) { put32(b, 114, 0xFFFFFFF0u); }},
        {"strokes outside", [&](auto& b) { put32(b, 134, std::uint32_t(b.size() + 1)); }},
        {"last glyph cut short", [](auto& b) { b.resize(b.size() - 1); }},
        {"a mark that is neither pen up nor end", [](auto& b) { b[b.size() - 1] = 7; }},
        {"glyph offset past the strokes", [](auto& b) { b[138] = 0xFF, b[139] = 0xFF; }},
    };
    std::string error;
    ASSERT_TRUE(stroke_font_read(base, error));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = base;
        c.damage(bytes);
        error.clear();
        EXPECT_FALSE(stroke_font_read(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(TextBytes, DegreeSignAndLatin1RoundTrip) {
    EXPECT_EQ(text_bytes_from_utf8("90\xC2\xB0"), std::string("90\x80"));
    EXPECT_EQ(text_bytes_to_utf8(std::string("90\x80")), "90\xC2\xB0");
    EXPECT_EQ(text_bytes_from_utf8("caf\xC3\xA9"), std::string("caf\xE9"));
    EXPECT_EQ(text_bytes_to_utf8(std::string("caf\xE9")), "caf\xC3\xA9");
    // Characters no byte stands for, control codes and broken UTF-8 become "?".
    EXPECT_EQ(text_bytes_from_utf8("\xE2\x82\xAC\t\xC3"), "???");
    EXPECT_EQ(text_bytes_to_utf8(std::string("\x01\x85")), "??");
}

}  // namespace
}  // namespace fg
