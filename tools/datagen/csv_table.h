#pragma once
// A small reader for the sourced tables in data/: comma-separated values,
// '#' comment lines, one header row, double-quoted fields. Anything
// malformed stops the generator with a message naming the file and line.

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace fg::datagen {

struct CsvTable {
    std::string name;  // the file name, for messages
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> line_numbers;  // source line of each row
};

CsvTable csv_read(const std::filesystem::path& path);
// The same from a stream; name is the file name the messages give.
CsvTable csv_parse(const std::string& name, std::istream& in);

// Column index of a header name; throws when absent.
std::size_t csv_column(const CsvTable& table, const std::string& column);

// The field of row r in the named column, as text or as a number.
const std::string& csv_text(const CsvTable& table, std::size_t r, const std::string& column);
double csv_number(const CsvTable& table, std::size_t r, const std::string& column);

// Parses a whole field as a finite number; throws naming table and line.
double csv_parse_number(const CsvTable& table, std::size_t r, const std::string& field);

}  // namespace fg::datagen
