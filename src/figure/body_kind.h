#pragma once
// Body mesh codes: which body data file a figure's meshes come from. The
// population never changes the meshes, only how they are scaled.

#include <filesystem>
#include <optional>
#include <string_view>

#include "drawing/figure_choices.h"

namespace fg {

inline constexpr int kBodyKindCount = 10;

// How a body is drawn: each style has its own meshes.
enum class BodyStyle : std::uint8_t { Human = 0, Robot = 1, Stick = 2, Skeleton = 3, Humanoid = 4 };
inline constexpr int kBodyStyleCount = 5;

// The data file name of a code 0-9 ("usa_f.per" ...); empty for any other.
std::string_view body_mesh_file(int body_kind);
// The full path in the data directory; none for a code outside 0-9.
std::optional<std::filesystem::path> body_mesh_file_name(const std::filesystem::path& data_dir, int body_kind);
// The code for a sex and style; a style without a name is returned unchanged.
int body_kind_for(Sex sex, BodyStyle style);
bool body_kind_is_male(int body_kind);
bool body_kind_is_human(int body_kind);
// The code of the other sex; styles a sex lacks become the human style.
int body_kind_other_sex(int body_kind);

}  // namespace fg
