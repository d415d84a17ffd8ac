#include "datafiles/joint_limit_data.h"

namespace fg {

DataResult joint_limits_read(const std::filesystem::path& path, JointRoomTable& out) {
    DataLines data;
    if (DataResult r = data_lines_read(path, data); !r.ok) return r;
    if (data.lines.size() != 92)
        return data_file_error(data.file_name, "has " + std::to_string(data.lines.size()) + " lines, expected 92");
    JointRoomTable table{};
    for (std::size_t p = 0; p < std::size_t(kPieceCount); ++p) {
        for (std::size_t half = 0; half < 2; ++half) {
            const std::size_t index = 2 * p + half;
            if (DataResult r = data_line_expect(data, index, 4); !r.ok) return r;
            const auto& v = data.lines[index];
            if (!data_is_integer(v[0])) return data_error(data, index, "expected an integer field");
            for (std::size_t a = 1; a < 4; ++a) {
                if (half == 0 && v[a] < 0) return data_error(data, index, "a positive room is below 0");
                if (half == 1 && v[a] > 0) return data_error(data, index, "a negative room is above 0");
            }
        }
        const auto& pos = data.lines[2 * p];
        const auto& neg = data.lines[2 * p + 1];
        table[p] = {static_cast<float>(pos[1]), static_cast<float>(pos[2]), static_cast<float>(pos[3]),
                    static_cast<float>(neg[1]), static_cast<float>(neg[2]), static_cast<float>(neg[3])};
    }
    out = table;
    return {true, {}};
}

}  // namespace fg
