#pragma once
// Strict reading of the text data files beside the program.
//
// The program finds records by counting lines and reads each line with an
// 80-character buffer, so these readers check what the program relies on:
// every line shorter than 80 characters, the exact number of lines, and the
// exact number of whitespace-separated numbers on each line, parsed in the
// C locale. A damaged or short file is refused whole with a message naming
// the file and the line; nothing is half-read.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

struct DataResult {
    bool ok = false;
    std::string message;  // names the file (and line) when not ok
};

// The numbers on each line of a text data file.
struct DataLines {
    std::string file_name;
    std::vector<std::vector<double>> lines;
};

// No number in a text data file (sizes, masses, angles, factors, counts)
// reaches this magnitude: anything beyond it is damage, and everything
// within it converts to a 32-bit float and to an int without overflow.
inline constexpr double kDataValueLimit = 1.0e6;

// Reads a text data file: at most max_bytes, every line below 80 characters,
// every token a number within kDataValueLimit. Blank lines are refused too, since the
// program's line counting would take them as records.
DataResult data_lines_read(const std::filesystem::path& path, DataLines& out);

// Checks that line `index` (0-based) holds exactly `count` numbers.
DataResult data_line_expect(const DataLines& data, std::size_t index, std::size_t count);

// True when v is a whole number (the integer fields of the formats).
bool data_is_integer(double v);

DataResult data_error(const DataLines& data, std::size_t line_index, std::string_view what);
DataResult data_file_error(const std::string& file_name, std::string_view what);

}  // namespace fg
