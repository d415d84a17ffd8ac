#include "hands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "csv_table.h"
#include "pieces.h"
#include "text_out.h"

namespace fg::datagen {

namespace {

constexpr double degrees_per_radian = 57.29577951308232;

// Rounded to a tenth of a degree so the written file is what was checked.
double tenth(double v) { return std::round(v * 10.0) / 10.0; }

const std::array<std::string, 4> finger_names = {"index", "middle", "ring", "little"};

}  // namespace

std::array<double, 3> finger_wrap(const std::array<double, 3>& lengths, double radius) {
    std::array<double, 3> arc{};
    for (std::size_t i = 0; i < 3; ++i) arc[i] = 2.0 * std::asin(std::min(1.0, lengths[i] / (2.0 * radius)));
    return {arc[0] / 2.0 * degrees_per_radian, (arc[0] + arc[1]) / 2.0 * degrees_per_radian,
            (arc[1] + arc[2]) / 2.0 * degrees_per_radian};
}

HandGrips hand_grips_build(const JointTable& joints, const Anthropometry& a, const std::filesystem::path& data_dir) {
    const CsvTable props = csv_read(data_dir / "hand_proportions.csv");
    std::map<std::string, std::array<double, 3>> phalanx;
    const double hand_length = a.measure(true, "HAND_LNTH").mean;
    for (std::size_t r = 0; r < props.rows.size(); ++r)
        phalanx[csv_text(props, r, "finger")] = {csv_number(props, r, "first") * hand_length,
                                                 csv_number(props, r, "second") * hand_length,
                                                 csv_number(props, r, "third") * hand_length};
    const CsvTable t = csv_read(data_dir / "hand_grips.csv");
    if (t.rows.size() != 9) throw std::runtime_error(t.name + ": expected 9 grips");

    HandGrips grips;
    for (bool right : {true, false}) {
        // Phalanx pieces of this hand start at 31 (right) or 16 (left).
        const int first_phalanx = right ? 31 : 16;
        const int palm = right ? 12 : 13;
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const std::string what = t.name + " grip " + csv_text(t, r, "code");
            HandAngles h{};
            auto add = [&](int entry, int piece, const std::string& motion, double degrees) {
                const AxisAngle angle = joint_motion_angle(joints, piece, motion, tenth(degrees));
                h[static_cast<std::size_t>(entry)][static_cast<std::size_t>(angle.axis)] += angle.degrees;
            };
            auto value = [&](const std::string& column) { return csv_number(t, r, column); };

            add(15, palm, "extension", value("wrist_extension"));
            add(15, palm, "radial_deviation", value("wrist_radial_deviation"));
            add(0, first_phalanx, "palmar_abduction", value("thumb_palmar_abduction"));
            add(0, first_phalanx, "opposition", value("thumb_opposition"));
            add(0, first_phalanx, "radial_abduction", value("thumb_radial_abduction"));
            add(1, first_phalanx + 1, "flexion", value("thumb_mcp_flexion"));
            add(2, first_phalanx + 2, "flexion", value("thumb_ip_flexion"));

            const double radius = value("diameter_mm") / 20.0 + value("finger_half_thickness_cm");
            for (std::size_t f = 0; f < 4; ++f) {
                const int entry = 3 + 3 * static_cast<int>(f);
                const int piece = first_phalanx + entry;
                const std::string& name = finger_names[f];
                std::array<double, 3> flexion{};
                if (csv_text(t, r, name + "_mcp") == "wrap") {
                    if (radius <= 0) throw std::runtime_error(what + ": nothing to wrap round");
                    flexion = finger_wrap(phalanx.at(name), radius);
                    // A wrapped finger stops where its joint stops.
                    for (std::size_t j = 0; j < 3; ++j) {
                        const double limit = -joints.axes[static_cast<std::size_t>(piece) + j][0].neg;
                        flexion[j] = std::min(flexion[j], limit);
                    }
                } else {
                    flexion = {value(name + "_mcp"), value(name + "_pip"), value(name + "_dip")};
                }
                for (int j = 0; j < 3; ++j) add(entry + j, piece + j, "flexion", flexion[static_cast<std::size_t>(j)]);
                add(entry, piece, "abduction", value(name + "_abduction"));
            }
            for (int e = 0; e < 16; ++e) {
                const int piece = e == 15 ? palm : first_phalanx + e;
                for (int axis = 0; axis < 3; ++axis)
                    if (!joint_angle_allowed(joints, piece, axis,
                                             h[static_cast<std::size_t>(e)][static_cast<std::size_t>(axis)]))
                        throw std::runtime_error(what + ": " +
                                                 std::string(piece_names[static_cast<std::size_t>(piece)]) +
                                                 " is outside its limits");
            }
            (right ? grips.right : grips.left).push_back(h);
        }
    }
    return grips;
}

std::string hand_file_text(const std::string& name, const std::vector<HandAngles>& grips) {
    TextOut out(name);
    for (std::size_t g = 0; g < grips.size(); ++g) {
        for (int e = 0; e < 17; ++e) {
            const std::array<double, 3> a = e < 16 ? grips[g][static_cast<std::size_t>(e)] : std::array<double, 3>{};
            // The posture number shares the first line with entry 0.
            if (e == 0)
                out.line("%d %d %.1f %.1f %.1f", static_cast<int>(g + 1), e, a[0] + 0.0, a[1] + 0.0, a[2] + 0.0);
            else
                out.line("%d %.1f %.1f %.1f", e, a[0] + 0.0, a[1] + 0.0, a[2] + 0.0);
        }
    }
    return out.text();
}

}  // namespace fg::datagen
