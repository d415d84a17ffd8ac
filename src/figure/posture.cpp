#include "figure/posture.h"

#include <algorithm>
#include <cmath>

#include "datafiles/posture_data.h"
#include "figure/joints.h"
#include "figure/pieces.h"

namespace fg {

double facing_angle(Facing facing) {
    switch (facing) {
        case Facing::Left: return -90.0;
        case Facing::Right: return 90.0;
        case Facing::Front: return 0.0;
        case Facing::Back: return -180.0;
    }
    return 0.0;
}

namespace {

// Library lines 1-16 are pieces 0-15; line 17 the whole figure.
constexpr int kLibraryPieceLines = 16;

RotateJointOptions quietly() {
    RotateJointOptions o;
    o.quiet = true;
    return o;
}

void turn(ObjectRecord& figure, int piece, double x, double y, double z) {
    figure_rotate_joint(figure, piece, {x, y, z}, quietly());
}

}  // namespace

bool posture_library_apply(FigureContext& ctx, ObjectRecord& figure, int code, Facing facing) {
    if (code == kPostureReference) return true;
    std::vector<LibraryPosture> library;
    const DataResult read = posture_library_read(ctx.data_dir / "perpost.dat", library);
    if (!read.ok) {
        figure_report(ctx, read.message);
        return false;
    }
    if (code < kPostureLibraryFirst || std::size_t(code) > library.size()) {
        figure_report(ctx, "The posture library perpost.dat holds no posture " + std::to_string(code) + ".");
        return false;
    }
    posture_angles_apply(figure, library[std::size_t(code - 1)], facing);
    return true;
}

void posture_angles_apply(ObjectRecord& figure, const LibraryPosture& p, Facing facing) {
    for (int line = 0; line <= kLibraryPieceLines; ++line) {
        const int piece = line < kLibraryPieceLines ? line : kWholeFigure;
        Vec3 a = p.angles[std::size_t(line)];
        if (piece == kWholeFigure) a.y = float(facing_angle(facing));
        turn(figure, piece, a.x, 0, 0);
        turn(figure, piece, 0, a.y, 0);
        turn(figure, piece, 0, 0, a.z);
    }
}

void posture_apply(ObjectRecord& figure, const PostureFile& posture, Facing facing) {
    FigurePayload& payload = figure_payload(figure);
    const std::uint8_t modes = payload.body_modes;
    payload.body_modes = std::uint8_t((modes & ~kBodyModeRangeMask) | std::uint8_t(RangeMode::Free));
    for (int piece = 0; piece <= kWholeFigure; ++piece) {
        const Vec3 a =
            piece == kWholeFigure ? Vec3{0, float(facing_angle(facing)), 0} : posture.angles[std::size_t(piece)];
        turn(figure, piece, a.x, 0, 0);
        turn(figure, piece, 0, 0, a.z);
        turn(figure, piece, 0, a.y, 0);
    }
    payload.joint_room = posture.joint_room;
    if (posture.range_mode != RangeMode::Free) payload.body_modes = modes;
}

namespace {

using Frame = std::array<std::array<double, 3>, 3>;

Frame frame_of(const Matrix4& M) {
    Frame f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) f[std::size_t(r)][std::size_t(c)] = M.m[r][c];
    return f;
}

double sign(double x) { return x >= 0 ? 1.0 : -1.0; }

// Below this cos(beta) the frame is a quarter turn about Z as far as 32-bit
// matrices can tell.
constexpr double kGimbalCosine = 1e-6;

// The frame R_y(alpha) * R_z(beta) * R_x(gamma) of the program's rotation matrices.
Frame turned_frame(double a, double b, double g) {
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cg = std::cos(g),
                 sg = std::sin(g);
    return {{{cb * ca, sg * sa + ca * cg * sb, ca * sg * sb - cg * sa},
             {-sb, cg * cb, sg * cb},
             {cb * sa, sa * cg * sb - sg * ca, cg * ca + sa * sg * sb}}};
}

constexpr double kZeroDegrees = 0.01;

}  // namespace

Vec3 joint_angles_of_piece(const FigureSegments& segments, const FigurePayload& payload, int piece) {
    const int parent = piece_parent(piece);
    const Frame F = frame_of(parent == kWholeFigure ? payload.figure_matrix : segments[std::size_t(parent)]->matrix);
    const Frame G = frame_of(segments[std::size_t(piece)]->matrix);
    Frame N{};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t s = 0; s < 3; ++s)
            for (std::size_t k = 0; k < 3; ++k) N[r][s] += F[r][k] * G[s][k];

    // First estimates of the angles of N's transpose = R_y(alpha)·R_z(beta)·R_x(gamma).
    // Each is taken with atan2 from two entries rather than asin from one:
    // the same angles, without asin's loss of precision near a quarter turn
    // (a hip flexed 90 degrees would otherwise come back 0.02 degrees off).
    const double cos_beta = std::hypot(N[1][1], N[2][1]);
    const double beta = std::atan2(-N[0][1], cos_beta);
    double gamma = 0, alpha = 0;
    if (cos_beta > kGimbalCosine) {
        gamma = std::atan2(N[2][1], N[1][1]);
        alpha = std::atan2(N[0][2], N[0][0]);
    } else {
        // A quarter turn about Z: only alpha and gamma together are fixed;
        // gamma 0 leaves all of it to alpha.
        alpha = std::atan2(-N[2][0], N[2][2]);
    }
    // Each estimate has a second solution; keep the combination whose frame
    // matches the relative frame best.
    auto alternative = [](double t) { return sign(t) * 4 * std::atan(1.0) - t; };
    double best = -100, best_a = alpha, best_b = beta, best_g = gamma;
    for (double a : {alpha, alternative(alpha)})
        for (double b : {beta, alternative(beta)})
            for (double g : {gamma, alternative(gamma)}) {
                const Frame Q = turned_frame(a, b, g);
                double score = 0;
                for (std::size_t r = 0; r < 3; ++r)
                    for (std::size_t s = 0; s < 3; ++s) score += N[r][s] * Q[s][r];
                if (score > best) {
                    best = score;
                    best_a = a;
                    best_b = b;
                    best_g = g;
                }
            }
    auto degrees = [](double radians) {
        const auto d = float(radians * 45 / std::atan(1.0));
        return std::fabs(d) <= kZeroDegrees ? 0.0f : d;
    };
    return Vec3{degrees(best_g), degrees(best_a), degrees(best_b)};
}

bool posture_extract(ObjectRecord& figure, PostureFile& out) {
    FigureSegments segs{};
    if (!figure_segments(figure, segs)) return false;
    const FigurePayload& payload = figure_payload(figure);
    out.range_mode = figure_range_mode(payload);
    for (int piece = 0; piece < kPieceCount; ++piece)
        out.angles[std::size_t(piece)] = joint_angles_of_piece(segs, payload, piece);
    out.joint_room = payload.joint_room;
    return true;
}

bool figure_apply_posture(FigureContext& ctx, ObjectRecord& figure, int code, const std::filesystem::path& file,
                          Facing facing) {
    if (code == kPostureUserFile) {
        PostureFile posture;
        std::string message;
        if (!posture_file_read(file, posture, message)) {
            figure_report(ctx, message);
            return false;
        }
        posture_apply(figure, posture, facing);
        return true;
    }
    if (code == kPostureReference) {
        turn(figure, kWholeFigure, 0, facing_angle(facing), 0);
        return true;
    }
    return posture_library_apply(ctx, figure, code, facing);
}

}  // namespace fg
