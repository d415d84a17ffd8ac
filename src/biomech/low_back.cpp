#include "biomech/low_back.h"

#include <algorithm>
#include <cmath>

#include "figure/pieces.h"

namespace fg {

SiVector lumbosacral_centre(const BodyGeometry& body) {
    const SiVector mid_hip = 0.5 * (body.joint[kLeftLeg] + body.joint[kRightLeg]);
    return mid_hip + kLumbosacralShare * (body.joint[kChest] - mid_hip);
}

LowBackLoad low_back_load(const BodyGeometry& body, const JointLoad& lower_back) {
    LowBackLoad out;
    out.disc_centre = lumbosacral_centre(body);
    // The same loads about the disc instead of the Lower Back joint.
    const SiVector moment = lower_back.moment + si_cross(body.joint[kChest] - out.disc_centre, lower_back.force);
    const SiVector m = si_to_local(body.orientation[kChest], moment);
    const SiVector f = si_to_local(body.orientation[kChest], lower_back.force);
    out.moment_nm = m.x;
    // An extending moment is the abdominal muscles' work, not the back's: no
    // extensor force then.
    out.muscle_n = std::max(0.0, m.x) / kErectorSpinaeMomentArm;
    // The load pulls along the trunk (+y) or presses (-y).
    out.compression_n = out.muscle_n - f.y;
    out.shear_n = std::hypot(f.x, f.z);
    out.band = back_limit_band(out.compression_n);
    return out;
}

BackLimitBand back_limit_band(double compression_n) {
    if (compression_n > kBackCompressionUpperLimit) return BackLimitBand::Above;
    if (compression_n >= kBackCompressionDesignLimit) return BackLimitBand::Between;
    return BackLimitBand::Below;
}

std::string_view back_limit_text(BackLimitBand band) {
    switch (band) {
        case BackLimitBand::Below: return "below 3400";
        case BackLimitBand::Between: return "3400-6400";
        case BackLimitBand::Above: return "above 6400";
    }
    return {};
}

}  // namespace fg
