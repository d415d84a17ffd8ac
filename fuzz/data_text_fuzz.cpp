// The text data files beside the program. The first byte chooses the
// reader, the rest is the file.
#include <array>
#include <functional>

#include "datafiles/footprint_data.h"
#include "datafiles/gait_data.h"
#include "datafiles/joint_limit_data.h"
#include "datafiles/mass_model_data.h"
#include "datafiles/population_data.h"
#include "datafiles/posture_data.h"
#include "fuzz_input.h"

namespace fg {
namespace {

using Reader = void (*)(const std::filesystem::path&);

const Reader kReaders[] = {
    [](const std::filesystem::path& p) {
        std::array<PopulationData, kPopulationRecordCount> out{};
        population_file_read(p, out);
    },
    [](const std::filesystem::path& p) {
        JointRoomTable out{};
        joint_limits_read(p, out);
    },
    [](const std::filesystem::path& p) {
        std::vector<LibraryPosture> out;
        posture_library_read(p, out);
    },
    [](const std::filesystem::path& p) {
        std::vector<HandPosture> out;
        hand_postures_read(p, out);
    },
    [](const std::filesystem::path& p) {
        std::array<GaitFrame, kGaitFrameCount> out{};
        gait_read(p, out);
    },
    [](const std::filesystem::path& p) {
        FootprintTemplates out{};
        footprints_read(p, out);
    },
    [](const std::filesystem::path& p) {
        MassModelData out{};
        mass_model_read(p, out);
    },
};

}  // namespace
}  // namespace fg

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& reader = fg::kReaders[data[0] % std::size(fg::kReaders)];
    reader(fg::fuzz::scratch_file("data.dat", data + 1, size - 1));
    return 0;
}
