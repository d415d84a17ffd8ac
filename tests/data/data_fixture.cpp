#include "data_fixture.h"

#include <sstream>

namespace fg::test {

std::vector<std::vector<std::string>> table_rows(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(tables_dir() / name);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::stringstream s(line);
        std::string field;
        std::vector<std::string> f;
        while (std::getline(s, field, ',')) f.push_back(field);
        rows.push_back(std::move(f));
    }
    return rows;
}

BaseTable base_dimensions_load() {
    BaseTable t{};
    for (const auto& f : table_rows("base_piece_dimensions.csv")) {
        const auto p = static_cast<std::size_t>(std::stoi(f.at(1)));
        for (std::size_t a = 0; a < 3; ++a) {
            t[1][p][a] = std::stod(f.at(2 + a));
            t[0][p][a] = std::stod(f.at(5 + a));
        }
    }
    return t;
}

std::vector<std::string> population_file_names() {
    std::vector<std::string> names;
    for (const char* stem : {"usa", "british", "germany", "france", "sweden", "poland", "hongkon", "indian", "swiss",
                             "japan", "schina", "neurope", "nasa"}) {
        names.push_back(std::string(stem) + "2.dat");
        names.push_back(std::string(stem) + "3.dat");
    }
    for (const char* child : {"mch2_35.dat", "mch35_45.dat", "mch45_55.dat", "mch55_65.dat", "mch65_75.dat",
                              "mch75_85.dat", "mch85_95.dat", "mch95105.dat", "mc105115.dat", "mc115125.dat"})
        names.push_back(child);
    return names;
}

}  // namespace fg::test
