#include "datafiles/mass_model_data.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/byte_reader.h"
#include "base/file_io.h"

namespace fg {

DataResult mass_model_read(const std::filesystem::path& path, MassModelData& out) {
    const std::string name = path.filename().string();
    std::vector<std::uint8_t> bytes;
    const FileResult r = file_read_all(path, 4096, bytes);
    if (!r.ok) return data_file_error(name, "cannot be read (" + r.error + ")");
    if (bytes.size() != kMassModelFileSize)
        return data_file_error(name, "has " + std::to_string(bytes.size()) + " bytes, expected 832");
    ByteReader in(bytes);
    bool finite = true;
    auto next = [&] {
        const float v = in.f32();
        finite = finite && std::isfinite(v);
        return v;
    };
    MassModelData m;
    for (float& d : m.density) d = next();
    auto block = [&](std::array<SegmentRegression, kMajorPieceCount>& regs) {
        for (SegmentRegression& s : regs) s = {next(), next(), next()};
    };
    block(m.volume);
    for (auto& regs : m.inertia) block(regs);
    if (!in.ok() || !finite) return data_file_error(name, "holds a value that is not a number");
    for (float d : m.density)
        if (d <= 0) return data_file_error(name, "holds a density that is not positive");
    out = m;
    return {true, {}};
}

}  // namespace fg
