#pragma once
// The pictures of the posture dialogs (POST1, POST2, LIFT1 ... LIFT29, the
// devices' WCHAIR, WALKER, CRUTCH, CANE and the grips' HANDPOS1, HANDPOS2), drawn from the posture library
// and the device drawings by the program's own figure building and
// renderer, so a picture always shows what its choice does.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"

namespace fg {

// The posture codes a picture shows, left to right: POST1 1-4, POST2 5-8,
// LIFTn 8 + n; none for any other name.
std::vector<int> posture_picture_codes(std::string_view name);

// The picture: a U.S.A. 50th percentile man in each posture (or with the
// device), seen from the side, shaded. None for another name or when the
// data files cannot build the figures.
std::optional<Bitmap> posture_picture(const std::filesystem::path& data_dir, std::string_view name);

// A U.S.A. 50th percentile man in the posture of a posture file, seen from
// the side, shaded, at the size given: POSTUREOPEN's preview. None when the
// file cannot be applied.
std::optional<Bitmap> posture_file_picture(const std::filesystem::path& data_dir, const std::filesystem::path& file,
                                           int width, int height);

}  // namespace fg
