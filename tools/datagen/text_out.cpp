#include "text_out.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>

#include "base/file_io.h"

namespace fg::datagen {

void TextOut::line(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0 || n >= 79)
        throw std::runtime_error(name_ + ": line " + std::to_string(lines_ + 1) + " would be " + std::to_string(n) +
                                 " characters long");
    text_ += buffer;
    text_ += '\n';
    ++lines_;
}

void TextOut::save(const std::filesystem::path& dir) const { save_bytes(dir, name_, text_); }

void save_bytes(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const FileResult r = file_write_atomic(dir / name, std::span(data, bytes.size()), false);
    if (!r.ok) throw std::runtime_error((dir / name).string() + ": " + r.error);
}

}  // namespace fg::datagen
