#include "platform/file_dialog.h"

#include <cctype>

namespace fg {

namespace {

bool same_letter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool match_from(const std::string& p, std::size_t pi, const std::string& s, std::size_t si) {
    // Iterative wildcard matching with one backtrack point: linear enough for file names.
    std::size_t star = std::string::npos, resume = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && same_letter(p[pi], s[si])))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            resume = si;
        } else if (star != std::string::npos) {
            pi = star + 1;
            si = ++resume;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

bool file_pattern_matches(const std::string& pattern, const std::string& file_name) {
    return match_from(pattern, 0, file_name, 0);
}

}  // namespace fg
