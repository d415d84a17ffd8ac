#include "datafiles/population_data.h"

namespace fg {

namespace {

// The fields' ranges: a figure from a population is a person or a robot
// of a person's proportions.
constexpr double kMaxStatureCm = 1000;
constexpr double kMaxBodyMassKg = 10000;
constexpr double kMaxScaleFactor = 100;

}  // namespace

DataResult population_file_read(const std::filesystem::path& path,
                                std::array<PopulationData, kPopulationRecordCount>& out) {
    DataLines data;
    if (DataResult r = data_lines_read(path, data); !r.ok) return r;
    constexpr std::size_t total = kPopulationRecordCount * kPopulationRecordLines;
    if (data.lines.size() != total)
        return data_file_error(
            data.file_name, "has " + std::to_string(data.lines.size()) + " lines, expected " + std::to_string(total));
    std::array<PopulationData, kPopulationRecordCount> records{};
    for (std::size_t k = 0; k < records.size(); ++k) {
        const std::size_t first = k * kPopulationRecordLines;
        if (DataResult r = data_line_expect(data, first, 6); !r.ok) return r;
        const auto& head = data.lines[first];
        for (std::size_t i = 1; i < 4; ++i)
            if (!data_is_integer(head[i])) return data_error(data, first, "expected an integer field");
        if (head[4] <= 0 || head[5] <= 0) return data_error(data, first, "stature and mass must be positive");
        if (head[4] > kMaxStatureCm || head[5] > kMaxBodyMassKg)
            return data_error(data, first, "stature or mass is out of range");
        records[k].stature_cm = static_cast<float>(head[4]);
        records[k].body_mass_kg = static_cast<float>(head[5]);
        for (std::size_t p = 0; p < std::size_t(kMajorPieceCount); ++p) {
            const std::size_t index = first + 1 + p;
            if (DataResult r = data_line_expect(data, index, 4); !r.ok) return r;
            const auto& v = data.lines[index];
            if (!data_is_integer(v[0])) return data_error(data, index, "expected an integer field");
            if (v[1] <= 0 || v[2] <= 0 || v[3] <= 0) return data_error(data, index, "scale factors must be positive");
            if (v[1] > kMaxScaleFactor || v[2] > kMaxScaleFactor || v[3] > kMaxScaleFactor)
                return data_error(data, index, "a scale factor is out of range");
            records[k].scale[p] = {static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
        }
    }
    out = records;
    return {true, {}};
}

}  // namespace fg
