#pragma once
// Control numbers of the body dialogs (body_dialogs.cpp), shared by the
// templates and the handlers in app/body_dialogs.cpp.

namespace fg {

// BODYSELECT and MODIBODY
inline constexpr int kIdMale = 164, kIdFemale = 165;
inline constexpr int kIdSizeFirst = 167, kIdSizeLast = 171;  // 2.5 % ... 97.5 %
inline constexpr int kIdHeavy = 174, kIdAverageType = 175, kIdThin = 176;
inline constexpr int kIdAdult = 178, kIdChild = 179;
inline constexpr int kIdDatabaseFirst = 181, kIdDatabaseLast = 191;  // 181 U.S.A ... 191 NASA-STD-3000
inline constexpr int kIdRangeNormal = 197, kIdRangeCustom = 198, kIdRangeFree = 199;
inline constexpr int kIdSizeNo = 201, kIdSizeManual = 202, kIdSizeAutomatic = 203;
inline constexpr int kIdStyleFirst = 301, kIdStyleLast = 305;  // Human ... Humanoid
inline constexpr int kIdStyleSkeleton = 304, kIdStyleHumanoid = 305;
// MODIBODY parts
inline constexpr int kIdPartFirst = 192, kIdPartLast = 202;  // Whole Body ... Foot

// CHILDAGE
inline constexpr int kIdAge = 100, kIdAgeUp = 101, kIdAgeDown = 102;

// HEIGHTWEIGHT
inline constexpr int kIdHeight = 201, kIdWeight = 202, kIdHeightUnit = 203, kIdWeightUnit = 204;

// BODYINFORMATION
inline constexpr int kIdInfoPopulation = 105, kIdInfoSex = 106, kIdInfoAge = 107, kIdInfoStature = 108,
                     kIdInfoMass = 109;

// CUSTOM and BODYSIZEINFO
inline constexpr int kIdDimensionFirst = 100;  // piece i: 100 + 3i (X), 101 + 3i (Y), 102 + 3i (Z)
inline constexpr int kIdBodyHeight = 151, kIdBodyWeight = 152;
inline constexpr int kIdLengthUnit = 161, kIdMassUnit = 162;
inline constexpr int kIdPieceLabel = 200, kIdPieceX = 201, kIdPieceY = 202, kIdPieceZ = 203;
inline constexpr int kIdPieceButtonFirst = 600;  // 600 + piece (body_piece_buttons.h)
inline constexpr int kIdSymmetrical = 701;
inline constexpr int kIdSizeInfoSex = 201, kIdSizeInfoPopulation = 202, kIdSizeInfoPercentile = 203,
                     kIdSizeInfoAge = 204;
inline constexpr int kIdPrint = 3;

}  // namespace fg
