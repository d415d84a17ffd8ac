#include "datafiles/posture_data.h"

namespace fg {

namespace {

Vec3 angles_of(const std::vector<double>& v, std::size_t first) {
    return {static_cast<float>(v[first]), static_cast<float>(v[first + 1]), static_cast<float>(v[first + 2])};
}

DataResult check_record_count(const DataLines& data, std::size_t max_records) {
    const std::size_t n = data.lines.size();
    if (n % kAngleRecordLines != 0)
        return data_file_error(data.file_name,
                               "has " + std::to_string(n) + " lines, not a whole number of " + "17-line records");
    if (n / kAngleRecordLines > max_records)
        return data_file_error(data.file_name, "has more than " + std::to_string(max_records) + " records");
    return {true, {}};
}

}  // namespace

DataResult posture_library_read(const std::filesystem::path& path, std::vector<LibraryPosture>& out) {
    DataLines data;
    if (DataResult r = data_lines_read(path, data); !r.ok) return r;
    // Posture codes run below 99 (99 and above name other sources).
    if (DataResult r = check_record_count(data, 98); !r.ok) return r;
    std::vector<LibraryPosture> postures(data.lines.size() / kAngleRecordLines);
    for (std::size_t i = 0; i < data.lines.size(); ++i) {
        if (DataResult r = data_line_expect(data, i, 4); !r.ok) return r;
        for (double v : data.lines[i])
            if (!data_is_integer(v)) return data_error(data, i, "angles are whole degrees");
        postures[i / kAngleRecordLines].angles[i % kAngleRecordLines] = angles_of(data.lines[i], 1);
    }
    out = std::move(postures);
    return {true, {}};
}

DataResult hand_postures_read(const std::filesystem::path& path, std::vector<HandPosture>& out) {
    DataLines data;
    if (DataResult r = data_lines_read(path, data); !r.ok) return r;
    if (DataResult r = check_record_count(data, kHandPostureMax); !r.ok) return r;
    std::vector<HandPosture> postures(data.lines.size() / kAngleRecordLines);
    for (std::size_t i = 0; i < data.lines.size(); ++i) {
        const std::size_t entry = i % kAngleRecordLines;
        // The posture number shares the first line with entry 0.
        const std::size_t skip = entry == 0 ? 1 : 0;
        if (DataResult r = data_line_expect(data, i, 4 + skip); !r.ok) return r;
        if (!data_is_integer(data.lines[i][0]) || !data_is_integer(data.lines[i][skip]))
            return data_error(data, i, "expected an integer field");
        postures[i / kAngleRecordLines].angles[entry] = angles_of(data.lines[i], skip + 1);
    }
    out = std::move(postures);
    return {true, {}};
}

}  // namespace fg
