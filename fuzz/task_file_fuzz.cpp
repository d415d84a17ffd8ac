// Lifting-task files as the NIOSH window loads them: a file the reader takes
// must write back to the same task and snapshots, and read again.
#include <cstring>

#include "fuzz_input.h"
#include "lifting/task_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fg;
    LiftTaskFile file;
    std::string error;
    if (!lift_task_file_decode(std::span<const std::uint8_t>(data, size), file, error)) return 0;
    const std::vector<std::uint8_t> again = lift_task_file_encode(file);
    LiftTaskFile back;
    if (!lift_task_file_decode(again, back, error))
        fuzz::fuzz_fail(("a task file does not read back: " + error).c_str());
    if (back.initial.has_value() != file.initial.has_value() ||
        back.final_state.has_value() != file.final_state.has_value())
        fuzz::fuzz_fail("a snapshot was lost on writing");
    if (std::memcmp(&back.task.load, &file.task.load, sizeof(float)) != 0) fuzz::fuzz_fail("the load changed");
    return 0;
}
