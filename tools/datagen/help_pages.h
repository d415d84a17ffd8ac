#pragma once
// The four help pages (HTML): the program guide and the lifting equation
// are authored pages in data/help; the joint ranges and the population
// tables are generated from the same tables as the data files, so the help
// always shows the values the program uses, each with its source.

#include <filesystem>
#include <string>
#include <vector>

#include "population.h"

namespace fg::datagen {

struct HelpPage {
    std::string name;  // e.g. "BODYINFO.html", shown for "BODYINFO.HLP"
    std::string text;
};

std::vector<HelpPage> help_pages_build(const std::vector<PopulationFile>& populations,
                                       const std::filesystem::path& data_dir);

}  // namespace fg::datagen
