#pragma once
// Where the help browser finds a help file: the program asks for the old
// names ("ZERUV7.HLP", "NIOSH.HLP" ...); each is an HTML page of the same
// stem in the help folder of the data directory, found without regard to
// letter case.

#include <filesystem>
#include <optional>
#include <string>

namespace fg {

std::optional<std::filesystem::path> help_page_path(const std::filesystem::path& help_dir, const std::string& file);

}  // namespace fg
