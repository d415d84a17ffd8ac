#include "app/settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/file_io.h"

namespace fg {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "zeruv.cfg";
constexpr const char* kRecentFile = "recently.cfg";
constexpr const char* kColorsFile = "custclr.cfg";
constexpr std::size_t kHeaderTextSize = 56;
constexpr float kSettingsVersion = 4.0f;
constexpr std::size_t kRecentMax = 4;

// The options as the block stores them, from offset 560: not in number order.
constexpr int kStoredOptionOrder[12] = {0, 1, 10, 5, 2, 3, 4, 9, 6, 7, 11, 12};

// Accepted values of each option.
struct Range {
    int low, high;
};
constexpr Range kOptionRanges[kDrawingOptionCount] = {
    {0, 1},   {0, 1}, {0, 1}, {0, 1},   {3, 255}, {3, 255}, {2, 255}, {0, 3},
    {1, 255}, {0, 9}, {0, 2}, {1, 255}, {1, 255}, {1, 255}, {0, 1},   {1, 255},
};

void take_float(ByteReader& in, float& field, float low, float high) {
    const float v = in.f32();
    if (in.ok() && std::isfinite(v) && v >= low && v <= high) field = v;
}

void take_i32(ByteReader& in, std::int32_t& field, std::int32_t low, std::int32_t high) {
    const std::int32_t v = in.i32();
    if (in.ok() && v >= low && v <= high) field = v;
}

void take_u8(ByteReader& in, std::uint8_t& field, int low, int high) {
    const std::uint8_t v = in.u8();
    if (in.ok() && v >= low && v <= high) field = v;
}

void take_letter(ByteReader& in, char& field) {
    const std::uint8_t v = in.u8();
    if (in.ok() && std::isupper(v)) field = static_cast<char>(v);
}

void take_path(ByteReader& in, std::string& field) {
    // A path without its terminating zero is damaged: keep the default.
    const std::string v = in.fixed_string(kStoredPathSize, false);
    if (in.ok() && v.size() < kStoredPathSize) field = v;
}

void put_path(ByteWriter& out, const std::string& path) {
    // A path too long for its field is stored empty, never cut short.
    out.fixed_string(path.size() < kStoredPathSize ? path : std::string(), kStoredPathSize);
}

}  // namespace

Settings settings_defaults(const std::string& start_dir, const std::string& program_dir) {
    Settings s;
    s.drawing_dir = start_dir;
    s.program_dir = program_dir;
    return s;
}

std::vector<std::uint8_t> settings_encode(const Settings& s) {
    ByteWriter out;
    put_path(out, s.drawing_dir);
    put_path(out, s.program_dir);
    for (float v : s.user_view) out.f32(v);
    for (float v : s.stage) out.f32(v);
    out.f32(s.text_height);
    out.f32(s.torus_start);
    out.f32(s.torus_end);
    out.i32(s.lathe_angle);
    for (int n : kStoredOptionOrder) out.u8(s.options[std::size_t(n)]);
    out.u8(s.extrusion_segments);
    out.u8(s.lathe_segments);
    out.u8(s.options[kOptSnapDivisions]);
    out.u8(s.options[kOptSnapDistance]);
    out.u8(s.options[kOptSelectBox]);
    out.u8(s.options[kOptRelativeCoordinates]);
    out.u8(s.unit);
    out.u8(s.unit_format);
    for (char c : s.two_view) out.u8(static_cast<std::uint8_t>(c));
    for (char c : s.four_view) out.u8(static_cast<std::uint8_t>(c));
    out.i32(s.autosave_minutes);
    out.i32(s.user_view_step);
    out.u8(s.smooth_shading ? 0 : 1);
    out.zeros(kSettingsBlockSize - out.size());
    return out.take();
}

void settings_decode(const std::vector<std::uint8_t>& block, Settings& s) {
    ByteReader in(block);
    take_path(in, s.drawing_dir);
    take_path(in, s.program_dir);
    for (float& v : s.user_view) take_float(in, v, -360, 360);
    for (float& v : s.stage) take_float(in, v, 1, 100000);
    take_float(in, s.text_height, 1, 255);
    take_float(in, s.torus_start, 0, 360);
    take_float(in, s.torus_end, 0, 360);
    take_i32(in, s.lathe_angle, 1, 360);
    auto option = [&](int n) { take_u8(in, s.options[std::size_t(n)], kOptionRanges[n].low, kOptionRanges[n].high); };
    for (int n : kStoredOptionOrder) option(n);
    take_u8(in, s.extrusion_segments, 1, 255);
    take_u8(in, s.lathe_segments, 1, 255);
    option(kOptSnapDivisions);
    option(kOptSnapDistance);
    option(kOptSelectBox);
    option(kOptRelativeCoordinates);
    take_u8(in, s.unit, 0, 4);
    take_u8(in, s.unit_format, 0, 9);
    for (char& c : s.two_view) take_letter(in, c);
    for (char& c : s.four_view) take_letter(in, c);
    take_i32(in, s.autosave_minutes, -1000000, 120);
    take_i32(in, s.user_view_step, 1, 90);
    std::uint8_t smooth_off = s.smooth_shading ? 0 : 1;
    take_u8(in, smooth_off, 0, 1);
    s.smooth_shading = smooth_off == 0;
}

bool settings_load(const fs::path& dir, Settings& s) {
    std::vector<std::uint8_t> bytes;
    if (!file_read_all(dir / kSettingsFile, kSettingsFileSize * 4, bytes).ok) return false;
    // The header text and version are not checked; the block follows them.
    const std::size_t skip = kHeaderTextSize + 4;
    if (bytes.size() <= skip) return true;
    settings_decode(std::vector<std::uint8_t>(bytes.begin() + skip, bytes.end()), s);
    return true;
}

bool settings_save(const fs::path& dir, const Settings& s) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    ByteWriter out;
    out.fixed_string(kSettingsHeader, kHeaderTextSize);
    out.f32(kSettingsVersion);
    out.write_bytes(settings_encode(s));
    return file_write_atomic(dir / kSettingsFile, out.bytes(), false).ok;
}

std::vector<fs::path> recent_load(const fs::path& dir) {
    std::vector<std::uint8_t> bytes;
    if (!file_read_all(dir / kRecentFile, 4 + kRecentMax * kStoredPathSize, bytes).ok) return {};
    ByteReader in(bytes);
    const std::int32_t n = in.i32();
    if (!in.ok() || n < 0 || n > static_cast<std::int32_t>(kRecentMax) ||
        !in.has_items(std::uint64_t(n), kStoredPathSize))
        return {};
    std::vector<fs::path> list;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string p = in.fixed_string(kStoredPathSize, true);
        if (!in.ok()) return {};
        if (!p.empty()) list.emplace_back(p);
    }
    return list;
}

bool recent_save(const fs::path& dir, const std::vector<fs::path>& list) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    ByteWriter out;
    std::vector<std::string> kept;
    for (const fs::path& p : list)
        if (p.string().size() < kStoredPathSize && kept.size() < kRecentMax) kept.push_back(p.string());
    out.i32(static_cast<std::int32_t>(kept.size()));
    for (const std::string& p : kept) out.fixed_string(p, kStoredPathSize);
    return file_write_atomic(dir / kRecentFile, out.bytes(), false).ok;
}

std::vector<fs::path> recent_with(std::vector<fs::path> list, const fs::path& path) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    const std::string key = lower(path.string());
    std::vector<fs::path> out{path};
    for (const fs::path& p : list)
        if (lower(p.string()) != key && out.size() < kRecentMax) out.push_back(p);
    return out;
}

CustomColors custom_colors_load(const fs::path& dir) {
    CustomColors colors;
    colors.fill(0xFFFFFF);
    std::vector<std::uint8_t> bytes;
    if (!file_read_all(dir / kColorsFile, 64, bytes).ok || bytes.size() != 64) return colors;
    ByteReader in(bytes);
    for (Rgb& c : colors) c = in.u32() & 0xFFFFFF;
    return colors;
}

bool custom_colors_save(const fs::path& dir, const CustomColors& colors) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    ByteWriter out;
    for (Rgb c : colors) out.u32(c);
    return file_write_atomic(dir / kColorsFile, out.bytes(), false).ok;
}

fs::path settings_state_dir() {
    if (const char* d = std::getenv("FIGURANTO_STATE_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return fs::path(x) / "figuranto";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".config" / "figuranto";
    return fs::temp_directory_path() / "figuranto";
}

}  // namespace fg
