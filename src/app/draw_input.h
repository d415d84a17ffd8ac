#pragma once
// What the drawing tools remember between a press, the drags and the
// release in the head view: the points entered, the rubber band on the
// screen, the flat shape being extended.

#include <array>
#include <string>
#include <vector>

#include "drawing/object_record.h"
#include "platform/types.h"

namespace fg {

// The rubber bands (stored numbers of the tools' tables).
enum class BandKind : int {
    None = 0,
    Line = 1,             // p0-p1
    PolygonEdge = 2,      // p1-p2 and the closing p2-p0
    Rectangle = 3,        // p0-p1, squared with Shift
    EllipseBox = 4,       // inscribed in p0-p1
    EllipseThree = 5,     // through p0, p1, p2
    Circle = 6,           // about p0 through p1
    DomeArc = 7,          // the arc of that circle a dome keeps
    RegularPolygon = 8,   // about p0, a corner at p1
    Cylinder = 9,         // axis p0-p1, radius from p2
    ArcCentre = 11,       // centre p0, start p1, end p2
    ArcThree = 12,        // through p0, p1, p2
    Bezier = 13,          // anchors p0, p2, controls p1, p3
    Cone = 14,            // axis p0-p1, radii from p2, p3
    Torus = 15,           // two circles about p0
    HollowCylinder = 16,  // two cylinder outlines
    ClosedPolygon = 17,   // p0 .. p(step)
    TextHeight = 18,
    Reshape = 19,
};

// Points a tool can hold: p0..p3 and the one being dragged past them.
inline constexpr std::size_t kDrawPointSlots = 5;

using ScreenPolyline = std::vector<ScreenPoint>;

struct DrawInput {
    std::array<ScreenPoint, kDrawPointSlots> point_px{};
    std::array<Vec3, kDrawPointSlots> point_view{};  // head-view coordinates, after snapping
    bool button_down = false;
    bool dragged = false;
    BandKind band = BandKind::None;
    // The flat shape the line, polygon or curve tool is extending.
    ObjectRecord* pending = nullptr;
    // Points a two-stage tool keeps while its later stage reuses the slots:
    // the box's second corner, the wedge's radius and end points.
    std::array<Vec3, 2> held{};
    // What is on the screen in NOT-XOR (drawn again to remove it): the band,
    // the box's front face, the markers of the points entered; the crosshair
    // (XOR) position, none when x < 0.
    std::vector<ScreenPolyline> band_shown;
    std::vector<ScreenPolyline> face_shown;
    std::vector<ScreenPoint> markers;
    ScreenPoint crosshair{-1, -1};
    // Where the camera or light picture stands (XOR) while the camera or
    // light tool places its eye or lamp; none when x < 0.
    ScreenPoint placing_picture{-1, -1};
    // The "Planes" chosen in the extrude or lathe dialog for the sweep it
    // opened for.
    bool cap_start = false;
    bool cap_end = false;
    bool close_shapes = false;
    // The label the dimension tool was given for the points entered.
    std::string dimension_label;
};

}  // namespace fg
