#include "cli/cli_biomech.h"
#include "base/number_text.h"

#include "figure/figure.h"

namespace fg {

ObjectRecord* cli_analysed_figure(const CliCommand& self, const CliArgs& args, CliIo& io, Drawing& drawing,
                                  const std::string& file, int& exit_code) {
    if (args.has("--figure")) {
        const auto number = cli_read_int(args.value("--figure"));
        if (!number || *number < 1 || *number > kMaxFigureNumber) {
            exit_code = cli_usage_error(io, self, "--figure must be a figure number from 1 to 9999");
            return nullptr;
        }
        ObjectRecord* figure = figure_by_number(drawing, std::uint32_t(*number));
        if (!figure) exit_code = cli_fail(io, file + " holds no figure " + std::to_string(*number) + ".");
        return figure;
    }
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure) return r;
    exit_code = cli_fail(io, file + " holds no figure.");
    return nullptr;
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
