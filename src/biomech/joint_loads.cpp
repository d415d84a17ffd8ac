#include "biomech/joint_loads.h"

#include <cmath>

#include "biomech/joint_names.h"
#include "biomech/load_entry.h"
#include "figure/pieces.h"

namespace fg {

namespace {

// A load handed on from the joints below, acting at point `at`.
struct ChildLoad {
    SiVector force;
    SiVector moment;
    SiVector at;
};

// The load the joints directly below joint i put on piece i.
ChildLoad child_load(int i, const JointLoadTable& f, const BodyGeometry& body) {
    auto from = [&](int child) {
        return ChildLoad{f[std::size_t(child)].force, f[std::size_t(child)].moment, body.joint[std::size_t(child)]};
    };
    auto P = [&](int k) { return body.joint[std::size_t(k)]; };
    auto F = [&](int k) { return f[std::size_t(k)].force; };
    auto M = [&](int k) { return f[std::size_t(k)].moment; };
    switch (i) {
        case kNeck: return from(kHead);
        case kLeftForearm: return from(kLeftPalm);
        case kRightForearm: return from(kRightPalm);
        case kLeftArm: return from(kLeftForearm);
        case kRightArm: return from(kRightForearm);
        case kLeftLowerLeg: return from(kLeftFoot);
        case kRightLowerLeg: return from(kRightFoot);
        case kLeftLeg: return from(kLeftLowerLeg);
        case kRightLeg: return from(kRightLowerLeg);
        case kAbdomen:
            // Both thighs, reduced to the left hip.
            return {F(kLeftLeg) + F(kRightLeg),
                    M(kLeftLeg) + M(kRightLeg) + si_cross(P(kRightLeg) - P(kLeftLeg), F(kRightLeg)), P(kLeftLeg)};
        case kChest:
            // Neck and both upper arms, reduced to the neck base.
            return {F(kLeftArm) + F(kRightArm) + F(kNeck),
                    M(kNeck) + si_cross(P(kLeftArm) - P(kNeck), F(kLeftArm)) +
                        si_cross(P(kRightArm) - P(kNeck), F(kRightArm)) + M(kLeftArm) + M(kRightArm),
                    P(kNeck)};
        default: return {};  // head, hands and feet end their chains
    }
}

struct EffectWords {
    std::array<std::string_view, kLoadComponentCount> positive;
    std::array<std::string_view, kLoadComponentCount> negative;
};

constexpr EffectWords kSpineWords = {
    {"Shear left", "Extend", "Shear forth", "Flexion", "Twist left", "Bend right"},
    {"Shear right", "Compress", "Shear back", "Extension", "Twist right", "Bend left"}};
constexpr EffectWords kLeftShoulderWords = {
    {"Extend", "Shear up", "Shear forth", "Extension", "External rot", "Abduction"},
    {"Compress", "Shear down", "Shear back", "Flexion", "Internal rot", "Adduction"}};
constexpr EffectWords kRightShoulderWords = {
    {"Compress", "Shear up", "Shear forth", "Extension", "Internal rot", "Adduction"},
    {"Extend", "Shear down", "Shear back", "Flexion", "External rot", "Abduction"}};
constexpr EffectWords kLeftLimbWords = {
    {"Shear left", "Compress", "Shear forth", "Extension", "External rot", "Abduction"},
    {"Shear right", "Extend", "Shear back", "Flexion", "Internal rot", "Adduction"}};
constexpr EffectWords kRightArmWords = {
    {"Shear left", "Compress", "Shear forth", "Extension", "Internal rot", "Adduction"},
    {"Shear right", "Extend", "Shear back", "Flexion", "External rot", "Abduction"}};
constexpr EffectWords kRightLegWords = {
    {"Shear left", "Compress", "Shear forth", "Extension", "Internal rot", "Abduction"},
    {"Shear right", "Extend", "Shear back", "Flexion", "External rot", "Adduction"}};
constexpr EffectWords kLeftKneeWords = {
    {"Shear left", "Compress", "Shear forth", "Flexion", "External rot", "Abduction"},
    {"Shear right", "Extend", "Shear back", "Extension", "Internal rot", "Adduction"}};
constexpr EffectWords kRightKneeWords = {
    {"Shear left", "Compress", "Shear forth", "Flexion", "Internal rot", "Adduction"},
    {"Shear right", "Extend", "Shear back", "Extension", "External rot", "Abduction"}};

const EffectWords* effect_words_of(int piece) {
    switch (piece) {
        case kChest:
        case kNeck:
        case kHead: return &kSpineWords;
        case kLeftArm: return &kLeftShoulderWords;
        case kRightArm: return &kRightShoulderWords;
        case kLeftForearm:
        case kLeftPalm:
        case kLeftLeg:
        case kLeftFoot: return &kLeftLimbWords;
        case kRightForearm:
        case kRightPalm: return &kRightArmWords;
        case kRightLeg:
        case kRightFoot: return &kRightLegWords;
        case kLeftLowerLeg: return &kLeftKneeWords;
        case kRightLowerLeg: return &kRightKneeWords;
        default: return nullptr;  // the Pelvis: its words are not defined
    }
}

}  // namespace

ExternalLoads accumulate_external_loads(const BodyGeometry& body, const LoadSetPayload* loads) {
    ExternalLoads out;
    if (!loads) return out;
    for (const LoadEntry& e : loads->entries) {
        if (e.piece >= kMajorPieceCount) continue;  // the reader refuses these; never index past the table
        const std::size_t k = e.piece;
        const SiVector at = load_world_location(e, body);
        const SiVector force = kNewtonsPerPound * si_of(e.force);
        out.force[k] += force;
        out.moment[k] += si_cross(at - body.centre_of_mass[k], force) + kNewtonMetresPerPoundInch * si_of(e.torque);
    }
    return out;
}

BiomechFailure biomech_model_read(const std::filesystem::path& data_dir, const Drawing& drawing, ObjectRecord& figure,
                                  BiomechModel& out) {
    if (const BiomechFailure f = body_geometry_read(figure, out.body); f != BiomechFailure::None) return f;
    if (const BiomechFailure f = load_segment_mass_properties(data_dir, out.body, out.masses);
        f != BiomechFailure::None)
        return f;
    out.external = accumulate_external_loads(out.body, figure_loads(drawing, figure_number_of(figure)));
    return BiomechFailure::None;
}

JointLoadTable joint_loads_compute(const SegmentMassTable& masses, const BodyGeometry& body,
                                   const ExternalLoads& external, const GravityVector& gravity) {
    JointLoadTable f{};
    for (const int i : kJointSumOrder) {
        const std::size_t k = std::size_t(i);
        const ChildLoad c = child_load(i, f, body);
        const SiVector& cm = body.centre_of_mass[k];
        const SiVector force = masses[k].mass_kg * gravity.g + external.force[k] + c.force;
        const SiVector moment =
            si_cross(force, body.joint[k] - cm) + si_cross(c.at - cm, c.force) + external.moment[k] + c.moment;
        f[k] = {force, moment};
    }
    return f;
}

BiomechFailure compute_joint_loads(const std::filesystem::path& data_dir, const Drawing& drawing, ObjectRecord& figure,
                                   const GravityVector& gravity, JointLoadTable& out) {
    BiomechModel m;
    if (const BiomechFailure f = biomech_model_read(data_dir, drawing, figure, m); f != BiomechFailure::None) return f;
    out = joint_loads_compute(m.masses, m.body, m.external, gravity);
    return BiomechFailure::None;
}

// The piece matrices are stored as 32-bit floats, so their axes are right
// to about 1e-7: a component a millionth of its vector or less is that
// error (a forearm turned to the horizontal would otherwise "compress" its
// elbow by a micronewton) and counts as zero.
constexpr double kLocalNoise = 1e-6;

SiVector without_noise(SiVector v) {
    const double limit = kLocalNoise * si_length(v);
    for (double* c : {&v.x, &v.y, &v.z})
        if (std::abs(*c) <= limit) *c = 0.0;
    return v;
}

JointLoadTable joint_loads_local(const JointLoadTable& global, const BodyGeometry& body) {
    JointLoadTable local{};
    for (std::size_t k = 0; k < local.size(); ++k)
        local[k] = {without_noise(si_to_local(body.orientation[k], global[k].force)),
                    without_noise(si_to_local(body.orientation[k], global[k].moment))};
    return local;
}

double load_component(const JointLoad& load, LoadComponent component) {
    switch (component) {
        case LoadComponent::ForceX: return load.force.x;
        case LoadComponent::ForceY: return load.force.y;
        case LoadComponent::ForceZ: return load.force.z;
        case LoadComponent::MomentX: return load.moment.x;
        case LoadComponent::MomentY: return load.moment.y;
        case LoadComponent::MomentZ: return load.moment.z;
    }
    return 0;
}

std::string_view joint_effect_word(int piece, LoadComponent component, double value) {
    const EffectWords* words = effect_words_of(piece);
    if (!words) return kEffectNotApplicable;
    if (value == 0) return kEffectNone;
    const std::size_t c = std::size_t(component);
    return value > 0 ? words->positive[c] : words->negative[c];
}

}  // namespace fg
