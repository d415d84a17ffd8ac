#include "cli/cli_view_choice.h"

#include <cmath>

#include "cli/cli_args.h"

namespace fg {

namespace {

struct NamedView {
    std::string_view name;
    int type;
};
constexpr std::array<NamedView, 7> kViews = {{{"front", kViewFront},
                                              {"back", kViewBack},
                                              {"left", kViewLeft},
                                              {"right", kViewRight},
                                              {"top", kViewTop},
                                              {"bottom", kViewBottom},
                                              {"user", kViewUser}}};

}  // namespace

std::optional<CliViewChoice> cli_read_view(std::string_view text) {
    CliViewChoice choice;
    std::string_view name = text;
    std::string_view angles;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        name = text.substr(0, colon);
        angles = text.substr(colon + 1);
        if (name != "user") return std::nullopt;
    }
    bool known = false;
    for (const NamedView& v : kViews)
        if (v.name == name) {
            choice.type = v.type;
            known = true;
        }
    if (!known) return std::nullopt;
    if (!angles.empty() || text.ends_with(':')) {
        const auto hvt = cli_read_numbers(angles, 3);
        if (!hvt) return std::nullopt;
        for (double a : *hvt)
            if (std::abs(a) > 360) return std::nullopt;
        // The user gives horizontal, vertical, twist as the User View dialog shows them.
        choice.user_angles = {static_cast<float>((*hvt)[1]), static_cast<float>((*hvt)[0]),
                              static_cast<float>((*hvt)[2])};
    }
    return choice;
}

ViewMetrics cli_metrics_for_canvas(int width, int height) {
    ViewMetrics m;
    m.full_client_width = width + m.palette_width + m.vscroll_width;
    m.full_client_height = height + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
    return m;
}

}  // namespace fg
