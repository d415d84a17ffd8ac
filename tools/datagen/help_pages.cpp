#include "help_pages.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "csv_table.h"

namespace fg::datagen {

namespace {

std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error(p.string() + ": cannot open");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string page_head(const char* title) {
    return std::string("<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>") + title +
           "</title></head>\n<body>\n<h1>" + title + "</h1>\n";
}

std::string joint_ranges_page(const std::filesystem::path& data_dir) {
    const CsvTable t = csv_read(data_dir / "joint_ranges.csv");
    std::string html = page_head("Joint ranges of motion");
    html +=
        "<p>How far each joint of a figure may turn from the reference pose (standing, arms hanging, palms "
        "forward) in the normal range mode. Where a range is split between two body pieces (trunk between "
        "chest and abdomen, neck between neck and head) or not found in a published source, the table says "
        "so. Bending the trunk forward takes the same amount off the thighs' flexion range.</p>\n"
        "<table border=\"1\" cellpadding=\"3\">\n<tr><th>Joint</th><th>Motion</th><th>Degrees</th>"
        "<th>Source</th></tr>\n";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        if (csv_text(t, r, "joint") == "none") continue;
        html += "<tr><td>" + escape(csv_text(t, r, "joint")) + "</td><td>" + escape(csv_text(t, r, "motion")) +
                "</td><td>" + escape(csv_text(t, r, "degrees")) + "</td><td>" + escape(csv_text(t, r, "source")) +
                "</td></tr>\n";
    }
    html += "</table>\n<p>[A] marks a design choice of this program.</p>\n</body>\n</html>\n";
    return html;
}

std::string populations_page(const std::vector<PopulationFile>& populations, const std::filesystem::path& data_dir) {
    const CsvTable pops = csv_read(data_dir / "populations.csv");
    const CsvTable published = csv_read(data_dir / "stature_percentiles.csv");
    std::map<std::string, const PopulationFile*> by_name;
    for (const PopulationFile& f : populations) by_name[f.name] = &f;

    std::string html = page_head("Population tables");
    html +=
        "<p>Stature (cm) and body mass (kg) of each population at the five size percentiles, for an average "
        "build (heavy and thin builds multiply the mass and the widths, never the stature). Body proportions "
        "of every population follow the U.S. Army survey ANSUR 1988 (Gordon et al. 1989), predicted from "
        "stature and mass: other populations may differ in proportions.</p>\n";
    auto table = [&](const std::string& caption, const PopulationFile& f, const std::string& source) {
        html += "<h3>" + escape(caption) + "</h3>\n<table border=\"1\" cellpadding=\"3\">\n<tr><th></th>";
        for (const PopulationRecord& r : f.records) html += "<th>" + fixed(r.percentile, 1) + " %</th>";
        html += "</tr>\n<tr><td>Stature (cm)</td>";
        for (const PopulationRecord& r : f.records) html += "<td>" + fixed(r.stature_cm, 1) + "</td>";
        html += "</tr>\n<tr><td>Mass (kg)</td>";
        for (const PopulationRecord& r : f.records) html += "<td>" + fixed(r.mass_kg, 1) + "</td>";
        html += "</tr>\n</table>\n<p>Source: " + escape(source) + "</p>\n";
    };
    html += "<h2>Adults</h2>\n";
    for (std::size_t r = 0; r < pops.rows.size(); ++r) {
        const bool male = csv_text(pops, r, "sex") == "M";
        const std::string file = csv_text(pops, r, "stem") + (male ? "2.dat" : "3.dat");
        const std::string method = csv_text(pops, r, "method");
        std::string source;
        if (method == "ansur") {
            source = "ANSUR 1988 empirical percentiles (Gordon et al. 1989, NATICK/TR-89/044).";
        } else {
            if (method == "p5p50p95") {
                for (std::size_t k = 0; k < published.rows.size(); ++k)
                    if (csv_text(published, k, "name") == csv_text(pops, r, "height_name"))
                        source = "stature: " + csv_text(published, k, "source") + " (P5, P50, P95)";
            } else {
                source = "mean stature: NCD Risk Factor Collaboration 2016 (" + csv_text(pops, r, "height_name") +
                         ", birth cohorts 1960-1979); spread: ANSUR 1988 coefficient of variation";
            }
            source += "; mass: mean BMI of " + csv_text(pops, r, "bmi_region") +
                      " (NCD Risk Factor Collaboration 2017, year 2000) times stature squared, spread by the "
                      "ANSUR 1988 coefficient of variation (lognormal).";
        }
        const std::string& note = csv_text(pops, r, "note");
        if (!note.empty()) source += " Note: " + note + ".";
        table(csv_text(pops, r, "name") + (male ? ", men" : ", women"), *by_name.at(file), source);
    }
    html += "<h2>Children (U.S.A. boys)</h2>\n";
    const std::vector<std::string> child_files = {"mch2_35.dat",  "mch35_45.dat", "mch45_55.dat", "mch55_65.dat",
                                                  "mch65_75.dat", "mch75_85.dat", "mch85_95.dat", "mch95105.dat",
                                                  "mc105115.dat", "mc115125.dat"};
    for (std::size_t i = 0; i < child_files.size(); ++i)
        table(std::to_string(i + 3) + " years", *by_name.at(child_files[i]),
              "CDC 2000 growth charts (NCHS), LMS tables at the exact age. Proportions: lengths in proportion to "
              "stature with a larger head, widths from mass and stature (interim design choice).");
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace

std::vector<HelpPage> help_pages_build(const std::vector<PopulationFile>& populations,
                                       const std::filesystem::path& data_dir) {
    return {{"ZERUV7.html", read_text(data_dir / "help" / "ZERUV7.html")},
            {"BODYINFO.html", joint_ranges_page(data_dir)},
            {"ANTHROPO.html", populations_page(populations, data_dir)},
            {"NIOSH.html", read_text(data_dir / "help" / "NIOSH.html")}};
}

}  // namespace fg::datagen
