#include "render/light.h"

#include <algorithm>

namespace fg {

void light_in_view(const View& view, const Light& light, Vec3& position, Vec3& target) {
    if (light.placement == LightPlacement::Placed) {
        position = light.position;
        target = light.target;
        view_apply(view, position);
        view_apply(view, target);
        return;
    }
    Vec3 direction = kKeyLightDirection;
    vec3_normalize(direction);
    const double distance = std::max(kKeyLightDistance, 2.0 * double(view.extent));
    vec3_scale(direction, static_cast<float>(distance), position);
    vec3_scale(direction, static_cast<float>(-distance * kKeyLightAimBehind), target);
}

}  // namespace fg
