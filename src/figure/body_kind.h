#pragma once
// Body mesh codes: which body data file a figure's meshes come from. The
// population never changes the meshes, only how they are scaled.

#include <filesystem>
#include <optional>
#include <string_view>

namespace fg {

inline constexpr int kBodyKindCount = 10;

enum BodyStyle : int { kStyleHuman = 0, kStyleRobot = 1, kStyleStick = 2, kStyleSkeleton = 3, kStyleHumanoid = 4 };

// The data file name of a code 0-9 ("usa_f.per" ...); empty for any other.
std::string_view body_mesh_file(int body_kind);
// The full path in the data directory; none for a code outside 0-9.
std::optional<std::filesystem::path> body_mesh_file_name(const std::filesystem::path& data_dir, int body_kind);
// The code for a sex (1 male) and style; a style outside 0-4 is returned unchanged.
int body_kind_for(int sex, int style);
bool body_kind_is_male(int body_kind);
bool body_kind_is_human(int body_kind);
// The code of the other sex; styles a sex lacks become the human style.
int body_kind_other_sex(int body_kind);

}  // namespace fg
