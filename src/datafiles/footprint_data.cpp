#include "datafiles/footprint_data.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/byte_reader.h"
#include "base/file_io.h"

namespace fg {

DataResult footprints_read(const std::filesystem::path& path, FootprintTemplates& out) {
    const std::string name = path.filename().string();
    std::vector<std::uint8_t> bytes;
    const FileResult r = file_read_all(path, 4096, bytes);
    if (!r.ok) return data_file_error(name, "cannot be read (" + r.error + ")");
    if (bytes.size() != 2 * kFootprintPoints * 12)
        return data_file_error(name, "has " + std::to_string(bytes.size()) + " bytes, expected 624");
    ByteReader in(bytes);
    FootprintTemplates t;
    for (auto* side : {&t.right, &t.left})
        for (Vec3& p : *side) {
            p = {in.f32(), in.f32(), in.f32()};
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return data_file_error(name, "holds a value that is not a number");
        }
    for (const auto* side : {&t.right, &t.left}) {
        const Vec3& a = (*side)[0];
        const Vec3& b = (*side)[14];
        if (a.x == b.x && a.y == b.y && a.z == b.z)
            return data_file_error(name, "has an outline whose points 0 and 14 coincide");
    }
    out = t;
    return {true, {}};
}

}  // namespace fg
