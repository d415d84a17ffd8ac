#include "datafiles/gait_data.h"

namespace fg {

DataResult gait_read(const std::filesystem::path& path, std::array<GaitFrame, kGaitFrameCount>& out) {
    DataLines data;
    if (DataResult r = data_lines_read(path, data); !r.ok) return r;
    constexpr std::size_t total = kGaitFrameCount * kGaitFrameLines;
    if (data.lines.size() != total)
        return data_file_error(
            data.file_name, "has " + std::to_string(data.lines.size()) + " lines, expected " + std::to_string(total));
    std::array<GaitFrame, kGaitFrameCount> frames{};
    for (std::size_t i = 0; i < total; ++i) {
        const std::size_t entry = i % kGaitFrameLines;
        const std::size_t skip = entry == 0 ? 1 : 0;
        if (DataResult r = data_line_expect(data, i, 4 + skip); !r.ok) return r;
        const auto& v = data.lines[i];
        if (!data_is_integer(v[0]) || !data_is_integer(v[skip])) return data_error(data, i, "expected an integer");
        const Vec3 a{static_cast<float>(v[skip + 1]), static_cast<float>(v[skip + 2]), static_cast<float>(v[skip + 3])};
        GaitFrame& frame = frames[i / kGaitFrameLines];
        if (entry < std::size_t(kMajorPieceCount)) frame.turn[entry] = a;
        if (entry == 17) frame.shift = a;
    }
    out = frames;
    return {true, {}};
}

}  // namespace fg
