#pragma once
// The settings every drawing tool builds with: one set for the program,
// owned by the application context, changed by the Tools menu's dialogs.

#include <cstdint>

namespace fg {

// Which ends of a cone, solid cylinder, partial torus, extrusion or lathe
// get a cap (stored values).
enum class CapChoice : std::uint8_t { Both = 0, FirstOnly = 1, SecondOnly = 2, None = 3 };

inline bool caps_first(CapChoice c) { return c == CapChoice::Both || c == CapChoice::FirstOnly; }
inline bool caps_second(CapChoice c) { return c == CapChoice::Both || c == CapChoice::SecondOnly; }

enum class SphereMode : std::uint8_t { Full = 0, Dome = 1 };
enum class CylinderMode : std::uint8_t { Solid = 0, Hollow = 1 };
enum class EllipseMode : std::uint8_t { TwoPoint = 0, ThreePoint = 1 };
enum class ArcMode : std::uint8_t { CentreStartEnd = 0, StartMiddleEnd = 1 };

inline constexpr int kSurfaceDensityMax = 255;
inline constexpr int kExtrudeSegmentsMin = 1;
inline constexpr int kExtrudeSegmentsMax = 99;
inline constexpr int kLatheSegmentsMin = 3;
inline constexpr int kLatheSegmentsMax = 99;
inline constexpr double kLatheAngleMin = 1;
inline constexpr double kFullTurnDegrees = 360;
// Fewest segments a circle, arc or curve is divided into: fewer gives no area.
inline constexpr int kFacetsMin = 3;
inline constexpr int kFacetsMax = 255;

struct ModellingSettings {
    int facets = 20;  // segments of a full circle; of an arc or curve
    int cone_sides = 20;
    CapChoice caps = CapChoice::Both;
    SphereMode sphere_mode = SphereMode::Full;
    CylinderMode cylinder_mode = CylinderMode::Solid;
    int surface_density_u = 1;
    int surface_density_v = 1;
    double torus_start = 0;  // degrees
    double torus_end = 360;
    int polygon_sides = 3;
    EllipseMode ellipse_mode = EllipseMode::TwoPoint;
    ArcMode arc_mode = ArcMode::StartMiddleEnd;
    int extrude_segments = 1;
    int lathe_segments = 3;
    double lathe_angle = 360;
    // The "Planes" choice of the extrude and lathe dialogs.
    bool cap_start = false;
    bool cap_end = false;
    bool close_shapes = false;
};

}  // namespace fg
