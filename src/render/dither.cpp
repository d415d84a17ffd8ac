#include "render/dither.h"

#include <algorithm>

namespace fg {

namespace {

constexpr Rgb kBlack = rgb_pack(0, 0, 0);
constexpr Rgb kWhite = rgb_pack(255, 255, 255);
constexpr Rgb kLightGrey = rgb_pack(192, 192, 192);
constexpr int kBrightChannel = 192;  // a channel above this makes a bright colour

// Every non-zero channel of c set to v.
Rgb nonzero_channels_set(Rgb c, std::uint8_t v) {
    return rgb_pack(rgb_r(c) ? v : 0, rgb_g(c) ? v : 0, rgb_b(c) ? v : 0);
}

}  // namespace

DitherPair dither_pair(std::uint32_t code) {
    const int level = shade_code_level(code);
    const Rgb c = shade_code_colour(code);
    DitherPair pair;
    int step = 0;  // 0 .. 8 through the colour's nine steps
    if (c == kBlack) {
        step = (level + 1) / 2;
        pair = {kDitherGrey, kBlack, 0};
    } else if (c == kWhite) {
        step = (level + 1) / 2;
        pair = {kWhite, kDitherGrey, 0};
    } else if (rgb_r(c) > kBrightChannel || rgb_g(c) > kBrightChannel || rgb_b(c) > kBrightChannel) {
        step = level + 2;
        const Rgb half = nonzero_channels_set(c, 128);
        pair = step <= 4 ? DitherPair{half, kDitherGrey, 0} : DitherPair{c, half, 0};
    } else {
        step = level + 1;
        const Rgb bright = nonzero_channels_set(c, 255);
        const Rgb plain = c == kLightGrey ? kDitherGrey : c;
        pair = step <= 4 ? DitherPair{plain, kBlack, 0} : DitherPair{bright, plain, 0};
    }
    pair.pattern = std::min(step > 4 ? step - 4 : step, kDitherPatternCount - 1);
    return pair;
}

Rgb dither_colour(int x, int y, std::uint32_t code) { return dither_pick(dither_pair(code), x, y); }

}  // namespace fg
