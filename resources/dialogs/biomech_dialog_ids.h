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

// JOINTROTATION: the joint list, the x, y, z angles (201-203 hold x, z, y:
// 201 x, 202 z, 203 y), their direction words (301-303 likewise), the joint
// centre (401-403), its unit label and the picture.
inline constexpr int kIdRotationJoint = 102;
inline constexpr int kIdRotationAngleX = 201, kIdRotationAngleZ = 202, kIdRotationAngleY = 203;
inline constexpr int kIdRotationWordX = 301, kIdRotationWordZ = 302, kIdRotationWordY = 303;
inline constexpr int kIdRotationCentreX = 401;  // 401-403
inline constexpr int kIdRotationCentreUnit = 404;
inline constexpr int kIdRotationPicture = 501;
inline constexpr int kIdRotationPrint = 3;

// TOTALJOINT (Summary): per row r = 1..15 the force (100 + r) and moment
// (200 + r) magnitudes and the x (300 + r), y (400 + r) and z (500 + r)
// angles; the force and moment column labels; the verdict; the low-back
// line (an addition) and the swatch coloured by its limit band.
inline constexpr int kSummaryRows = 15;
inline constexpr int kIdSummaryForceFirst = 101, kIdSummaryMomentFirst = 201;
inline constexpr int kIdSummaryAngleXFirst = 301, kIdSummaryAngleYFirst = 401, kIdSummaryAngleZFirst = 501;
inline constexpr int kIdSummaryForceUnit = 9, kIdSummaryMomentUnit = 10;
inline constexpr int kIdSummaryVerdict = 999;
inline constexpr int kIdSummaryLowBack = 997, kIdSummaryLowBackBand = 998;
inline constexpr int kIdSummaryPrint = 3;

// ANYFORCE (Segmental External Force And Location): the piece name, the
// location (101-103), force (201-203) and torque (301-303), their unit
// labels, Auto Balance and Delete (edit only).
inline constexpr int kIdForcePiece = 100;
inline constexpr int kIdForceLocationX = 101;  // 101-103
inline constexpr int kIdForceX = 201;          // 201-203
inline constexpr int kIdTorqueX = 301;         // 301-303
inline constexpr int kIdForceAutoBalance = 401;
inline constexpr int kIdForceLocationUnit = 501, kIdForceUnit = 502, kIdTorqueUnit = 503;
inline constexpr int kIdForceDelete = 3;

}  // namespace fg
