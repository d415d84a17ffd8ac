#include "gait.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "csv_table.h"
#include "pieces.h"
#include "text_out.h"

namespace fg::datagen {

namespace {

struct Key {
    double phase = 0, degrees = 0;
};

// Linear interpolation between keys, wrapping round the cycle.
double key_value(const std::vector<Key>& keys, double phase) {
    if (keys.size() == 1) return keys[0].degrees;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[(i + 1) % keys.size()];
        const double end = i + 1 < keys.size() ? b.phase : b.phase + 100.0;
        double p = phase;
        if (p < a.phase) p += 100.0;
        if (p >= a.phase && p <= end) return a.degrees + (b.degrees - a.degrees) * (p - a.phase) / (end - a.phase);
    }
    throw std::runtime_error("gait_keys.csv: keys do not cover the cycle");
}

// Rounded to a tenth of a degree so the written increments add up exactly.
double tenth(double v) { return std::round(v * 10.0) / 10.0; }

}  // namespace

std::array<GaitFrame, gait_frame_count> gait_build(const JointTable& joints, const std::filesystem::path& data_dir) {
    const CsvTable t = csv_read(data_dir / "gait_keys.csv");
    std::map<std::string, std::vector<Key>> keys;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        keys[csv_text(t, r, "joint")].push_back({csv_number(t, r, "phase_pct"), csv_number(t, r, "degrees")});
    const CsvTable c = csv_read(data_dir / "gait_constants.csv");
    std::map<std::string, double> constants;
    for (std::size_t r = 0; r < c.rows.size(); ++r) constants[csv_text(c, r, "name")] = csv_number(c, r, "value");
    auto constant = [&](const std::string& name) {
        const auto it = constants.find(name);
        if (it == constants.end()) throw std::runtime_error(c.name + ": no " + name);
        return it->second;
    };

    auto add = [&](PostureAngles& pose, const std::string& column, double degrees) {
        const auto colon = column.find(':');
        const int piece = piece_index(column.substr(0, colon));
        if (colon == std::string::npos || piece < 0 || piece >= 16)
            throw std::runtime_error("gait: bad joint " + column);
        posture_add_motion(joints, pose, piece, column.substr(colon + 1), tenth(degrees));
    };

    std::array<PostureAngles, 6> key_poses{};
    for (int k = 0; k < 6; ++k) {
        const double phase = 100.0 * k / 6.0;
        PostureAngles& pose = key_poses[static_cast<std::size_t>(k)];
        for (const auto& [joint, joint_keys] : keys) {
            add(pose, joint, key_value(joint_keys, phase));
            // The left side walks half a cycle later.
            const std::string left = std::string(piece_names[static_cast<std::size_t>(
                                         piece_mirror(piece_index(joint.substr(0, joint.find(':')))))]) +
                                     joint.substr(joint.find(':'));
            add(pose, left, key_value(joint_keys, std::fmod(phase + 50.0, 100.0)));
        }
        for (const auto& [name, value] : constants)
            if (name.find(':') != std::string::npos) add(pose, name, value);
        posture_check_limits(joints, pose, "gait key pose " + std::to_string(k));
    }

    std::array<GaitFrame, gait_frame_count> frames{};
    for (int f = 0; f < gait_frame_count; ++f) {
        const PostureAngles& to = key_poses[static_cast<std::size_t>(f % 6)];
        const PostureAngles from = f == 0 ? PostureAngles{} : key_poses[static_cast<std::size_t>((f - 1) % 6)];
        GaitFrame& frame = frames[static_cast<std::size_t>(f)];
        for (std::size_t p = 0; p < 16; ++p)
            for (std::size_t a = 0; a < 3; ++a) frame.turn[p][a] = tenth(to.piece[p][a] - from.piece[p][a]);
        frame.shift = (f == 2 || f == 5) ? constant("shift_uncounted") : constant("shift_counted");
    }
    return frames;
}

std::string gait_file_text(const std::array<GaitFrame, gait_frame_count>& frames) {
    TextOut out("walk.dat");
    for (int f = 0; f < gait_frame_count; ++f) {
        const GaitFrame& frame = frames[static_cast<std::size_t>(f)];
        for (int p = 0; p < 16; ++p) {
            const auto& t = frame.turn[static_cast<std::size_t>(p)];
            // The frame number shares the line with the first entry.
            if (p == 0)
                out.line("%d %d %.1f %.1f %.1f", f, p, t[0] + 0.0, t[1] + 0.0, t[2] + 0.0);
            else
                out.line("%d %.1f %.1f %.1f", p, t[0] + 0.0, t[1] + 0.0, t[2] + 0.0);
        }
        out.line("16 0.0 0.0 0.0");
        // The shift has no vertical part: the step vector is horizontal.
        out.line("17 %.2f 0.0 %.2f", frame.shift, frame.shift);
    }
    return out.text();
}

}  // namespace fg::datagen
