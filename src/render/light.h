#pragma once
// The light the shaded render modes use.
//
// Until the light tool places a lamp in the drawing, the light is a key
// light that travels with the view, so every view (front, side, top, user,
// a figure's eyes) is lit the same way: it stands in front of the view, up
// and to the left of the viewer (kKeyLightDirection, in view coordinates:
// x right, y up, z towards the viewer), at least kKeyLightDistance inches
// from the view's centre and further for a view showing more than that.
// It aims at a point behind the centre, so faces turned towards it reach
// the brightest shade and faces turned 90 degrees away from it the darkest.
// A placed light (world coordinates) is used as it stands.

#include "geometry/vec3.h"
#include "view/view.h"

namespace fg {

enum class LightPlacement : unsigned char {
    KeyLightOfView,  // follows the view
    Placed,          // at `position`, aimed at `target`, in world coordinates
};

inline constexpr Vec3 kKeyLightDirection{-0.3f, 0.4f, 1.0f};
inline constexpr double kKeyLightDistance = 240.0;
// How far behind the view's centre the key light aims, as a part of its
// distance: makes the light vector 1.25 times the light's distance, so a
// face turned within about 30 degrees of the light takes the brightest shade.
inline constexpr double kKeyLightAimBehind = 0.25;

struct Light {
    LightPlacement placement = LightPlacement::KeyLightOfView;
    Vec3 position{60.0f, 120.0f, 200.0f};
    Vec3 target{0.0f, 50.0f, 0.0f};
};

// The light's position and target in the view's coordinates.
void light_in_view(const View& view, const Light& light, Vec3& position, Vec3& target);

}  // namespace fg
