#pragma once
// Control numbers of the posture dialogs (posture_dialogs.cpp), shared by
// the templates and the handlers in app/posture_commands.cpp.

namespace fg {

// BODYPOSTURE: two pictures of four postures each, the four assistive
// devices, the facing and the buttons that page to the other dialogs.
inline constexpr int kIdPosturePicture1 = 134, kIdPosturePicture2 = 135;
inline constexpr int kIdPostureFirst = 136;        // postures 1-8: 136-143
inline constexpr int kIdDeviceFirst = 144;         // devices 101-104: 144-147
inline constexpr int kIdPostureRadioLast = 148;    // the last number of the posture radios
inline constexpr int kIdFacingFirst = 157;         // Left, Right, Front, Back: 157-160
inline constexpr int kIdDevicePictureFirst = 163;  // WCHAIR, WALKER, CRUTCH, CANE: 163-166
inline constexpr int kIdDeviceCaption = 172;
inline constexpr int kIdPostureMore = 3, kIdPostureCustom = 4;
inline constexpr int kDevicePostureCount = 4;

// MOREBODYPOSTURE: 29 lifting postures, pictures 201-229 and radios 101-129.
inline constexpr int kIdLiftPictureFirst = 201;
inline constexpr int kIdLiftFirst = 101;
inline constexpr int kLiftPostureCount = 29;
inline constexpr int kIdLiftPrevious = 3;

// HANDPOSTURE: two pictures of five postures each over radios 110-119
// (posture k + 1 at 110 + k; the tenth keeps the hand as it is).
inline constexpr int kIdHandPicture1 = 102, kIdHandPicture2 = 103;
inline constexpr int kIdHandPostureFirst = 110;
inline constexpr int kHandPostureChoices = 10;

// FINGER: the whole hand or one finger; FINGER2: which phalanx.
inline constexpr int kIdFingerWholeHand = 103;  // thumb ... little: 104-108
inline constexpr int kIdPhalanxFirst = 100;     // First, Second, Third: 100-102

// The "Functional Reach" dialog (SETRANGEDISTANCE).
inline constexpr int kIdReachCalculated = 1000, kIdReachUser = 1001, kIdReachValue = 1002;

}  // namespace fg
