#include "datafiles/data_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/file_io.h"

namespace fg {

namespace {

constexpr std::uint64_t kMaxTextDataBytes = 1u << 20;
constexpr std::size_t kLineBuffer = 80;

bool is_space(char c) { return c == ' ' || c == '\t'; }

}  // namespace

DataResult data_file_error(const std::string& file_name, std::string_view what) {
    return {false, file_name + ": " + std::string(what)};
}

DataResult data_error(const DataLines& data, std::size_t line_index, std::string_view what) {
    return data_file_error(data.file_name, "line " + std::to_string(line_index + 1) + ": " + std::string(what));
}

bool data_is_integer(double v) { return std::floor(v) == v; }

DataResult data_lines_read(const std::filesystem::path& path, DataLines& out) {
    out = DataLines{};
    out.file_name = path.filename().string();
    std::vector<std::uint8_t> bytes;
    const FileResult r = file_read_all(path, kMaxTextDataBytes, bytes);
    if (!r.ok) return data_file_error(out.file_name, "cannot be read (" + r.error + ")");

    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t index = out.lines.size();
        out.lines.emplace_back();
        if (line.size() + 1 >= kLineBuffer) return data_error(out, index, "line is 80 characters or longer");
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && is_space(line[i])) ++i;
            if (i == line.size()) break;
            std::size_t j = i;
            while (j < line.size() && !is_space(line[j])) ++j;
            double v = 0;
            const auto [ptr, ec] = std::from_chars(line.data() + i, line.data() + j, v);
            if (ec != std::errc{} || ptr != line.data() + j || !std::isfinite(v))
                return data_error(out, index, "'" + std::string(line.substr(i, j - i)) + "' is not a number");
            if (std::fabs(v) > kDataValueLimit)
                return data_error(out, index, "'" + std::string(line.substr(i, j - i)) + "' is out of range");
            out.lines.back().push_back(v);
            i = j;
        }
        if (out.lines.back().empty()) return data_error(out, index, "empty line");
        start = last ? text.size() : end + 1;
    }
    if (out.lines.empty()) return data_file_error(out.file_name, "is empty");
    return {true, {}};
}

DataResult data_line_expect(const DataLines& data, std::size_t index, std::size_t count) {
    if (index >= data.lines.size())
        return data_file_error(data.file_name, "is short: line " + std::to_string(index + 1) + " is missing");
    if (data.lines[index].size() != count)
        return data_error(
            data, index,
            "expected " + std::to_string(count) + " numbers, found " + std::to_string(data.lines[index].size()));
    return {true, {}};
}

}  // namespace fg
