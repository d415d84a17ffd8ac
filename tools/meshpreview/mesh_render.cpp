#include "mesh_render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace fg::preview {

namespace {

struct P3 {
    double x, y, z;  // screen x, screen y (down), depth (larger is nearer)
};

constexpr int supersample = 2;

}  // namespace

void render_body(RasterCanvas& canvas, const BodyMeshes& body, ViewSide side, const PanelPlacement& at, Rgb colour) {
    const int w = at.width * supersample;
    const int h = at.height * supersample;
    std::vector<double> depth(static_cast<std::size_t>(w) * h, -std::numeric_limits<double>::max());
    std::vector<double> shade(static_cast<std::size_t>(w) * h, -1);
    const double s = at.pixels_per_inch * supersample;
    const double floor_row = (at.floor_y - at.top) * supersample;

    auto project = [&](const Vec3& v) {
        const double across = side == ViewSide::Front ? v.x : v.z;
        const double near = side == ViewSide::Front ? v.z : -v.x;
        return P3{w / 2.0 + across * s, floor_row - v.y * s, near};
    };
    // Light from the viewer's upper left, a little from the front.
    const double lx = -0.72, ly = 0.40, lz = 0.57;

    for (const BodyMeshPiece& piece : body.pieces)
        for (const Quad& q : piece.faces) {
            const int corners = q.v[2] == q.v[3] ? 3 : 4;
            P3 p[4];
            for (int k = 0; k < corners; ++k) p[k] = project(piece.vertices[static_cast<std::size_t>(q.v[k])]);
            // Normal in view space (x right, y up, z toward the viewer).
            const double ux = p[1].x - p[0].x, uy = p[0].y - p[1].y, uz = p[1].z - p[0].z;
            const double vx = p[2].x - p[0].x, vy = p[0].y - p[2].y, vz = p[2].z - p[0].z;
            double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (len == 0) continue;
            nx /= len;
            ny /= len;
            nz /= len;
            const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
            const double light = 0.28 + 0.78 * diffuse;
            for (int t = 0; t < corners - 2; ++t) {
                const P3& a = p[0];
                const P3& b = p[t + 1];
                const P3& c = p[t + 2];
                const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                if (area == 0) continue;
                const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
                const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
                const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
                const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const double px = x + 0.5, py = y + 0.5;
                        const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                        const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                        const double wc = 1 - wa - wb;
                        if (wa < 0 || wb < 0 || wc < 0) continue;
                        const double z = wa * a.z + wb * b.z + wc * c.z;
                        const std::size_t i = static_cast<std::size_t>(y) * w + x;
                        if (z > depth[i]) {
                            depth[i] = z;
                            shade[i] = light;
                        }
                    }
            }
        }

    const Rgb background = canvas.get_pixel({at.left, at.top});
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < at.width; ++x) {
            double r = 0, g = 0, b = 0;
            for (int dy = 0; dy < supersample; ++dy)
                for (int dx = 0; dx < supersample; ++dx) {
                    const double l = shade[static_cast<std::size_t>(y * supersample + dy) * w + x * supersample + dx];
                    const Rgb c = l < 0 ? background : colour;
                    const double k = l < 0 ? 1 : l;
                    r += std::min(255.0, rgb_r(c) * k);
                    g += std::min(255.0, rgb_g(c) * k);
                    b += std::min(255.0, rgb_b(c) * k);
                }
            const double n = supersample * supersample;
            canvas.set_pixel({at.left + x, at.top + y}, rgb_pack(static_cast<std::uint8_t>(std::lround(r / n)),
                                                                 static_cast<std::uint8_t>(std::lround(g / n)),
                                                                 static_cast<std::uint8_t>(std::lround(b / n))));
        }
}

}  // namespace fg::preview
