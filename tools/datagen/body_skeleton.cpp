#include "body_skeleton.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "csv_table.h"
#include "mesh_builder.h"
#include "pieces.h"

namespace fg::datagen {

namespace {

using Layout = std::map<std::string, double>;

Layout layout_load(const std::filesystem::path& data_dir, bool male) {
    const CsvTable t = csv_read(data_dir / "body_layout.csv");
    Layout out;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        out[csv_text(t, r, "name")] = csv_number(t, r, male ? "value_m" : "value_f");
    return out;
}

double layout_value(const Layout& l, const std::string& name) {
    const auto it = l.find(name);
    if (it == l.end()) throw std::runtime_error("body_layout.csv: no value " + name);
    return it->second;
}

struct DeLeva {
    double length_mm = 0, mass_pct = 0, com_pct = 0;
};

std::map<std::string, DeLeva> deleva_load(const std::filesystem::path& data_dir, bool male) {
    const CsvTable t = csv_read(data_dir / "deleva1996_segments.csv");
    std::map<std::string, DeLeva> out;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        if (csv_text(t, r, "sex") == (male ? "M" : "F"))
            out[csv_text(t, r, "segment")] = {csv_number(t, r, "length_mm"), csv_number(t, r, "mass_pct"),
                                              csv_number(t, r, "com_pct")};
    for (const char* s : {"head", "upper_trunk", "middle_trunk", "lower_trunk", "upper_arm", "forearm", "hand", "thigh",
                          "shank", "foot"})
        if (!out.count(s)) throw std::runtime_error(std::string("deleva1996_segments.csv: no segment ") + s);
    return out;
}

// Phalanx lengths over hand length, [finger][bone].
std::array<std::array<double, 3>, finger_count> phalanx_ratios(const std::filesystem::path& data_dir) {
    const CsvTable t = csv_read(data_dir / "hand_proportions.csv");
    const char* names[finger_count] = {"thumb", "index", "middle", "ring", "little"};
    std::array<std::array<double, 3>, finger_count> out{};
    for (int f = 0; f < finger_count; ++f) {
        bool found = false;
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            if (csv_text(t, r, "finger") == names[f]) {
                out[f] = {csv_number(t, r, "first"), csv_number(t, r, "second"), csv_number(t, r, "third")};
                found = true;
            }
        if (!found) throw std::runtime_error(std::string("hand_proportions.csv: no finger ") + names[f]);
    }
    return out;
}

Vec3d on_axis(double y) { return {0, y, 0}; }

}  // namespace

BodySkeleton body_skeleton_build(const Anthropometry& a, const std::filesystem::path& data_dir, bool male) {
    BodySkeleton s;
    s.male = male;
    s.base = a.base[male ? 1 : 0];
    const auto& b = s.base;
    const Layout lay = layout_load(data_dir, male);
    auto value = [&](const char* name) { return layout_value(lay, name); };

    // The head-to-foot chain: each piece's length is its base length.
    const double ankle_y = b[LFOOT].y;
    const double knee_y = ankle_y + b[LLOWLEG].y;
    const double hip_y = knee_y + b[LLEG].y;
    const double waist_y = hip_y + b[ABDOMEN].y;
    const double neck_base_y = waist_y + b[CHEST].y;
    const double head_joint_y = neck_base_y + b[NECK].y;
    s.waist = on_axis(waist_y);
    s.neck_base = on_axis(neck_base_y);
    s.head_joint = on_axis(head_joint_y);
    s.head_top = on_axis(head_joint_y + b[HEAD].y);
    s.eye = {value("interpupillary") / 2, s.head_top.y - value("eye_below_vertex") * b[HEAD].y,
             value("eye_forward") * b[HEAD].z};

    // Arms: the upper arm hangs straight down; the forearm and hand follow
    // the carrying angle outward, keeping their lengths.
    s.shoulder = {b[CHEST].x / 2, neck_base_y - value("shoulder_drop") * b[CHEST].y, 0};
    s.elbow = s.shoulder - Vec3d{0, b[LARM].y, 0};
    const double carry = value("carrying_angle") * degrees;
    s.hand_down = {std::sin(carry), -std::cos(carry), 0};
    s.hand_across = {std::cos(carry), std::sin(carry), 0};
    s.wrist = s.elbow + s.hand_down * b[LFARM].y;
    s.fingertip = s.wrist + s.hand_down * b[LPALM].y;

    // Legs straight down from the hip joints; the foot points along +Z.
    s.hip = {value("hip_joint_x") * b[ABDOMEN].x, hip_y, 0};
    s.knee = {s.hip.x, knee_y, 0};
    s.ankle = {s.hip.x, ankle_y, 0};
    s.floor_point = {s.hip.x, 0, 0};
    const double heel = value("heel_behind_ankle");
    s.heel = {s.hip.x, 0, -heel * b[LFOOT].z};
    s.toe = {s.hip.x, 0, (1 - heel) * b[LFOOT].z};

    // Fingers: knuckle rows and thumb base from the hand proportions; the
    // phalanges shortened a little so the middle finger ends exactly at
    // the fingertip landmark.
    const auto ratio = phalanx_ratios(data_dir);
    const double hand_length = b[LPALM].y;
    const double breadth = b[LPALM].x;
    const double mcp_middle = value("mcp_middle");
    const double fit = (1 - mcp_middle) / (ratio[2][0] + ratio[2][1] + ratio[2][2]);
    const double spacing = value("finger_spacing") * breadth;
    const double mcp[finger_count] = {value("thumb_cmc_along"), value("mcp_index"), mcp_middle, value("mcp_ring"),
                                      value("mcp_little")};
    const double across[finger_count] = {value("thumb_cmc_across") * breadth, spacing, 0, -spacing, -1.95 * spacing};
    // The thumb points down, out and forward (its pad toward the palm's
    // side) in the reference pose [A].
    const Vec3d thumb_dir = normalized(s.hand_down * 0.85 + s.hand_across * 0.30 + Vec3d{0, 0, 0.30});
    for (int f = 0; f < finger_count; ++f) {
        const Vec3d dir = f == 0 ? thumb_dir : s.hand_down;
        Vec3d p = s.wrist + s.hand_down * (mcp[f] * hand_length) + s.hand_across * across[f];
        s.finger[f][0] = p;
        for (int j = 0; j < 3; ++j) {
            p = p + dir * (ratio[f][j] * fit * hand_length);
            s.finger[f][j + 1] = p;
        }
    }
    s.finger[2][3] = s.fingertip;  // the same point, not a rounding of it

    // Centres of mass at de Leva's positions along each segment.
    const auto dl = deleva_load(data_dir, male);
    auto com = [&](const char* seg) { return dl.at(seg).com_pct / 100; };
    {
        // CHEST joins de Leva's upper and middle trunk (suprasternale to
        // omphalion), laid along the neck base to waist.
        const DeLeva& up = dl.at("upper_trunk");
        const DeLeva& mid = dl.at("middle_trunk");
        const double pos = (up.mass_pct * up.com_pct / 100 * up.length_mm +
                            mid.mass_pct * (up.length_mm + mid.com_pct / 100 * mid.length_mm)) /
                           (up.mass_pct + mid.mass_pct);
        s.centre_of_mass[CHEST] = lerp(s.neck_base, s.waist, pos / (up.length_mm + mid.length_mm));
    }
    s.centre_of_mass[NECK] = lerp(s.neck_base, s.head_joint, 0.5);
    s.centre_of_mass[ABDOMEN] = lerp(s.waist, on_axis(hip_y), com("lower_trunk"));
    s.centre_of_mass[HEAD] = lerp(s.head_top, s.head_joint, com("head"));
    s.centre_of_mass[LARM] = lerp(s.shoulder, s.elbow, com("upper_arm"));
    s.centre_of_mass[LFARM] = lerp(s.elbow, s.wrist, com("forearm"));
    s.centre_of_mass[LPALM] = lerp(s.wrist, s.finger[2][0], com("hand"));
    s.centre_of_mass[LLEG] = lerp(s.hip, s.knee, com("thigh"));
    s.centre_of_mass[LLOWLEG] = lerp(s.knee, s.ankle, com("shank"));
    s.centre_of_mass[LFOOT] = lerp(s.heel, s.toe, com("foot")) + Vec3d{0, value("foot_com_height") * ankle_y, 0};
    for (int p : {LARM, LFARM, LPALM, LLEG, LLOWLEG, LFOOT})
        s.centre_of_mass[piece_mirror(p)] = mirror_x(s.centre_of_mass[p]);
    return s;
}

std::vector<Vec3d> piece_landmarks(const BodySkeleton& s, int piece) {
    if (piece_is_right(piece)) {
        std::vector<Vec3d> left = piece_landmarks(s, piece_mirror(piece));
        for (Vec3d& p : left) p = mirror_x(p);
        return left;
    }
    switch (piece) {
        case CHEST: return {s.waist, s.shoulder, mirror_x(s.shoulder), s.neck_base};
        case NECK: return {s.neck_base, s.head_joint};
        case LARM: return {s.shoulder, s.elbow};
        case ABDOMEN: return {s.waist, mirror_x(s.hip), s.hip};
        case LLEG: return {s.hip, s.knee};
        case LFARM: return {s.elbow, s.wrist};
        case LLOWLEG: return {s.knee, s.ankle};
        case LFOOT: return {s.ankle, s.floor_point, s.toe, s.heel};
        case LPALM: return {s.wrist, s.fingertip};
        case HEAD: return {s.head_joint, s.head_top, s.eye, mirror_x(s.eye)};
        default: break;
    }
    const int f = (piece - 16) / 3;
    const int j = (piece - 16) % 3;
    return {s.finger[f][j]};
}

PieceFrame piece_frame(const BodySkeleton& s, int piece) {
    PieceFrame f{piece_landmarks(s, piece).front(), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int left = piece_is_right(piece) ? piece_mirror(piece) : piece;
    if (left == LFARM || left == LPALM || left >= 16) {
        f.x = s.hand_across;
        f.y = s.hand_down * -1.0;
        if (piece_is_right(piece)) {
            f.x = mirror_x(f.x);
            f.y = mirror_x(f.y);
        }
    }
    return f;
}

}  // namespace fg::datagen
