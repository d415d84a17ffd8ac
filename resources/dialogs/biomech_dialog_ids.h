#pragma once
// Control numbers of the biomechanics dialogs (biomech_dialogs.cpp), shared
// by the templates and the handlers in app/biomech_dialogs.cpp.

namespace fg {

// PROPSDLG (Segment Properties): the figure description 201-204 as in
// BODYSIZEINFO; stature, body mass, the segment list and its values; the
// unit labels of height, weight, volume, mass, centre and inertia.
inline constexpr int kIdPropsStature = 101, kIdPropsBodyMass = 102, kIdPropsSegment = 103;
inline constexpr int kIdPropsVolume = 111, kIdPropsMass = 121;
inline constexpr int kIdPropsCentreX = 131;    // 131-133
inline constexpr int kIdPropsInertiaX = 141;   // 141-143
inline constexpr int kIdPropsUnitFirst = 151;  // 151-156
inline constexpr int kIdPropsPrint = 3;

// JOINTFORCEMOMENT: the joint list, the Global and Local radios, force and
// moment x y z (201-206), their magnitudes (207, 208), the unit labels of
// force and moment, the six effect fields (601-606) and the picture.
inline constexpr int kIdLoadsJoint = 102;
inline constexpr int kIdLoadsGlobal = 105, kIdLoadsLocal = 106;
inline constexpr int kIdLoadsFieldFirst = 201;  // 201-206
inline constexpr int kIdLoadsForceMagnitude = 207, kIdLoadsMomentMagnitude = 208;
inline constexpr int kIdLoadsForceUnit = 502, kIdLoadsMomentUnit = 503;
inline constexpr int kIdLoadsEffectFirst = 601;  // 601-606
inline constexpr int kIdLoadsPicture = 301;
inline constexpr int kIdLoadsPrint = 3;

// SETG: gravity x, y, z.
inline constexpr int kIdGravityX = 101;  // 101-103

}  // namespace fg
