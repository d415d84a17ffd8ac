#include "joints.h"

#include <map>
#include <stdexcept>

#include "csv_table.h"
#include "pieces.h"
#include "text_out.h"

namespace fg::datagen {

JointTable joint_table_load(const std::filesystem::path& data_dir) {
    const CsvTable ranges = csv_read(data_dir / "joint_ranges.csv");
    std::map<std::pair<std::string, std::string>, double> range;
    for (std::size_t r = 0; r < ranges.rows.size(); ++r) {
        const double v = csv_number(ranges, r, "degrees");
        if (v < 0) throw std::runtime_error(ranges.name + ": negative range");
        range[{csv_text(ranges, r, "joint"), csv_text(ranges, r, "motion")}] = v;
    }
    auto size_of = [&](const std::string& joint, const std::string& motion) {
        const auto it = range.find({joint, motion});
        if (it == range.end()) throw std::runtime_error(ranges.name + ": no range " + joint + " " + motion);
        return it->second;
    };

    const CsvTable axes = csv_read(data_dir / "joint_axes.csv");
    JointTable table;
    std::array<std::array<bool, 3>, 46> seen{};
    for (std::size_t r = 0; r < axes.rows.size(); ++r) {
        const int piece = piece_index(csv_text(axes, r, "piece"));
        const std::string& axis_name = csv_text(axes, r, "axis");
        const int axis = axis_name == "X" ? 0 : axis_name == "Y" ? 1 : axis_name == "Z" ? 2 : -1;
        if (piece < 0 || axis < 0 || piece_is_right(piece))
            throw std::runtime_error(axes.name + ": bad row " + std::to_string(axes.line_numbers[r]));
        const std::string& joint = csv_text(axes, r, "range_joint");
        AxisMotions m;
        m.positive = csv_text(axes, r, "positive_motion");
        m.negative = csv_text(axes, r, "negative_motion");
        m.pos = size_of(joint, m.positive);
        m.neg = -size_of(joint, m.negative);
        const auto p = static_cast<std::size_t>(piece);
        const auto a = static_cast<std::size_t>(axis);
        table.axes[p][a] = m;
        seen[p][a] = true;
        // The right side mirrors the left: a turn about Y or Z that is one
        // motion on the left is the opposite sign on the right.
        const auto q = static_cast<std::size_t>(piece_mirror(piece));
        if (q != p) {
            AxisMotions mirrored = m;
            if (axis != 0) mirrored = {m.negative, m.positive, -m.neg, -m.pos};
            table.axes[q][a] = mirrored;
            seen[q][a] = true;
        }
    }
    for (std::size_t p = 0; p < 46; ++p)
        for (std::size_t a = 0; a < 3; ++a)
            if (!seen[p][a])
                throw std::runtime_error(axes.name + ": no row for " + std::string(piece_names[p]) + " axis " +
                                         "XYZ"[a]);
    return table;
}

AxisAngle joint_motion_angle(const JointTable& table, int piece, const std::string& motion, double degrees) {
    const auto& axes = table.axes.at(static_cast<std::size_t>(piece));
    for (int a = 0; a < 3; ++a) {
        const AxisMotions& m = axes[static_cast<std::size_t>(a)];
        if (m.positive == motion && motion != "none") return {a, degrees};
        if (m.negative == motion && motion != "none") return {a, -degrees};
    }
    throw std::runtime_error(std::string(piece_names[static_cast<std::size_t>(piece)]) + " has no motion '" + motion +
                             "'");
}

bool joint_angle_allowed(const JointTable& table, int piece, int axis, double degrees) {
    const AxisMotions& m = table.axes.at(static_cast<std::size_t>(piece)).at(static_cast<std::size_t>(axis));
    return degrees <= m.pos + 1e-9 && degrees >= m.neg - 1e-9;
}

double hip_flexion_room(double abdomen_flexion) { return abdomen_flexion > 0 ? 122.0 - abdomen_flexion : 122.0; }

std::string limit_file_text(const JointTable& table) {
    TextOut out("limit.dat");
    for (int p = 0; p < 46; ++p) {
        const auto& a = table.axes[static_cast<std::size_t>(p)];
        // Adding 0.0 turns a negative zero into 0 so no "-0.0" is written.
        out.line("%d %.1f %.1f %.1f", p, a[0].pos + 0.0, a[1].pos + 0.0, a[2].pos + 0.0);
        out.line("%d %.1f %.1f %.1f", p, a[0].neg + 0.0, a[1].neg + 0.0, a[2].neg + 0.0);
    }
    return out.text();
}

}  // namespace fg::datagen
