#pragma once
// Hand-made test scenes: box solids and a block-figure (a figure record and
// its 46 segment records, the body pieces as boxes) laid out as figures are.

#include <string>

#include "drawing/drawing.h"
#include "drawing/object_box.h"
#include "platform/types.h"
#include "view/figure_fields.h"

namespace fg::test {

// A closed box mesh between lo and hi, faces counter-clockwise from outside.
inline MeshPayload box_mesh(Vec3 lo, Vec3 hi) {
    MeshPayload m;
    m.vertices = {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z},
                  {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}};
    const int faces[6][4] = {{1, 2, 7, 6}, {0, 5, 4, 3}, {2, 3, 4, 7}, {0, 1, 6, 5}, {6, 7, 4, 5}, {0, 3, 2, 1}};
    for (const auto& f : faces) {
        Quad q;
        quad_set(q, f[0], f[1], f[2], f[3]);
        m.faces.push_back(q);
    }
    return m;
}

inline ObjectRecord* add_box(Drawing& d, ObjectType type, Vec3 lo, Vec3 hi, Rgb colour) {
    ObjectRecord* r = object_alloc(d, type);
    r->payload = box_mesh(lo, hi);
    r->color = colour;
    object_compute_box(*r);
    return r;
}

// Boxes of the sixteen body pieces (piece order CHEST, NECK, LARM, RARM,
// ABDOMEN, LLEG, RLEG, LFARM, RFARM, LLOWLEG, RLOWLEG, LFOOT, RPALM, LPALM,
// RFOOT, HEAD) of a figure 70 inches tall facing +Z, feet on the floor at x.
struct PieceBox {
    Vec3 lo, hi;
    Rgb colour;
};
inline constexpr Rgb kSkin = rgb_pack(255, 192, 128);
inline constexpr Rgb kShirt = rgb_pack(0, 0, 255);
inline constexpr Rgb kTrousers = rgb_pack(128, 128, 128);
inline const PieceBox kPieces[16] = {
    {{-7, 45, -4}, {7, 57, 4}, kShirt},           {{-2, 57, -2}, {2, 61, 2}, kSkin},
    {{7, 44, -2}, {10, 57, 2}, kShirt},           {{-10, 44, -2}, {-7, 57, 2}, kShirt},
    {{-6, 36, -4}, {6, 45, 4}, kShirt},           {{1, 20, -3}, {6, 36, 3}, kTrousers},
    {{-6, 20, -3}, {-1, 36, 3}, kTrousers},       {{7, 32, -2}, {10, 44, 2}, kSkin},
    {{-10, 32, -2}, {-7, 44, 2}, kSkin},          {{1, 3, -2.5f}, {5, 20, 2.5f}, kTrousers},
    {{-5, 3, -2.5f}, {-1, 20, 2.5f}, kTrousers},  {{1, 0, -3}, {5, 3, 7}, rgb_pack(0, 0, 0)},
    {{-10, 27, -1}, {-7, 32, 1}, kSkin},          {{7, 27, -1}, {10, 32, 1}, kSkin},
    {{-5, 0, -3}, {-1, 3, 7}, rgb_pack(0, 0, 0)}, {{-3, 61, -3.5f}, {3, 70, 3.5f}, kSkin},
};

// A figure record and 46 segment records; the phalanges are small boxes at
// the palms. The eyes sit on the front of the head.
inline ObjectRecord* add_block_figure(Drawing& d, float x, int number, float z = 0) {
    ObjectRecord* figure = object_alloc(d, ObjectType::Figure);
    figure->flags |= kFlagHidden;
    figure_set_number(*figure, static_cast<std::uint32_t>(number));
    figure->name = "FIGURANTO" + std::to_string(number);
    FigureEyes eyes;
    eyes.eye_a = {-1.25f, 66, 3.5f};
    eyes.eye_b = {1.25f, 66, 3.5f};
    matrix_translation({x, 0, z}, eyes.head_matrix);
    figure_set_eyes(*figure, eyes);
    for (int piece = 0; piece < 46; ++piece) {
        PieceBox b = piece < 16 ? kPieces[piece]
                                : PieceBox{{(piece < 31 ? -10.0f : 7.0f), 25.0f - float((piece - 16) % 15) * 0.1f, -1},
                                           {(piece < 31 ? -7.0f : 10.0f), 27.0f, 1},
                                           kSkin};
        b.lo.x += x;
        b.hi.x += x;
        b.lo.z += z;
        b.hi.z += z;
        ObjectRecord* s = add_box(d, ObjectType::Segment, b.lo, b.hi, b.colour);
        s->name = "P" + std::to_string(piece) + "_" + std::to_string(number);
    }
    return figure;
}

}  // namespace fg::test
