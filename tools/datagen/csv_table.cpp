#include "csv_table.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace fg::datagen {

namespace {

[[noreturn]] void fail(const std::string& name, int line, const std::string& what) {
    throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
}

std::vector<std::string> split_fields(const std::string& line, const std::string& name, int number) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted) fail(name, number, "unterminated quoted field");
    fields.push_back(field);
    return fields;
}

}  // namespace

CsvTable csv_read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot open");
    return csv_parse(path.filename().string(), in);
}

CsvTable csv_parse(const std::string& name, std::istream& in) {
    CsvTable table;
    table.name = name;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto fields = split_fields(line, table.name, number);
        if (table.header.empty()) {
            table.header = std::move(fields);
            continue;
        }
        if (fields.size() != table.header.size())
            fail(table.name, number,
                 "expected " + std::to_string(table.header.size()) + " fields, found " + std::to_string(fields.size()));
        table.rows.push_back(std::move(fields));
        table.line_numbers.push_back(number);
    }
    if (table.header.empty()) fail(table.name, number, "no header row");
    return table;
}

std::size_t csv_column(const CsvTable& table, const std::string& column) {
    for (std::size_t i = 0; i < table.header.size(); ++i)
        if (table.header[i] == column) return i;
    throw std::runtime_error(table.name + ": no column '" + column + "'");
}

const std::string& csv_text(const CsvTable& table, std::size_t r, const std::string& column) {
    return table.rows.at(r)[csv_column(table, column)];
}

double csv_parse_number(const CsvTable& table, std::size_t r, const std::string& field) {
    double v = 0;
    const char* first = field.data();
    const char* last = first + field.size();
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc{} || end != last || !std::isfinite(v))
        fail(table.name, table.line_numbers.at(r), "'" + field + "' is not a number");
    return v;
}

double csv_number(const CsvTable& table, std::size_t r, const std::string& column) {
    return csv_parse_number(table, r, csv_text(table, r, column));
}

}  // namespace fg::datagen
