#include "cli/cli_args.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace fg {

bool CliArgs::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

std::string_view CliArgs::value(std::string_view name) const {
    for (const auto& o : options)
        if (o.first == name) return o.second;
    return {};
}

std::vector<std::string_view> CliArgs::values(std::string_view name) const {
    std::vector<std::string_view> out;
    for (const auto& o : options)
        if (o.first == name) out.push_back(o.second);
    return out;
}

namespace {

const CliOption* find_option(std::span<const CliOption> options, std::string_view name) {
    for (const CliOption& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

}  // namespace

bool cli_parse(std::span<const std::string> words, std::span<const CliOption> options, int positional_count,
               CliArgs& out, std::string& error) {
    out = CliArgs{};
    if (std::find(words.begin(), words.end(), "--help") != words.end()) {
        out.help = true;
        return true;
    }
    bool options_ended = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool negative_number =
            word.size() >= 2 && word[0] == '-' && (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
        if (options_ended || word.size() < 2 || word[0] != '-' || negative_number) {
            // A lone "-" or a negative number standing alone is a positional word too.
            out.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const CliOption* option = find_option(options, name);
        if (!option) {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (out.has(name) && !option->repeatable) {
            error = "option '" + name + "' given twice";
            return false;
        }
        std::string value;
        if (option->value_name.empty()) {
            if (equals != std::string::npos) {
                error = "option '" + name + "' takes no value";
                return false;
            }
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            value = words[++i];
        } else {
            error = "option '" + name + "' needs a value (" + std::string(option->value_name) + ")";
            return false;
        }
        if (!option->value_name.empty() && value.empty()) {
            error = "option '" + name + "' needs a value (" + std::string(option->value_name) + ")";
            return false;
        }
        out.options.emplace_back(name, std::move(value));
    }
    for (const CliOption& o : options)
        if (o.required && !out.has(o.name)) {
            error = "missing option '" + std::string(o.name) + "'";
            return false;
        }
    if (int(out.positional.size()) < positional_count) {
        error = positional_count == 1 ? "missing the drawing file" : "missing arguments";
        return false;
    }
    if (int(out.positional.size()) > positional_count) {
        error = "unexpected argument '" + out.positional[std::size_t(positional_count)] + "'";
        return false;
    }
    return true;
}

std::optional<double> cli_read_number(std::string_view text) {
    // from_chars takes no leading '+'; a plus sign is still a plain way to write a number.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> cli_read_int(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::vector<double>> cli_read_numbers(std::string_view text, std::size_t count) {
    std::vector<double> values;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto number = cli_read_number(text.substr(0, comma));
        if (!number) return std::nullopt;
        values.push_back(*number);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

std::optional<Vec3> cli_read_point(std::string_view text) {
    const auto v = cli_read_numbers(text, 3);
    if (!v) return std::nullopt;
    for (double c : *v)
        if (std::fabs(c) > 1e6) return std::nullopt;
    return Vec3{static_cast<float>((*v)[0]), static_cast<float>((*v)[1]), static_cast<float>((*v)[2])};
}

std::optional<std::pair<int, int>> cli_read_size(std::string_view text, int max_side) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = cli_read_int(text.substr(0, x));
    const auto h = cli_read_int(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > max_side || *h > max_side) return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<int> cli_read_choice(std::string_view text, std::span<const std::string_view> choices) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == text) return int(i);
    return std::nullopt;
}

}  // namespace fg
