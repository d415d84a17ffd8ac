// The files the program keeps between runs: settings, recent files and
// custom colours. The first byte chooses the file, the rest is its bytes.
// Settings read back must write and read again to the same bytes.
#include "app/settings.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kNames[] = {"zeruv.cfg", "recently.cfg", "custclr.cfg"};
    const std::size_t which = data[0] % 3;
    const std::filesystem::path dir = fg::fuzz::scratch_dir() / "state";
    std::filesystem::create_directories(dir);
    std::filesystem::remove_all(dir / kNames[(which + 1) % 3]);
    std::filesystem::remove_all(dir / kNames[(which + 2) % 3]);
    fg::fuzz::scratch_file(std::string("state/") + kNames[which], data + 1, size - 1);
    fg::Settings settings = fg::settings_defaults("/start", "/program");
    if (fg::settings_load(dir, settings)) {
        const auto block = fg::settings_encode(settings);
        fg::Settings again = fg::settings_defaults("/start", "/program");
        fg::settings_decode(block, again);
        if (fg::settings_encode(again) != block) fg::fuzz::fuzz_fail("settings do not read back as written");
    }
    fg::recent_load(dir);
    fg::custom_colors_load(dir);
    return 0;
}
