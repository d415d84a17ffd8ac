#pragma once
// The revised NIOSH lifting equation (Waters et al. 1993; Applications
// Manual, 1994) as published: the recommended weight limit of a two-handed
// lift at its origin and its destination, each multiplier 0 outside the
// equation's range, and the lifting index (load / RWL) at both ends.
//
// Lengths are inches and weights pounds in US units, centimetres and
// kilograms in metric; angles are degrees, frequency lifts per minute.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fg {

// Stored values of the task's unit flag.
enum class LiftUnits : std::uint8_t { Metric = 0, Us = 1 };
// Stored values of the task's coupling.
enum class Coupling : std::uint8_t { Good = 0, Fair = 1, Poor = 2 };
inline constexpr int kCouplingCount = 3;

enum class LiftEnd : std::uint8_t { Origin = 0, Destination = 1 };
inline constexpr std::size_t kLiftEndCount = 2;
inline constexpr std::array<LiftEnd, kLiftEndCount> kLiftEnds = {LiftEnd::Origin, LiftEnd::Destination};

// One value per end of the lift, indexed by LiftEnd.
template <typename T>
struct PerEnd {
    std::array<T, kLiftEndCount> values{};
    T& operator[](LiftEnd e) { return values[std::size_t(e)]; }
    const T& operator[](LiftEnd e) const { return values[std::size_t(e)]; }
};

// The lifting task as the tool window and the task file hold it.
struct LiftingTask {
    LiftUnits units = LiftUnits::Us;
    float load = 0;       // pounds or kilograms
    float frequency = 0;  // lifts per minute
    float hours = 0;      // hours of lifting
    Coupling coupling = Coupling::Good;
    PerEnd<float> h;    // horizontal distance of the hands from the feet
    PerEnd<float> v;    // height of the hands above the floor
    PerEnd<float> a;    // asymmetry angle, degrees
    PerEnd<float> fm;   // frequency multiplier
    PerEnd<float> cm;   // coupling multiplier
    PerEnd<float> rwl;  // recommended weight limit
};

// The constants of one unit system.
struct LiftConstants {
    double load_constant;     // LC: 51 lb, 23 kg
    double length_lower;      // H and D below this count as this: 10 in, 25 cm
    double h_upper;           // HM = 0 beyond: 25 in, 63 cm
    double v_upper;           // VM = 0 beyond: 70 in, 175 cm
    double d_upper;           // DM = 0 beyond: 70 in, 175 cm
    double v_best;            // VM = 1 at: 30 in, 75 cm
    double v_slope;           // VM falls by this per unit from v_best: 0.0075, 0.003
    double d_numerator;       // DM = 0.82 + this / D: 1.8, 4.5
    double cm_per_length;     // 2.54 or 1
    const char* length_unit;  // "in", "cm"
    const char* weight_unit;  // "lb", "kg"
};
const LiftConstants& lift_constants(LiftUnits units);

inline constexpr double kAsymmetryUpperDeg = 135.0;  // AM = 0 beyond
inline constexpr double kFrequencyUpper = 15.0;      // FM = 0 beyond
inline constexpr double kFrequencyLowest = 0.2;      // slower lifts count as this
inline constexpr double kVerticalRowSplitCm = 75.0;  // the FM and CM tables' V split

// FM by the published table, V in centimetres: rows by V (below 75 cm or
// not) and duration (up to 1 h, up to 2 h, longer); below 0.2 lifts/min the
// 0.2 value; linear between table frequencies; 0 above 15 lifts/min.
double frequency_multiplier(double v_cm, double hours, double frequency);
// The highest frequency the table allows (FM above 0) for a V and duration.
double frequency_highest_allowed(double v_cm, double hours);
double coupling_multiplier(double v_cm, Coupling coupling);

// The terms of the equation, in their order.
enum class LiftTerm : std::uint8_t { H, V, D, A, F };

// A value outside the equation's range that makes its multiplier 0.
struct LiftRangeNote {
    LiftTerm term;
    double value;
    double limit;  // the largest value the equation allows
};

struct LiftEndResult {
    double h = 0, v = 0, a = 0;  // H as used (raised to its lower bound)
    double hm = 0, vm = 0, dm = 0, am = 0, fm = 0, cm = 0;
    double rwl = 0;
    std::optional<double> li;  // none when the RWL is 0: no load is recommended
    std::vector<LiftRangeNote> notes;
};

struct LiftResult {
    double d = 0;  // vertical travel, as measured (DM uses it raised to the lower bound)
    PerEnd<LiftEndResult> ends;
};

// Recomputes FM and CM at both ends from the frequency, duration, coupling
// and each end's V.
void lift_task_refresh_multipliers(LiftingTask& task);

// Evaluates the equation with the task's stored FM and CM.
LiftResult lift_evaluate(const LiftingTask& task);

// Raises H to its lower bound in the task and fills both RWLs.
void compute_recommended_weight_limits(LiftingTask& task);

// How practitioners read the lifting index.
enum class LiftRisk : std::uint8_t { Acceptable, Increased, High };
inline constexpr double kLiftIndexAcceptable = 1.0;
inline constexpr double kLiftIndexHigh = 3.0;
// No LI (RWL 0) reads as high risk.
LiftRisk lift_risk(std::optional<double> li);
const char* lift_risk_name(LiftRisk risk);

const char* lift_term_name(LiftTerm term);        // "H", "V", ...
const char* lift_multiplier_name(LiftTerm term);  // "HM", "VM", ...
// "H = 70 cm is beyond 63 cm: HM = 0".
std::string lift_note_text(const LiftRangeNote& note, LiftUnits units);

}  // namespace fg
