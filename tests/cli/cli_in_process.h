#pragma once
// figuranto-cli run in process, in a scratch directory of its own per test
// (kept when the test fails, for a look), with "@" in the words standing
// for the test's drawing file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_command.h"

namespace fg::test {

struct CliRunResult {
    int code;
    std::string out, err;
};

class CliInProcess : public ::testing::Test {
protected:
    CliInProcess(std::string dir_stem, std::string file_name)
        : dir_stem_(std::move(dir_stem)), file_name_(std::move(file_name)) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / (dir_stem_ + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    // Runs the words with every "@" replaced by the drawing's path.
    CliRunResult run(std::vector<std::string> words) {
        for (std::string& w : words)
            if (w == "@") w = file().string();
        std::ostringstream out, err;
        CliIo io{out, err, data_dir};
        const int code = cli_run(words, io);
        return {code, out.str(), err.str()};
    }

    std::filesystem::path file() const { return dir / file_name_; }

    std::filesystem::path dir;
    // Most commands need no data files; those that do set the generated ones.
    std::filesystem::path data_dir = "/nonexistent-data-dir";

private:
    std::string dir_stem_, file_name_;
};

}  // namespace fg::test
