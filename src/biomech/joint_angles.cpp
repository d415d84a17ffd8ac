#include "biomech/joint_angles.h"

#include <algorithm>
#include <cmath>

#include "figure/pieces.h"

namespace fg {

namespace {

using Rotation = std::array<std::array<double, 3>, 3>;

Rotation rotation_of(const Matrix4& m) {
    Rotation r{};
    for (std::size_t row = 0; row < 3; ++row) {
        const SiVector axis{m.m[row][0], m.m[row][1], m.m[row][2]};
        const double length = si_length(axis);
        const double s = length > kLengthTolerance ? 1.0 / length : 1.0;
        r[row] = {axis.x * s, axis.y * s, axis.z * s};
    }
    return r;
}

// asin that never sees an argument beyond [-1, 1] (rounding of 32-bit
// matrices gives 1.0000001) and so never returns NaN.
double safe_asin(double v) { return std::asin(std::clamp(v, -1.0, 1.0)); }

double sign_of(double v) { return v >= 0 ? 1.0 : -1.0; }

// The angle whose sine is ratio, or a quarter turn with its sign when the
// ratio has no angle (the cosine it was divided by is zero).
double angle_from_ratio(double numerator, double cos_beta, bool beyond) {
    if (cos_beta == 0 || beyond) return sign_of(numerator) * 90.0;
    return safe_asin(numerator / cos_beta) * kRadToDeg;
}

double fold(double x) { return sign_of(x) * std::abs(180.0 - std::abs(x)); }

struct WordRow {
    std::array<std::string_view, 3> positive;  // x, y, z
    std::array<std::string_view, 3> negative;
};

constexpr WordRow kSpine = {{"Flexion", "Twisting left", "Bending right"},
                            {"Extension", "Twisting right", "Bending left"}};
constexpr WordRow kRightLimb = {{"Extension", "Internal rot", "Adduction"}, {"Flexion", "External rot", "Abduction"}};
constexpr WordRow kRightKnee = {{"Flexion", "Internal rot", "Adduction"}, {"Extension", "External rot", "Abduction"}};
constexpr WordRow kLeftKnee = {{"Flexion", "External rot", "Abduction"}, {"Extension", "Internal rot", "Adduction"}};
constexpr WordRow kLeftLimb = {{"Extension", "External rot", "Abduction"}, {"Flexion", "Internal rot", "Adduction"}};

const WordRow* words_of(int piece) {
    switch (piece) {
        case kChest:
        case kNeck:
        case kHead: return &kSpine;
        case kRightArm:
        case kRightLeg:
        case kRightForearm:
        case kRightPalm:
        case kRightFoot: return &kRightLimb;
        case kRightLowerLeg: return &kRightKnee;
        case kLeftLowerLeg: return &kLeftKnee;
        case kLeftArm:
        case kLeftLeg:
        case kLeftForearm:
        case kLeftPalm:
        case kLeftFoot: return &kLeftLimb;
        default: return nullptr;  // the pelvis is not in the report
    }
}

}  // namespace

const std::array<int, 15> kRotationJointOrder = {kHead,         kNeck,         kLeftArm,   kLeftForearm,   kLeftPalm,
                                                 kRightArm,     kRightForearm, kRightPalm, kChest,         kLeftLeg,
                                                 kLeftLowerLeg, kLeftFoot,     kRightLeg,  kRightLowerLeg, kRightFoot};

int joint_report_parent(int piece) {
    switch (piece) {
        case kChest: return kAbdomen;
        case kNeck:
        case kLeftArm:
        case kRightArm:
        case kAbdomen: return kChest;
        case kLeftLeg:
        case kRightLeg: return kAbdomen;
        case kHead: return kNeck;
        case kLeftForearm: return kLeftArm;
        case kRightForearm: return kRightArm;
        case kLeftLowerLeg: return kLeftLeg;
        case kRightLowerLeg: return kRightLeg;
        case kLeftFoot: return kLeftLowerLeg;
        case kRightFoot: return kRightLowerLeg;
        case kLeftPalm: return kLeftForearm;
        case kRightPalm: return kRightForearm;
        default: return -1;
    }
}

JointRotation joint_rotation_angles(const BodyGeometry& body, int piece) {
    const int parent = joint_report_parent(piece);
    if (parent < 0) return {};
    const Rotation P = rotation_of(body.orientation[std::size_t(parent)]);
    const Rotation C = rotation_of(body.orientation[std::size_t(piece)]);
    Rotation R{};  // P times C transposed
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) R[i][j] = P[i][0] * C[j][0] + P[i][1] * C[j][1] + P[i][2] * C[j][2];

    const double beta0 = safe_asin(-R[0][1]) * kRadToDeg;
    const double cb = std::cos(beta0 * kDegToRad);
    const double alpha0 = angle_from_ratio(R[2][1], cb, cb != 0 && std::abs(R[2][1] / cb) > 1);
    const double gamma0 = angle_from_ratio(R[0][2], cb, cb != 0 && R[0][2] / cb > 1);
    auto candidates = [](double t) { return std::array<double, 2>{t, sign_of(t) * 180.0 - t}; };

    double best_score = -100;
    JointRotation best{alpha0, gamma0, beta0};
    for (const double g : candidates(gamma0))
        for (const double b : candidates(beta0))
            for (const double a : candidates(alpha0)) {
                const double sa = std::sin(a * kDegToRad), ca = std::cos(a * kDegToRad);
                const double sb = std::sin(b * kDegToRad), cbb = std::cos(b * kDegToRad);
                const double sg = std::sin(g * kDegToRad), cg = std::cos(g * kDegToRad);
                const Rotation Q = {{{cbb * cg, -sb, cbb * sg},
                                     {sa * sg + ca * sb * cg, ca * cbb, ca * sb * sg - sa * cg},
                                     {sa * sb * cg - ca * sg, sa * cbb, sa * sb * sg + ca * cg}}};
                double score = 0;
                for (std::size_t i = 0; i < 3; ++i)
                    for (std::size_t j = 0; j < 3; ++j) score += Q[i][j] * R[i][j];
                if (score > best_score) {
                    best_score = score;
                    best = {a, g, b};
                }
            }
    double& a = best.x;
    double& g = best.y;
    double& b = best.z;
    if (std::abs(a) > 90 && std::abs(g) > 90) a = fold(a), b = fold(b), g = fold(g);
    if (std::abs(g) > 90 && std::abs(b) > 90) a = fold(a), b = fold(b), g = fold(g);
    if (std::abs(b) > 90 && std::abs(a) > 90) a = fold(a), b = fold(b), g = fold(g);
    return best;
}

long joint_angle_whole(double degrees) {
    constexpr double kWholeTolerance = 1e-3;
    if (!std::isfinite(degrees)) return 0;
    const double nearest = std::round(degrees);
    return std::lround(std::abs(degrees - nearest) < kWholeTolerance ? nearest : std::trunc(degrees));
}

std::string_view joint_rotation_word(int piece, AngleAxis axis, double degrees) {
    const WordRow* row = words_of(piece);
    if (!row) return "N/A";
    const long whole = joint_angle_whole(degrees);
    if (whole == 0) return "None";
    const std::size_t i = std::size_t(axis);
    return whole > 0 ? row->positive[i] : row->negative[i];
}

}  // namespace fg
