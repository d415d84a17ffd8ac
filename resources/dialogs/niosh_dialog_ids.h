#pragma once
// Control numbers of the lifting dialogs: the modeless tool window NIOSH,
// the calculation dialog NIOSHCAL and the frame count dialog SETFRAME.

namespace fg::niosh_ids {

// NIOSH
inline constexpr int kCaptureInitial = 101;
inline constexpr int kCaptureFinal = 102;
inline constexpr int kCalculate = 103;
inline constexpr int kSimulate = 104;
inline constexpr int kFrames = 105;
inline constexpr int kSave = 106;
inline constexpr int kLoad = 107;
inline constexpr int kShowInitial = 201;
inline constexpr int kShowFinal = 202;

// NIOSHCAL: edits
inline constexpr int kWeight = 101;
inline constexpr int kFrequency = 102;
inline constexpr int kDuration = 103;
inline constexpr int kGood = 104;
inline constexpr int kFair = 105;
inline constexpr int kPoor = 106;
inline constexpr int kHOrigin = 201;  // 201/202 H, 203/204 V, 205/206 A, 207/208 FM, 209/210 CM
inline constexpr int kHDestination = 202;
inline constexpr int kVOrigin = 203;
inline constexpr int kVDestination = 204;
inline constexpr int kAOrigin = 205;
inline constexpr int kADestination = 206;
inline constexpr int kFmOrigin = 207;
inline constexpr int kFmDestination = 208;
inline constexpr int kCmOrigin = 209;
inline constexpr int kCmDestination = 210;
inline constexpr int kRwlOrigin = 301;
inline constexpr int kRwlDestination = 302;
inline constexpr int kLiOrigin = 303;  // the lifting index beside each RWL
inline constexpr int kLiDestination = 304;
inline constexpr int kRiskOrigin = 305;  // a swatch in the colour of its risk band
inline constexpr int kRiskDestination = 306;
inline constexpr int kNotes = 307;           // the multipliers that are 0 and why
inline constexpr int kRiskTextOrigin = 308;  // the risk band's name under each swatch
inline constexpr int kRiskTextDestination = 309;
inline constexpr int kWeightUnit = 401;   // "(kg)" / "(lbs)"
inline constexpr int kLengthUnitH = 402;  // "(cm)" / "(in)"
inline constexpr int kLengthUnitV = 403;
inline constexpr int kRwlUnit = 404;
// NIOSHCAL: buttons
inline constexpr int kCalcCalculate = 3;
inline constexpr int kCalcPrint = 4;
inline constexpr int kCalcSave = 5;
inline constexpr int kCalcHelp = 6;

// SETFRAME
inline constexpr int kFrameCount = 100;
inline constexpr int kFrameUp = 101;
inline constexpr int kFrameDown = 102;

}  // namespace fg::niosh_ids
