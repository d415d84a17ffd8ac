// figuranto-cli: the command-line tool for batch work on drawings. No Qt:
// it runs the same core code as the program, with a raster canvas for
// pictures and the standard streams for messages.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/data_dir.h"
#include "cli/cli_command.h"

namespace {

// The directory the executable lies in, as the GUI asks Qt for its own.
std::filesystem::path program_dir(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0 ? argv0 : "", ec).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    fg::CliIo io{std::cout, std::cerr, fg::data_dir_find(program_dir(argc > 0 ? argv[0] : nullptr))};
    const int code = fg::cli_run(words, io);
    std::cout.flush();
    if (std::cout) return code;
    // The work is lost if its output is: say so, or a full disk passes silently.
    const int err = errno;
    std::cerr << "figuranto-cli: cannot write the output: " << (err ? std::strerror(err) : "write error") << "\n";
    return fg::kExitFailure;
}
