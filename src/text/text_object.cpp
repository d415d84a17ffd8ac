#include "text/text_object.h"

#include <cmath>

#include "text/dimension.h"

namespace fg {

namespace {

constexpr double kShortest = 1e-6;  // baselines and heights below this draw nothing

double justification_share(TextJustification j) {
    switch (j) {
        case TextJustification::Centre: return 0.5;
        case TextJustification::Right: return 1.0;
        case TextJustification::Left: break;
    }
    return 0.0;
}

struct D3 {
    double x, y, z;
};
D3 d3(const Vec3& v) { return {v.x, v.y, v.z}; }
D3 sub(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 cross(const D3& a, const D3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(const D3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
D3 scaled(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

bool string_fits(std::string_view bytes) {
    return !bytes.empty() && bytes.size() <= kTextMaxLength && bytes.find('\0') == std::string_view::npos;
}

}  // namespace

TextMeasure text_measure(std::string_view bytes, const StrokeFont& font) {
    TextMeasure m;
    m.cell = font.cell;
    for (const char ch : bytes) {
        const Glyph& g = font_glyph(font, static_cast<std::uint8_t>(ch));
        if (g.width != kGlyphNoAdvance) m.advance += g.width + 1;
        for (const auto& line : g.polylines)
            if (line.size() > 1) m.segments += int(line.size()) - 1;
    }
    return m;
}

std::optional<int> text_height_from(double setting) {
    if (!std::isfinite(setting)) return std::nullopt;
    const double whole = std::trunc(setting);
    if (whole < kTextHeightMin || whole > kTextHeightMax) return std::nullopt;
    return int(whole);
}

bool text_layout(std::string_view bytes, const StrokeFont& font, double height, const Vec3& p0, Vec3& p1, Vec3& p2) {
    const TextMeasure m = text_measure(bytes, font);
    if (m.advance == 0 || m.cell == 0) return false;
    p2 = {p0.x, float(double(p0.y) + height), p0.z};
    p1 = {float(double(p0.x) + height / m.cell * m.advance), p0.y, p0.z};
    return true;
}

std::optional<TextPayload> text_payload_make(std::string_view bytes, int font, double height,
                                             TextJustification justification, const Vec3& point) {
    const std::optional<int> whole = text_height_from(height);
    const StrokeFont* f = font_load(font);
    if (!whole || !f || !string_fits(bytes)) return std::nullopt;
    TextPayload p;
    p.font = std::uint8_t(font);
    p.justification = justification;
    p.bytes = std::string(bytes);
    p.points[0] = point;
    if (!text_layout(bytes, *f, *whole, point, p.points[1], p.points[2])) return std::nullopt;
    return p;
}

bool text_frame(const TextPayload& text, Matrix4& frame) {
    const D3 p0 = d3(text.points[0]);
    const D3 b = sub(d3(text.points[1]), p0);
    const D3 h = sub(d3(text.points[2]), p0);
    const D3 n = cross(h, b);
    const D3 u = cross(n, h);
    const double lu = length(u), lh = length(h), ln = length(n);
    if (lu < kShortest * kShortest || lh < kShortest || ln < kShortest * kShortest) return false;
    const D3 x = scaled(u, 1 / lu), y = scaled(h, 1 / lh), z = scaled(n, 1 / ln);
    const double j = justification_share(text.justification);
    const D3 o = sub(p0, scaled(b, j));
    matrix_identity(frame);
    const D3 rows[4] = {x, y, z, o};
    for (int r = 0; r < 4; ++r) {
        frame.m[r][0] = float(rows[r].x);
        frame.m[r][1] = float(rows[r].y);
        frame.m[r][2] = float(rows[r].z);
    }
    return true;
}

int text_strokes(const TextPayload& text, std::vector<Vec3>& ends) {
    const StrokeFont* font = font_load(text.font);
    if (!font) return 0;
    const D3 p0 = d3(text.points[0]);
    const double lb = length(sub(d3(text.points[1]), p0));
    const double lh = length(sub(d3(text.points[2]), p0));
    if (lb < kShortest || lh < kShortest) return 0;
    const TextMeasure m = text_measure(text.bytes, *font);
    Matrix4 frame;
    if (m.advance == 0 || m.cell == 0 || !text_frame(text, frame)) return 0;
    const double sx = lb / m.advance, sy = lh / m.cell;
    int written = 0;
    int offset = 0;
    for (const char ch : text.bytes) {
        const Glyph& g = font_glyph(*font, static_cast<std::uint8_t>(ch));
        for (const auto& line : g.polylines) {
            for (std::size_t i = 1; i < line.size(); ++i) {
                Vec3 a{float((line[i - 1].x + offset) * sx), float(line[i - 1].y * sy), 0};
                Vec3 b{float((line[i].x + offset) * sx), float(line[i].y * sy), 0};
                point_transform(a, frame);
                point_transform(b, frame);
                ends.push_back(a);
                ends.push_back(b);
                ++written;
            }
        }
        if (g.width != kGlyphNoAdvance) offset += g.width + 1;
    }
    return written;
}

int text_lines_append(const ObjectRecord& record, std::vector<Vec3>& ends) {
    if (const auto* text = std::get_if<TextPayload>(&record.payload)) return text_strokes(*text, ends);
    if (const auto* dimension = std::get_if<DimensionPayload>(&record.payload)) {
        const int label = text_strokes(dimension_label(*dimension), ends);
        return label + dimension_lines(*dimension, ends);
    }
    return 0;
}

std::optional<ObjectRecord> text_to_lines(const ObjectRecord& text) {
    std::size_t room = 0;
    if (const auto* t = std::get_if<TextPayload>(&text.payload)) {
        const StrokeFont* font = font_load(t->font);
        if (!font) return std::nullopt;
        room = std::size_t(text_measure(t->bytes, *font).segments);
    } else if (const auto* d = std::get_if<DimensionPayload>(&text.payload)) {
        const StrokeFont* font = font_load(d->font);
        if (!font) return std::nullopt;
        room = std::size_t(text_measure(d->bytes, *font).segments + dimension_segment_count(d->kind));
    } else {
        return std::nullopt;
    }
    ObjectRecord lines = text;
    lines.next = nullptr;
    lines.type = ObjectType::LineSet;
    LineSetPayload set;
    set.ends.reserve(2 * room);
    text_lines_append(text, set.ends);
    lines.payload = std::move(set);
    return lines;
}

int text_current_height(const TextPayload& text) {
    const double h = length(sub(d3(text.points[2]), d3(text.points[0])));
    return int(std::floor(h + 0.5));
}

bool text_replace_string(TextPayload& text, std::string_view bytes) {
    const StrokeFont* font = font_load(text.font);
    if (!font || !string_fits(bytes)) return false;
    const int old_advance = text_measure(text.bytes, *font).advance;
    const int new_advance = text_measure(bytes, *font).advance;
    const D3 p0 = d3(text.points[0]);
    const D3 b = sub(d3(text.points[1]), p0);
    if (old_advance == 0 || new_advance == 0 || length(b) < kShortest) return false;
    const D3 nb = scaled(b, double(new_advance) / old_advance);
    text.bytes = std::string(bytes);
    text.points[1] = {float(p0.x + nb.x), float(p0.y + nb.y), float(p0.z + nb.z)};
    return true;
}

}  // namespace fg
