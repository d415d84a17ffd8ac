#include "app/dialogs/number_field.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace fg {
namespace {

// Significant digits shown, and the decimal exponents written in fixed notation.
constexpr int kSignificantDigits = 8;
constexpr int kFixedExponentMin = -1;
constexpr int kFixedExponentMax = kSignificantDigits - 1;

// Removes the zeros that end the fraction of a number written with a point,
// keeping the point itself.
void trim_fraction_zeros(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string number_field_format(double value) {
    if (value == 0.0) value = 0.0;  // no "-0." for a negative zero
    std::array<char, 64> buffer{};
    // to_chars never looks at the locale; the scientific form rounds to the
    // 8 significant digits first, so the exponent is that of the rounded value.
    const auto sci = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                                   kSignificantDigits - 1);
    const std::string scientific(buffer.data(), sci.ptr);
    if (!std::isfinite(value)) return scientific;

    const std::size_t e_at = scientific.find('e');
    int exponent = 0;
    std::from_chars(scientific.data() + e_at + 1 + (scientific[e_at + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);

    if (exponent >= kFixedExponentMin && exponent <= kFixedExponentMax) {
        // Rounding to 7 - e decimals cuts at the same digit as the scientific
        // form did, so the digits agree.
        const auto fixed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                         kFixedExponentMax - exponent);
        std::string text(buffer.data(), fixed.ptr);
        trim_fraction_zeros(text);
        return text;
    }

    std::string text = scientific.substr(0, e_at);
    trim_fraction_zeros(text);
    // The exponent always has a sign and at least three digits: "e-002".
    const int magnitude = std::abs(exponent);
    std::string exponent_digits = std::to_string(magnitude);
    if (exponent_digits.size() < 3) exponent_digits.insert(0, 3 - exponent_digits.size(), '0');
    text += exponent < 0 ? "e-" : "e+";
    text += exponent_digits;
    return text;
}

std::optional<double> number_field_parse(std::string_view text, bool allow_negative) {
    text = text.substr(0, kNumberFieldReadLength);
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string_view::npos) return 0.0;
    std::string_view rest = text.substr(first);

    bool seen_point = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '.' && !seen_point) {
            seen_point = true;
            continue;
        }
        if ((c == '+' || c == '-') && i == 0) continue;
        return std::nullopt;
    }

    const bool negative = rest.front() == '-';
    if (negative && !allow_negative) return std::nullopt;
    if (rest.front() == '+' || negative) rest.remove_prefix(1);

    double value = 0.0;  // a lone sign or point reads as 0
    bool has_digit = false;
    for (const char c : rest) has_digit = has_digit || (c >= '0' && c <= '9');
    if (has_digit) {
        // Only digits and at most one point are left, which from_chars reads
        // whole and locale-free; a number too large for a double is refused.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    }
    return negative ? -value + 0.0 : value;
}

void number_field_set(Dialog& dialog, int id, double value) {
    dialog.set_text_limit(id, kNumberFieldLimit);
    dialog.set_text(id, number_field_format(value));
}

std::optional<double> number_field_get(const Dialog& dialog, int id, bool allow_negative) {
    return number_field_parse(dialog.text(id), allow_negative);
}

}  // namespace fg
