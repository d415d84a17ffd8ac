#pragma once
// The user's settings that last from one run to the next ("zeruv.cfg"),
// the recent-file list ("recently.cfg") and the custom colours
// ("custclr.cfg"), all in the per-user state directory in their stored
// byte layouts.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/color_dialog.h"

namespace fg {

inline constexpr std::size_t kSettingsBlockSize = 626;
inline constexpr std::size_t kSettingsFileSize = 686;
inline constexpr std::size_t kStoredPathSize = 260;
inline constexpr const char* kSettingsHeader = "Figuranto Pro Window Version 3.0  Configure File";
inline constexpr int kDrawingOptionCount = 16;

// The sixteen drawing options by their numbers.
enum DrawingOption : int {
    kOptEllipseThreePoints = 0,
    kOptArcStartMiddleEnd = 1,
    kOptHollowCylinder = 2,
    kOptPartialSphere = 3,
    kOptConeSides = 4,
    kOptPolygonSides = 5,
    kOptCurveFacets = 6,
    kOptClosedEnds = 7,
    kOptSnapDistance = 8,
    kOptFont = 9,
    kOptTextJustification = 10,
    kOptSurfaceDensity1 = 11,
    kOptSurfaceDensity2 = 12,
    kOptSnapDivisions = 13,
    kOptRelativeCoordinates = 14,
    kOptSelectBox = 15,
};

struct Settings {
    std::string drawing_dir;
    std::string program_dir;
    std::array<float, 3> user_view{30, 30, 0};  // vertical, horizontal, twist
    std::array<float, 3> stage{144, 144, 144};  // height, width, depth
    float text_height = 5;
    float torus_start = 0;
    float torus_end = 360;
    std::int32_t lathe_angle = 360;
    std::array<std::uint8_t, kDrawingOptionCount> options{0, 1, 0, 0, 20, 3, 20, 0, 5, 1, 0, 1, 1, 1, 0, 3};
    std::uint8_t extrusion_segments = 1;
    std::uint8_t lathe_segments = 3;
    std::uint8_t unit = 0;
    std::uint8_t unit_format = 2;
    std::array<char, 2> two_view{'F', 'L'};
    std::array<char, 4> four_view{'F', 'L', 'T', 'U'};
    std::int32_t autosave_minutes = 5;
    std::int32_t user_view_step = 5;
    // An addition, kept in the first reserved byte as "smooth shading off"
    // (0, what older files hold there, leaves it on).
    bool smooth_shading = true;
};

// The defaults, with the directories given.
Settings settings_defaults(const std::string& start_dir, const std::string& program_dir);

// The stored block and file.
std::vector<std::uint8_t> settings_encode(const Settings& s);
// Reads the block field by field over `s` (which holds the defaults): a
// field out of its range keeps its default, a short block leaves the rest.
void settings_decode(const std::vector<std::uint8_t>& block, Settings& s);

// zeruv.cfg in the state directory. Load returns false when there is no
// readable file (the defaults stay); save reports success.
bool settings_load(const std::filesystem::path& state_dir, Settings& s);
bool settings_save(const std::filesystem::path& state_dir, const Settings& s);

// recently.cfg: most recent first, at most four.
std::vector<std::filesystem::path> recent_load(const std::filesystem::path& state_dir);
bool recent_save(const std::filesystem::path& state_dir, const std::vector<std::filesystem::path>& list);
// The list with path put on top: an entry naming the same file (compared
// without regard to letter case) is dropped, the oldest beyond four too.
std::vector<std::filesystem::path> recent_with(std::vector<std::filesystem::path> list,
                                               const std::filesystem::path& path);

// custclr.cfg: sixteen colours; white when the file is missing or damaged.
CustomColors custom_colors_load(const std::filesystem::path& state_dir);
bool custom_colors_save(const std::filesystem::path& state_dir, const CustomColors& colors);

// The per-user state directory: FIGURANTO_STATE_DIR, else
// $XDG_CONFIG_HOME/figuranto, else ~/.config/figuranto.
std::filesystem::path settings_state_dir();

}  // namespace fg
