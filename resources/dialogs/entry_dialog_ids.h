#pragma once
// Control numbers of the keyboard-entry dialogs (F3) and of the modelling
// preference dialogs. A point takes three consecutive edits: x, y, z.

namespace fg::entry_ids {

// The points and numbers, in the order the dialogs lay them out.
inline constexpr int kFirst = 101;
inline constexpr int kSecond = 104;
inline constexpr int kThird = 107;
inline constexpr int kFourth = 110;

// BOX: corner, then its sizes.
inline constexpr int kBoxLength = 104;
inline constexpr int kBoxWidth = 105;
inline constexpr int kBoxDepth = 106;
// SPHERE, ELLIPSE and POLYGON: centre, radius (and the polygon's sides).
inline constexpr int kCentreRadius = 104;
inline constexpr int kPolygonSides = 105;
// CONE: two centres, two radii, the planes.
inline constexpr int kConeBottomRadius = 107;
inline constexpr int kConeTopRadius = 108;
inline constexpr int kConeCapsFirst = 109;  // Both, Top, Bottom, None
// CYLINDER: two centres, a radius, the planes.
inline constexpr int kCylinderRadius = 107;
inline constexpr int kCylinderCapsFirst = 108;
// SURFACE: four corners, then the densities.
inline constexpr int kSurfaceDensityV = 113;
inline constexpr int kSurfaceDensityU = 114;
// TORUS: centre, the two radii, the cut.
inline constexpr int kTorusRadius = 104;
inline constexpr int kTubeRadius = 105;
inline constexpr int kTorusStart = 106;
inline constexpr int kTorusEnd = 107;
inline constexpr int kTorusCut = 108;
// WEDGE: centre of the top, radius, the two angles, height.
inline constexpr int kWedgeRadius = 104;
inline constexpr int kWedgeStart = 105;
inline constexpr int kWedgeEnd = 106;
inline constexpr int kWedgeHeight = 107;
// LINE: the label of its one point, which the tool using it sets.
inline constexpr int kPointLabel = 100;
// EXTRUDEDIS.
inline constexpr int kExtrudeDistance = 101;

// The spin edits of the preference dialogs: an edit and its two arrows.
inline constexpr int kSpinEdit = 100;
inline constexpr int kSpinUp = 101;
inline constexpr int kSpinDown = 102;
// SURFACE_DENSITY's second spin edit.
inline constexpr int kSecondSpinEdit = 104;
inline constexpr int kSecondSpinUp = 105;
inline constexpr int kSecondSpinDown = 106;
// PLANE: Both, Top, Bottom, None.
inline constexpr int kPlanesFirst = 101;
inline constexpr int kPlanesLast = 104;

}  // namespace fg::entry_ids
