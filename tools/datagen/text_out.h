#pragma once
// Builds the text data files line by line. Every line is checked against the
// program's 80-character line buffer (kept below 79 characters) and numbers
// are formatted with the C locale, whatever the user's locale.

#include <filesystem>
#include <string>

namespace fg::datagen {

class TextOut {
public:
    explicit TextOut(std::string file_name) : name_(std::move(file_name)) {}
    // Appends one line (without its newline) made by snprintf.
    void line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int line_count() const { return lines_; }
    const std::string& text() const { return text_; }
    // Writes the file into dir through a temporary file; throws on failure.
    void save(const std::filesystem::path& dir) const;

private:
    std::string name_;
    std::string text_;
    int lines_ = 0;
};

// Writes raw bytes (binary data files) into dir; throws on failure.
void save_bytes(const std::filesystem::path& dir, const std::string& name, const std::string& bytes);

}  // namespace fg::datagen
