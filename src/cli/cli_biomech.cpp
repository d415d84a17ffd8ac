#include "cli/cli_biomech.h"
#include "base/number_text.h"

#include <cctype>
#include <cmath>

#include "biomech/load_entry.h"
#include "cli/cli_drawing.h"
#include "drawing/load_set.h"
#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg {

ObjectRecord* cli_analysed_figure(const CliCommand& self, const CliArgs& args, CliIo& io, Drawing& drawing,
                                  const std::string& file, int& exit_code) {
    std::optional<int> number;
    std::string error;
    if (!cli_read_figure_number(args, number, error)) {
        exit_code = cli_usage_error(io, self, error);
        return nullptr;
    }
    if (number) {
        ObjectRecord* figure = figure_by_number(drawing, std::uint32_t(*number));
        if (!figure) exit_code = cli_fail(io, file + " holds no figure " + std::to_string(*number) + ".");
        return figure;
    }
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure) return r;
    exit_code = cli_fail(io, file + " holds no figure.");
    return nullptr;
}

namespace {

// Farther than this from the origin (m) a point could not be stored.
constexpr double kLoadPointLimit = 1e4;

}  // namespace

std::optional<CliLoad> cli_read_load(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string name(text.substr(0, colon));
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    CliLoad load;
    load.piece = load_piece_of(piece_of_name(name));
    if (load.piece < 0) return std::nullopt;
    std::string_view rest = text.substr(colon + 1);
    const std::size_t at = rest.find('@');
    const auto force = cli_read_point(rest.substr(0, at));
    if (!force) return std::nullopt;
    load.force = si_of(*force);
    if (at != std::string_view::npos) {
        const auto point = cli_read_point(rest.substr(at + 1));
        if (!point) return std::nullopt;
        for (float c : {point->x, point->y, point->z})
            if (std::fabs(c) > kLoadPointLimit) return std::nullopt;
        load.at = si_of(*point);
    }
    return load;
}

void cli_loads_apply(Drawing& drawing, ObjectRecord& figure, const BodyGeometry& body,
                     const std::vector<CliLoad>& loads) {
    for (const CliLoad& l : loads) {
        const SiVector at = l.at ? *l.at : body.centre_of_mass[std::size_t(l.piece)];
        load_append(drawing, figure_number_of(figure), load_entry_make(l.piece, LoadKind::User, at, body, l.force, {}));
    }
}

void json_si_vector(JsonWriter& j, const SiVector& v, int decimals) {
    j.begin_array();
    j.number(v.x, decimals);
    j.number(v.y, decimals);
    j.number(v.z, decimals);
    j.end_array();
}

std::string cli_si_vector_text(const SiVector& v, int decimals) {
    return number_text(v.x, decimals) + " " + number_text(v.y, decimals) + " " + number_text(v.z, decimals);
}

}  // namespace fg
