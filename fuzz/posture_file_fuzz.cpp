// User posture files as Pose > Whole and the placing sequence read them: a
// file the reader takes must write back to the same bytes (the whole
// figure's entry aside, which is always written as zeros) and read again.
#include <cstring>

#include "figure/posture_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fg;
    PostureFile file;
    std::string error;
    if (!posture_file_decode(std::span<const std::uint8_t>(data, size), file, error)) return 0;
    const std::vector<std::uint8_t> again = posture_file_encode(file);
    constexpr std::size_t kWholeEntry = 7 + 4 + 4 + 12 * kPieceCount;
    if (again.size() != size || std::memcmp(again.data(), data, kWholeEntry) != 0 ||
        std::memcmp(again.data() + kWholeEntry + 12, data + kWholeEntry + 12, size - kWholeEntry - 12) != 0)
        fuzz::fuzz_fail("a posture file does not write back to its own bytes");
    PostureFile back;
    if (!posture_file_decode(again, back, error))
        fuzz::fuzz_fail(("a posture file does not read back: " + error).c_str());
    return 0;
}
