#include "platform/help_pages.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fg {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

std::optional<std::filesystem::path> help_page_path(const std::filesystem::path& help_dir, const std::string& file) {
    const std::string stem = lower(std::filesystem::path(file).stem().string());
    // The name comes from the program, but never let it leave the help folder.
    if (stem.empty() || stem.find('/') != std::string::npos || stem == "." || stem == "..") return std::nullopt;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(help_dir, ec)) {
        const std::filesystem::path& p = entry.path();
        if (lower(p.extension().string()) == ".html" && lower(p.stem().string()) == stem && entry.is_regular_file(ec))
            return p;
    }
    return std::nullopt;
}

}  // namespace fg
