#include "postures.h"

#include <cmath>
#include <stdexcept>

#include "csv_table.h"
#include "pieces.h"
#include "text_out.h"

namespace fg::datagen {

void posture_add_motion(const JointTable& joints, PostureAngles& pose, int piece, const std::string& motion,
                        double degrees) {
    const AxisAngle a = joint_motion_angle(joints, piece, motion, degrees);
    pose.piece.at(static_cast<std::size_t>(piece))[static_cast<std::size_t>(a.axis)] += a.degrees;
}

void posture_check_limits(const JointTable& joints, const PostureAngles& pose, const std::string& what) {
    for (int p = 0; p < 16; ++p)
        for (int axis = 0; axis < 3; ++axis) {
            const double v = pose.piece[static_cast<std::size_t>(p)][static_cast<std::size_t>(axis)];
            if (!joint_angle_allowed(joints, p, axis, v))
                throw std::runtime_error(what + ": " + std::string(piece_names[static_cast<std::size_t>(p)]) + " " +
                                         "XYZ"[axis] + " = " + std::to_string(v) + " is outside its limits");
        }
    // The abdomen (piece 4) is turned before the thighs (5, 6): bending the
    // trunk forward takes the same amount off the thighs' flexion room.
    const double room = hip_flexion_room(pose.piece[4][0]);
    for (std::size_t leg : {5u, 6u})
        if (-pose.piece[leg][0] > room + 1e-9)
            throw std::runtime_error(what + ": thigh flexion " + std::to_string(-pose.piece[leg][0]) +
                                     " exceeds the room left by the trunk (" + std::to_string(room) + ")");
}

namespace {

// Every row of a posture table, numbered from `first_code` in order, each
// checked against the limits.
std::vector<PostureAngles> posture_table_load(const JointTable& joints, const std::filesystem::path& path,
                                              int first_code) {
    const CsvTable t = csv_read(path);
    std::vector<PostureAngles> out;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const int code = first_code + static_cast<int>(r);
        if (csv_number(t, r, "code") != code)
            throw std::runtime_error(t.name + ": postures must be numbered " + std::to_string(first_code) + ", " +
                                     std::to_string(first_code + 1) + ", ... in order");
        PostureAngles pose;
        for (std::size_t c = 0; c < t.header.size(); ++c) {
            const std::string& col = t.header[c];
            const auto colon = col.find(':');
            if (colon == std::string::npos) continue;
            const std::string piece = col.substr(0, colon);
            const std::string motion = col.substr(colon + 1);
            const double v = csv_parse_number(t, r, t.rows[r][c]);
            if (std::floor(v) != v) throw std::runtime_error(t.name + ": angles are whole degrees (" + col + ")");
            if (piece == "BODY") {
                pose.body[motion == "x" ? 0 : 2] += v;
                continue;
            }
            const int p = piece_index(piece);
            if (p < 0 || p >= 16) throw std::runtime_error(t.name + ": unknown piece in " + col);
            posture_add_motion(joints, pose, p, motion, v);
        }
        posture_check_limits(joints, pose, t.name + " posture " + std::to_string(code));
        out.push_back(pose);
    }
    return out;
}

}  // namespace

std::vector<PostureAngles> postures_load(const JointTable& joints, const std::filesystem::path& data_dir) {
    std::vector<PostureAngles> out = posture_table_load(joints, data_dir / "postures.csv", 1);
    if (out.size() != 37) throw std::runtime_error("postures.csv: expected 37 postures");
    return out;
}

std::vector<PostureAngles> device_postures_load(const JointTable& joints, const std::filesystem::path& data_dir) {
    std::vector<PostureAngles> out = posture_table_load(joints, data_dir / "device_postures.csv", 101);
    if (out.size() != 4) throw std::runtime_error("device_postures.csv: expected the postures 101-104");
    return out;
}

std::string posture_file_text(const std::vector<PostureAngles>& postures) {
    TextOut out("perpost.dat");
    for (const PostureAngles& pose : postures) {
        for (int p = 0; p < 16; ++p) {
            const auto& a = pose.piece[static_cast<std::size_t>(p)];
            out.line("%d %d %d %d", p, static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]));
        }
        // Line 17 turns the whole figure; its Y is replaced by the facing.
        out.line("%d %d %d %d", 46, static_cast<int>(pose.body[0]), 0, static_cast<int>(pose.body[2]));
    }
    return out.text();
}

}  // namespace fg::datagen
