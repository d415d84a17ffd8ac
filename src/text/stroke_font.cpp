#include "text/stroke_font.h"

#include <array>
#include <cctype>

#include "resources/fonts/font_resources.h"

namespace fg {

namespace {

// Offsets of the fields the program reads in a font's header.
constexpr std::size_t kHeaderBytes = 138;
constexpr std::size_t kFirstCodeAt = 84;
constexpr std::size_t kLastCodeAt = 85;
constexpr std::size_t kCellHeightAt = 88;
constexpr std::size_t kReplacementAt = 98;
constexpr std::size_t kGlyphTableAt = 110;
constexpr std::size_t kWidthTableAt = 114;
constexpr std::size_t kStrokeDataAt = 134;

// A stroke byte pair whose x is this is a mark, not a point.
constexpr std::uint8_t kMark = 255;
constexpr std::uint8_t kPenUp = 254;
constexpr std::uint8_t kGlyphEnd = 255;

struct FontName {
    std::string_view shown;
    std::string_view short_name;
};
constexpr std::array<FontName, kStrokeFontCount> kFontNames{{
    {"Roman Light", "romans"},
    {"Roman", "romanc"},
    {"Roman Heavy", "romant"},
    {"Greek Light", "greeks"},
    {"Greek", "greekc"},
    {"Italic", "italicc"},
    {"Italic Heavy", "italict"},
    {"Script Light", "scripts"},
    {"Script", "scriptc"},
}};

std::optional<StrokeFont> refuse(std::string& error, const char* reason) {
    error = reason;
    return std::nullopt;
}

std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t u16_at(std::span<const std::uint8_t> b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

// Reads one glyph's strokes from `at` to its end mark, within the bytes.
bool read_strokes(std::span<const std::uint8_t> bytes, std::size_t at, Glyph& glyph) {
    std::vector<FontPoint> line;
    for (;;) {
        if (at + 2 > bytes.size()) return false;
        const std::uint8_t x = bytes[at], y = bytes[at + 1];
        at += 2;
        if (x == kMark) {
            if (y != kPenUp && y != kGlyphEnd) return false;
            if (!line.empty()) glyph.polylines.push_back(std::move(line));
            line.clear();
            if (y == kGlyphEnd) return true;
            continue;
        }
        line.push_back({x, y});
    }
}

}  // namespace

std::optional<StrokeFont> stroke_font_read(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < kHeaderBytes) return refuse(error, "the font is shorter than its header");
    StrokeFont font;
    font.first = bytes[kFirstCodeAt];
    font.last = bytes[kLastCodeAt];
    font.cell = std::int16_t(u16_at(bytes, kCellHeightAt));
    font.replacement = bytes[kReplacementAt];
    if (font.last < font.first) return refuse(error, "the font's last character comes before its first");
    if (font.cell <= 0) return refuse(error, "the font's cell height is not positive");
    const std::size_t count = std::size_t(font.last) - font.first + 1;
    if (font.replacement >= count) return refuse(error, "the font's replacement glyph does not exist");
    const std::uint64_t glyph_table = u32_at(bytes, kGlyphTableAt);
    const std::uint64_t width_table = u32_at(bytes, kWidthTableAt);
    const std::uint64_t strokes = u32_at(bytes, kStrokeDataAt);
    if (glyph_table + 2 * count > bytes.size() || width_table + 2 * count > bytes.size() || strokes > bytes.size())
        return refuse(error, "a table of the font lies outside its bytes");
    font.glyphs.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Glyph& g = font.glyphs[i];
        g.width = bytes[width_table + 2 * i];
        const std::uint64_t at = strokes + u16_at(bytes, glyph_table + 2 * i);
        if (!read_strokes(bytes, at, g)) return refuse(error, "a glyph of the font does not end within its bytes");
    }
    return font;
}

const StrokeFont* font_load(int index) {
    // The fonts are constant data compiled into the program: read once, and
    // never changed afterwards.
    static const std::array<std::optional<StrokeFont>, kStrokeFontCount> fonts = [] {
        std::array<std::optional<StrokeFont>, kStrokeFontCount> out;
        std::string error;
        for (int i = 0; i < kStrokeFontCount; ++i) out[std::size_t(i)] = stroke_font_read(font_resource(i), error);
        return out;
    }();
    if (index < 0 || index >= kStrokeFontCount || !fonts[std::size_t(index)]) return nullptr;
    return &*fonts[std::size_t(index)];
}

std::string_view font_display_name(int index) {
    return index >= 0 && index < kStrokeFontCount ? kFontNames[std::size_t(index)].shown : std::string_view();
}

std::string_view font_short_name(int index) {
    return index >= 0 && index < kStrokeFontCount ? kFontNames[std::size_t(index)].short_name : std::string_view();
}

int font_index_by_name(std::string_view name) {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (int i = 0; i < kStrokeFontCount; ++i)
        if (same(name, kFontNames[std::size_t(i)].short_name) || same(name, font_resource_name(i))) return i;
    return -1;
}

const Glyph& font_glyph(const StrokeFont& font, std::uint8_t byte) {
    if (byte < font.first || byte > font.last) return font.glyphs[font.replacement];
    return font.glyphs[std::size_t(byte - font.first)];
}

}  // namespace fg
