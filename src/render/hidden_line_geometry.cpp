#include "render/hidden_line_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fg {

namespace {

struct Point {
    double x = 0, y = 0, z = 0;
};

Point point_of(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 vec3_of(const Point& p) { return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}; }

// Where a point lies against one side or the whole triangle.
enum Place : int { kInside = 0, kOnBoundary = 1, kOutside = 2 };
// Where a point lies in depth against the triangle's plane.
enum Depth : int { kBehind = 0, kInPlane = 1, kInFront = 2 };

// What becomes of the edge, by the places and depths of its two ends.
enum Action : int {
    kHidden = 0,
    kVisible = 1,
    kKeepStart = 2,           // P-E1
    kKeepEnd = 3,             // E2-Q
    kKeepBothEnds = 4,        // P-E1 and E2-Q
    kPierceKeepStart = 5,     // P-X
    kPierceKeepEnd = 6,       // X-Q
    kStartPierces = 7,        // P-X, or P-E1
    kEndPierces = 8,          // X-Q, or E2-Q
    kStartPiercesKeep = 9,    // P-X and E2-Q, or P-Q
    kEndPiercesKeep = 10,     // P-E1 and X-Q, or P-Q
    kInsidePiercesEnd = 11,   // E2-Q, then P-X or P-E1
    kInsidePiercesStart = 12  // P-E1, then X-Q or E2-Q
};

// Indexed by 27 place(P) + 9 depth(P) + 3 place(Q) + depth(Q).
constexpr std::array<std::uint8_t, 81> kAction = {0, 0, 6, 0, 0, 6, 3, 3, 8, 0,  1, 1, 0, 1, 1,  3,  1, 1,  5, 1, 1,
                                                  5, 1, 1, 9, 1, 1, 0, 0, 6, 0,  0, 6, 3, 3, 8,  0,  1, 1,  0, 1, 1,
                                                  3, 1, 1, 5, 1, 1, 5, 1, 1, 11, 1, 1, 2, 2, 10, 2,  2, 12, 4, 4, 12,
                                                  2, 1, 1, 2, 1, 1, 4, 1, 1, 7,  1, 1, 7, 1, 1,  11, 1, 1};

bool within_unit(double t) { return t >= -kHiddenTolerance && t <= 1.0 + kHiddenTolerance; }

Point along(const Point& a, const Point& b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

struct Plane {
    double nx, ny, nz, d;
    // The plane's depth at (x, y) against z.
    int depth_of(const Point& p) const {
        const double zt = -(nx * p.x + ny * p.y + d) / nz;
        const double tz = (std::fabs(p.z) + 1.0) * kHiddenTolerance;
        if (zt > p.z + tz) return kBehind;
        if (zt < p.z - tz) return kInFront;
        return kInPlane;
    }
    // Where a - b meets the plane, if within the segment (with tolerance).
    bool pierce(const Point& a, const Point& b, Point& x) const {
        const double den = nx * (b.x - a.x) + ny * (b.y - a.y) + nz * (b.z - a.z);
        if (sign3(den) == 0) return false;
        const double u = -(nx * a.x + ny * a.y + nz * a.z + d) / den;
        if (!within_unit(u)) return false;
        x = along(a, b, u);
        return true;
    }
};

void add_piece(std::vector<HiddenEdge>& pieces, const Point& from, const Point& to) {
    pieces.push_back(hidden_edge_make(vec3_of(from), vec3_of(to)));
}

}  // namespace

HiddenTriangle hidden_triangle_make(const Vec3& ta, const Vec3& tb, const Vec3& tc) {
    HiddenTriangle t;
    t.a = ta;
    t.b = tb;
    t.c = tc;
    t.min = {std::min({ta.x, tb.x, tc.x}), std::min({ta.y, tb.y, tc.y}), std::min({ta.z, tb.z, tc.z})};
    t.max = {std::max({ta.x, tb.x, tc.x}), std::max({ta.y, tb.y, tc.y}), std::max({ta.z, tb.z, tc.z})};
    const double xa = ta.x, ya = ta.y, za = ta.z;
    const double xb = tb.x, yb = tb.y, zb = tb.z;
    const double xc = tc.x, yc = tc.y, zc = tc.z;
    double nx = (za - zb) * yc + (zb - zc) * ya - (za - zc) * yb;
    double ny = zc * (xa - xb) + za * (xb - xc) - zb * (xa - xc);
    double nz = xc * (ya - yb) + xa * (yb - yc) - xb * (ya - yc);
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length >= kHiddenTolerance) {
        nx /= length;
        ny /= length;
        nz /= length;
        t.d = static_cast<float>(-(xa * nx + ya * ny + za * nz));
    } else {
        nz = 0;  // hides nothing
    }
    t.normal = {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
    return t;
}

HiddenEdge hidden_edge_make(const Vec3& p, const Vec3& q) {
    HiddenEdge e;
    e.p = p;
    e.q = q;
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
    e.ly = static_cast<float>(dy);
    e.lx = static_cast<float>(-dx);
    e.lz = static_cast<float>(double(q.z) - p.z);
    e.lk = static_cast<float>(-(dy * p.x - dx * p.y));
    return e;
}

ClipOutcome clip_edge_by_triangle(const HiddenTriangle& tri, const HiddenEdge& e, std::vector<HiddenEdge>& pieces) {
    if (sign3(tri.normal.z) == 0) return ClipOutcome::Unchanged;
    const Point P = point_of(e.p), Q = point_of(e.q);
    const Point D{Q.x - P.x, Q.y - P.y, Q.z - P.z};
    // The sides' lines and where the three points lie against each. An edge
    // wholly outside one side is left alone, whatever the other sides say,
    // so that is looked at before anything is cut.
    struct Side {
        double g, h, o;
        int sW, sP, sQ;
    };
    Side sides[3];
    const Vec3* corners[3] = {&tri.a, &tri.b, &tri.c};
    for (int i = 0; i < 3; ++i) {
        const Vec3& v0 = *corners[i];
        const Vec3& v1 = *corners[(i + 1) % 3];
        const Vec3& w = *corners[(i + 2) % 3];
        Side& side = sides[i];
        side.g = double(v1.y) - v0.y;
        side.h = -(double(v1.x) - v0.x);
        side.o = -(side.g * v0.x + side.h * v0.y);
        side.sW = sign3(side.g * w.x + side.h * w.y + side.o);
        side.sP = sign3(side.g * P.x + side.h * P.y + side.o);
        side.sQ = sign3(side.g * Q.x + side.h * Q.y + side.o);
        if (side.sP != side.sW && side.sQ != side.sW) return ClipOutcome::Unchanged;  // wholly outside this side
    }
    int fP = kInside, fQ = kInside;
    double t_min = 100, t_max = -100;
    for (int i = 0; i < 3; ++i) {
        const Vec3& v0 = *corners[i];
        const auto& [g, h, o, sW, sP, sQ] = sides[i];
        if (sP != sW && fP != kOnBoundary) fP = kOutside;
        if (sQ != sW && fQ != kOnBoundary) fQ = kOutside;
        const double w_dot = D.x * g + D.y * h;
        if (sign3(w_dot) != 0) {
            const double t = -(g * P.x + h * P.y + o) / w_dot;                            // along the edge
            const double s = (double(e.ly) * v0.x + double(e.lx) * v0.y + e.lk) / w_dot;  // along the side
            if (within_unit(t) && within_unit(s)) {
                t_max = std::max(t_max, t);
                t_min = std::min(t_min, t);
                if (sP == 0) fP = kOnBoundary;
                if (sQ == 0) fQ = kOnBoundary;
            }
        }
    }
    const Plane plane{tri.normal.x, tri.normal.y, tri.normal.z, tri.d};
    const int eP = plane.depth_of(P), eQ = plane.depth_of(Q);
    int code = kAction[std::size_t(27 * fP + 9 * eP + 3 * fQ + eQ)];
    if (code == kVisible) return ClipOutcome::Unchanged;
    if (code == kHidden) return ClipOutcome::Replaced;

    Point E1, E2;
    if (t_max >= -kHiddenTolerance) {
        E1 = along(P, Q, t_min);
        E2 = along(P, Q, t_max);
        if (fP == kOutside && fQ == kOutside && plane.depth_of(E1) != kBehind && plane.depth_of(E2) != kBehind)
            code = kVisible;
    } else if (fP != kOutside && fQ != kOutside) {
        E1 = P;
        E2 = Q;
    } else {
        code = kVisible;
    }
    if (code == kVisible) return ClipOutcome::Unchanged;

    // The piercing point X of the segment the code names.
    Point X;
    bool has_x = false;
    const bool both_outside = fP == kOutside && fQ == kOutside;
    switch (code) {
        case kPierceKeepStart:
        case kPierceKeepEnd:
            has_x = plane.pierce(P, Q, X);
            if (!has_x) return ClipOutcome::Unresolved;
            break;
        case kStartPierces: has_x = plane.pierce(E1, Q, X); break;
        case kEndPierces: has_x = plane.pierce(P, E2, X); break;
        case kStartPiercesKeep: has_x = both_outside ? plane.pierce(E1, E2, X) : plane.pierce(P, E1, X); break;
        case kEndPiercesKeep: has_x = both_outside ? plane.pierce(E1, E2, X) : plane.pierce(E2, Q, X); break;
        case kInsidePiercesEnd:
        case kInsidePiercesStart: has_x = plane.pierce(E1, E2, X); break;
        default: break;
    }
    switch (code) {
        case kKeepStart: add_piece(pieces, P, E1); break;
        case kKeepEnd: add_piece(pieces, E2, Q); break;
        case kKeepBothEnds:
            add_piece(pieces, P, E1);
            add_piece(pieces, E2, Q);
            break;
        case kPierceKeepStart: add_piece(pieces, P, X); break;
        case kPierceKeepEnd: add_piece(pieces, X, Q); break;
        case kStartPierces: add_piece(pieces, P, has_x ? X : E1); break;
        case kEndPierces: add_piece(pieces, has_x ? X : E2, Q); break;
        case kStartPiercesKeep:
            if (has_x) {
                add_piece(pieces, P, X);
                add_piece(pieces, E2, Q);
            } else {
                add_piece(pieces, P, Q);
            }
            break;
        case kEndPiercesKeep:
            if (has_x) {
                add_piece(pieces, P, E1);
                add_piece(pieces, X, Q);
            } else {
                add_piece(pieces, P, Q);
            }
            break;
        case kInsidePiercesEnd:
            add_piece(pieces, E2, Q);
            add_piece(pieces, P, has_x ? X : E1);
            break;
        case kInsidePiercesStart:
            add_piece(pieces, P, E1);
            add_piece(pieces, has_x ? X : E2, Q);
            break;
        default: break;  // wholly hidden
    }
    return ClipOutcome::Replaced;
}

EyePoint look_at_eye(const View& v, const Vec3& p) {
    const double a = v.aspect_ratio;
    const double d = v.eye_distance;
    const double s = double(v.canvas.bottom) / v.scale;
    return {static_cast<float>(d * a * p.x / s), static_cast<float>(d * p.y / (a * s)), static_cast<float>(d - p.z)};
}

Vec3 look_at_convert(const View& v, const EyePoint& e) {
    const double a = v.aspect_ratio;
    const double depth = std::fabs(double(e.z)) < 1e-6 ? 1e-6 : double(e.z);
    const double to_view = double(v.canvas.bottom) / v.scale;
    return {static_cast<float>(double(e.x) / a / depth * to_view),
            static_cast<float>(double(e.y) * a / depth * to_view), -e.z};
}

bool look_at_segment(const View& v, const Vec3& p, const Vec3& q, Vec3& out_p, Vec3& out_q) {
    const EyePoint polygon[3] = {look_at_eye(v, p), look_at_eye(v, q), look_at_eye(v, p)};
    const std::vector<EyePoint> clipped = frustum_clip(polygon);
    if (clipped.size() < 2) return false;
    out_p = look_at_convert(v, clipped[0]);
    out_q = look_at_convert(v, clipped[1]);
    return true;
}

bool look_at_triangle(const View& v, const Vec3 (&corners)[3], Vec3 (&out)[3]) {
    const EyePoint polygon[3] = {look_at_eye(v, corners[0]), look_at_eye(v, corners[1]), look_at_eye(v, corners[2])};
    const std::vector<EyePoint> clipped = frustum_clip(polygon);
    if (clipped.size() != 3) return false;
    for (int k = 0; k < 3; ++k) {
        out[k] = look_at_convert(v, clipped[std::size_t(k)]);
        if (out[k].z > kHiddenTolerance) return false;
    }
    return true;
}

}  // namespace fg
