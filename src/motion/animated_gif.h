#pragma once
// Sharing a sequence of pictures (a recording's frames, a walk's steps):
// one animated GIF that loops for ever, or numbered PNG files. Both are
// written through file_write_atomic, so a failure never leaves a partial
// file under the real name.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace fg {

// GIF delays are hundredths of a second.
inline constexpr double kGifDelayUnitsPerSecond = 100.0;
inline constexpr int kGifMaxDelay = 65535;
inline constexpr int kGifMaxSide = 65535;

// The GIF's bytes: every frame at the top left of a screen as large as the
// largest, each shown for frame_seconds, looping for ever. A frame of at
// most 256 colours keeps them exactly; one of more is reduced to 256 by
// median cut. Empty, with the reason, on failure (no frames, an empty or
// too large frame).
std::vector<std::uint8_t> animated_gif_encode(std::span<const Bitmap> frames, double frame_seconds,
                                              std::string& error);
bool animated_gif_write(const std::filesystem::path& path, std::span<const Bitmap> frames, double frame_seconds,
                        std::string& error);

// dir / (stem + "0001.png"), "0002", ... one per frame (more digits past
// 9999), the directory made when missing; the files written in `written`.
bool png_sequence_write(const std::filesystem::path& dir, const std::string& stem, std::span<const Bitmap> frames,
                        std::string& error, std::vector<std::filesystem::path>* written = nullptr);
std::filesystem::path png_sequence_path(const std::filesystem::path& dir, const std::string& stem, std::size_t index);

}  // namespace fg
