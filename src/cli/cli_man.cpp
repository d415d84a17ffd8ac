#include "cli/cli_man.h"

#include <array>
#include <string>

#include "cli/cli_command.h"

namespace fg {

namespace {

constexpr std::string_view kManSection = "1";

// Environment variables both programs read, in the pages' ENVIRONMENT sections.
struct ManVariable {
    std::string_view name;
    std::string_view meaning;
};
constexpr ManVariable kDataDirVariable{
    "FIGURANTO_DATA_DIR",
    "The folder of the data files and help pages. Without it they are read from data/ beside the "
    "program, else from share/figuranto beside its bin folder (/usr/share/figuranto for /usr/bin)."};
constexpr ManVariable kProgramVariables[] = {
    kDataDirVariable,
    {"FIGURANTO_PICTURE_MS", "How long the start-up and closing pictures show, in milliseconds (default 2000)."},
    {"FIGURANTO_STATE_DIR",
     "Where the settings and the autosave file are kept (default $XDG_CONFIG_HOME/figuranto, else "
     "~/.config/figuranto)."},
};

constexpr std::string_view kFigureExample[] = {
    "figure", "--sex", "m", "--population", "1", "--percentile", "50", "--body-type", "average", "--out", "scene.fgp"};
constexpr std::string_view kSecondFigureExample[] = {
    "figure", "--sex", "f",      "--population", "2",         "--percentile", "5",        "--body-type",
    "thin",   "--at",  "30,0,0", "--into",       "scene.fgp", "--out",        "scene.fgp"};
constexpr std::string_view kPoseExample[] = {"pose",   "scene.fgp", "--figure", "1",   "--piece", "RARM",
                                             "--axis", "x",         "--angle",  "-60", "--out",   "scene.fgp"};
constexpr std::string_view kInfoExample[] = {"info", "scene.fgp", "--json"};
constexpr std::string_view kRenderExample[] = {"render", "scene.fgp", "--view",    "user:20,15,0", "--mode",   "quick",
                                               "--size", "800x600",   "--extents", "--out",        "scene.png"};
constexpr std::string_view kLoadsExample[] = {"loads",  "scene.fgp",        "--figure",      "1",
                                              "--load", "RPALM:0,-49.05,0", "--predict-feet"};
constexpr std::string_view kBalanceExample[] = {"balance", "scene.fgp", "--json"};

constexpr std::array<CliManExample, 7> kExamples = {{
    {"A drawing with a 50th-percentile U.S.A. man:", kFigureExample},
    {"A 5th-percentile British woman beside him:", kSecondFigureExample},
    {"The man's right arm raised 60 degrees:", kPoseExample},
    {"The drawing's figures and objects as JSON:", kInfoExample},
    {"A picture of it from a user view:", kRenderExample},
    {"The joint loads with 5 kg in the right hand and the floor's reaction under the feet:", kLoadsExample},
    {"The centre of gravity and whether the figure stands:", kBalanceExample},
}};

void write_title(std::ostream& out, std::string_view name, std::string_view version) {
    std::string upper(name);
    for (char& c : upper) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    out << ".TH " << cli_man_escape(upper) << ' ' << kManSection << " \"\" \"" << cli_man_escape(version)
        << "\" \"User Commands\"\n";
}

// Paragraphs separated by blank lines; the lines within one are filled.
void write_paragraphs(std::ostream& out, std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t gap = text.find("\n\n", start);
        const std::string_view paragraph = text.substr(start, gap == std::string_view::npos ? gap : gap - start);
        out << ".PP\n" << cli_man_escape(paragraph) << '\n';
        if (gap == std::string_view::npos) break;
        start = gap + 2;
    }
}

void write_variables(std::ostream& out, std::span<const ManVariable> variables) {
    out << ".SH ENVIRONMENT\n";
    for (const ManVariable& v : variables) out << ".TP\n.B " << v.name << '\n' << cli_man_escape(v.meaning) << '\n';
}

void write_option(std::ostream& out, std::string_view name, std::string_view value_name, std::string_view help) {
    out << ".TP\n\\fB" << cli_man_escape(name) << "\\fR";
    if (!value_name.empty()) out << " \\fI" << cli_man_escape(value_name) << "\\fR";
    out << '\n' << cli_man_escape(help) << '\n';
}

// The one-line summary of the list of subcommands as a sentence.
std::string sentence(std::string_view summary) {
    std::string s(summary);
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
    if (!s.empty() && s.back() != '.') s += '.';
    return s;
}

void write_command(std::ostream& out, const CliCommand& c) {
    out << ".SS " << cli_man_escape(c.name) << '\n'
        << ".B " << kCliName << ' ' << cli_man_escape(c.name) << '\n'
        << cli_man_escape(c.synopsis) << "\n.PP\n"
        << cli_man_escape(sentence(c.summary)) << '\n';
    write_paragraphs(out, c.description);
    for (const CliOption& o : c.options)
        write_option(out, o.name, o.value_name, std::string(o.help) + (o.required ? " (required)" : ""));
    write_option(out, "--help", "", "show this help and exit");
}

}  // namespace

std::span<const CliManExample> cli_man_examples() { return kExamples; }

std::string cli_man_escape(std::string_view text) {
    std::string out;
    bool line_start = true;
    for (char c : text) {
        if (line_start && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        line_start = c == '\n';
    }
    return out;
}

void cli_write_man_page(std::ostream& out, std::string_view version) {
    write_title(out, kCliName, version);
    std::string summary(kCliSummary);
    if (!summary.empty()) summary[0] = char(summary[0] - 'A' + 'a');
    if (!summary.empty() && summary.back() == '.') summary.pop_back();
    out << ".SH NAME\n"
        << kCliName << " \\- " << cli_man_escape(summary) << '\n'
        << ".SH SYNOPSIS\n.B " << kCliName << "\n\\fICOMMAND\\fR [\\fIOPTIONS\\fR]\n.br\n.B " << kCliName
        << "\n\\fICOMMAND\\fR \\fB\\-\\-help\\fR\n.br\n.B " << kCliName << "\n\\fB\\-\\-help\\fR\n"
        << ".SH DESCRIPTION\n"
        << cli_man_escape(kCliSummary) << '\n'
        << ".PP\nIt runs the same code as the program, \\fBfiguranto\\fR(1), with a raster canvas for pictures. "
           "Options take their value as the next word or after an equals sign (\\fB\\-\\-out=FILE\\fR); "
           "\\fB\\-\\-\\fR ends the options. Lengths are in inches unless \\fB\\-\\-units\\fR says otherwise.\n"
        << ".SH COMMANDS\n";
    for (const CliCommand* c : cli_commands()) write_command(out, *c);
    out << ".SH EXIT STATUS\n";
    for (const CliExitCode& e : kCliExitCodes) out << ".TP\n.B " << e.code << '\n' << cli_man_escape(e.meaning) << '\n';
    write_variables(out, std::span(&kDataDirVariable, 1));
    out << ".SH EXAMPLES\n";
    for (const CliManExample& e : kExamples) {
        out << ".PP\n" << cli_man_escape(e.purpose) << "\n.PP\n.RS\n.nf\n" << kCliName;
        for (std::string_view w : e.words) out << ' ' << cli_man_escape(w);
        out << "\n.fi\n.RE\n";
    }
    out << ".SH SEE ALSO\n.BR figuranto (1)\n";
}

void program_write_man_page(std::ostream& out, std::string_view version) {
    write_title(out, "figuranto", version);
    out << ".SH NAME\nfiguranto \\- 3\\-D human figures for ergonomic design\n"
        << ".SH SYNOPSIS\n.B figuranto\n[\\fIFILE\\fR]\n"
        << ".SH DESCRIPTION\n"
           "FigurantoPRO builds human figures from anthropometric populations, poses them within their joint "
           "limits, models the workplace around them and analyses joint loads, balance and lifting.\n"
           ".PP\n"
           "With a drawing file (\\fI.fgp\\fR) it opens that drawing; without one it starts with an empty "
           "drawing. Help > Help... shows the program's help pages.\n"
           ".PP\n"
           "Batch work on drawings without a display is done by \\fBfiguranto\\-cli\\fR(1).\n"
        << ".SH EXIT STATUS\n0 when the program was closed normally.\n";
    write_variables(out, kProgramVariables);
    out << ".SH FILES\n"
           ".TP\n.I /usr/share/figuranto\n"
           "The data files (populations, postures, body meshes, devices) and the help pages, made by the build.\n"
           ".TP\n.I ~/.config/figuranto\n"
           "The settings and the autosave file.\n"
           ".SH SEE ALSO\n.BR figuranto\\-cli (1)\n";
}

}  // namespace fg
