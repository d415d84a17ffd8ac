#pragma once
// Shared helpers of the data-file tests: where the generated files and the
// sourced tables are, and a scratch directory for damaged copies.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fg::test {

inline std::filesystem::path generated_dir() { return FIGURANTO_TEST_DATA_DIR; }
inline std::filesystem::path tables_dir() { return FIGURANTO_TEST_TABLES_DIR; }

inline std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A private directory for damaged copies, removed after each test.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("fg_data_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    std::filesystem::path dir_;
};

// Base piece dimensions (cm) from the sourced table: [sex][piece] = x, y, z;
// sex 0 female, 1 male.
// The rows of a sourced table under its header, each split at its commas
// (the tables these tests read have no quoted fields); comment lines skipped.
std::vector<std::vector<std::string>> table_rows(const std::string& name);

using BaseTable = std::array<std::array<std::array<double, 3>, 16>, 2>;
BaseTable base_dimensions_load();

// The 36 population file names.
std::vector<std::string> population_file_names();

}  // namespace fg::test
