#include "lifting/lifting_equation.h"
#include "base/number_text.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace fg {

namespace {

constexpr LiftConstants kUs{51.0, 10.0, 25.0, 70.0, 70.0, 30.0, 0.0075, 1.8, 2.54, "in", "lb"};
constexpr LiftConstants kMetric{23.0, 25.0, 63.0, 175.0, 175.0, 75.0, 0.003, 4.5, 1.0, "cm", "kg"};

constexpr double kAsymmetrySlope = 0.0032;
constexpr double kDistanceBase = 0.82;

// The published frequency table: lifts per minute, and for each row (V below
// 75 cm for 1, 2 and 8 hours, then V from 75 cm) the multiplier at each
// frequency. A 0 means the duration does not allow that many lifts.
constexpr std::size_t kBreakpointCount = 17;
constexpr std::array<double, kBreakpointCount> kBreakpoints = {0.2, 0.5, 1,  2,  3,  4,  5,  6, 7,
                                                               8,   9,   10, 11, 12, 13, 14, 15};
constexpr std::size_t kRowCount = 6;
constexpr std::array<std::array<double, kBreakpointCount>, kRowCount> kFrequencyTable = {{
    {1.00, 0.97, 0.94, 0.91, 0.88, 0.84, 0.80, 0.75, 0.70, 0.60, 0.52, 0.45, 0.41, 0.37, 0, 0, 0},
    {0.95, 0.92, 0.88, 0.84, 0.79, 0.72, 0.60, 0.50, 0.42, 0.35, 0.30, 0.26, 0, 0, 0, 0, 0},
    {0.85, 0.81, 0.75, 0.65, 0.55, 0.45, 0.35, 0.27, 0.22, 0.18, 0, 0, 0, 0, 0, 0, 0},
    {1.00, 0.97, 0.94, 0.91, 0.88, 0.84, 0.80, 0.75, 0.70, 0.60, 0.52, 0.45, 0.41, 0.37, 0.34, 0.31, 0.28},
    {0.95, 0.92, 0.88, 0.84, 0.79, 0.72, 0.60, 0.50, 0.42, 0.35, 0.30, 0.26, 0.23, 0.21, 0, 0, 0},
    {0.85, 0.81, 0.75, 0.65, 0.55, 0.45, 0.35, 0.27, 0.22, 0.18, 0.15, 0.13, 0, 0, 0, 0, 0},
}};

// Duration classes of the table: up to 1 hour, up to 2 hours, longer.
constexpr double kShortHours = 1.0;
constexpr double kModerateHours = 2.0;
constexpr std::size_t kLongDurationRows = 3;  // rows of the table per V class

const std::array<double, kBreakpointCount>& frequency_row(double v_cm, double hours) {
    const std::size_t duration = hours <= kShortHours ? 0 : hours <= kModerateHours ? 1 : 2;
    return kFrequencyTable[(v_cm >= kVerticalRowSplitCm ? kLongDurationRows : 0) + duration];
}

// The coupling table: V below 75 cm, V from 75 cm.
constexpr std::array<std::array<double, 2>, kCouplingCount> kCouplingTable = {
    {{1.00, 1.00}, {0.95, 1.00}, {0.90, 0.90}}};

}  // namespace

const LiftConstants& lift_constants(LiftUnits units) { return units == LiftUnits::Us ? kUs : kMetric; }

double frequency_multiplier(double v_cm, double hours, double frequency) {
    if (!std::isfinite(frequency) || frequency > kFrequencyUpper) return 0.0;
    const auto& row = frequency_row(v_cm, hours);
    if (frequency <= kBreakpoints[0]) return row[0];
    std::size_t i = 1;
    while (i + 1 < kBreakpointCount && kBreakpoints[i] <= frequency) ++i;
    // kBreakpoints[i - 1] <= frequency <= kBreakpoints[i]
    const double lo = kBreakpoints[i - 1], hi = kBreakpoints[i];
    const double t = (frequency - lo) / (hi - lo);
    return row[i - 1] + t * (row[i] - row[i - 1]);
}

double frequency_highest_allowed(double v_cm, double hours) {
    const auto& row = frequency_row(v_cm, hours);
    double highest = 0;
    for (std::size_t i = 0; i < kBreakpointCount; ++i)
        if (row[i] > 0) highest = kBreakpoints[i];
    return highest;
}

double coupling_multiplier(double v_cm, Coupling coupling) {
    const auto c = std::size_t(coupling);
    if (c >= kCouplingTable.size()) return 0.0;
    return kCouplingTable[c][v_cm >= kVerticalRowSplitCm ? 1 : 0];
}

void lift_task_refresh_multipliers(LiftingTask& task) {
    const double to_cm = lift_constants(task.units).cm_per_length;
    for (LiftEnd e : kLiftEnds) {
        const double v_cm = double(task.v[e]) * to_cm;
        task.fm[e] = float(frequency_multiplier(v_cm, task.hours, task.frequency));
        task.cm[e] = float(coupling_multiplier(v_cm, task.coupling));
    }
}

LiftResult lift_evaluate(const LiftingTask& task) {
    const LiftConstants& k = lift_constants(task.units);
    LiftResult result;
    result.d = std::abs(double(task.v[LiftEnd::Origin]) - double(task.v[LiftEnd::Destination]));
    // D below its lower bound counts as the bound (DM = 1); beyond its range DM = 0.
    const double d = std::max(result.d, k.length_lower);
    const bool d_beyond = result.d > k.d_upper;
    const double dm = d_beyond ? 0.0 : kDistanceBase + k.d_numerator / d;

    for (LiftEnd e : kLiftEnds) {
        LiftEndResult& r = result.ends[e];
        r.h = std::max(double(task.h[e]), k.length_lower);
        r.v = task.v[e];
        r.a = task.a[e];
        const double a = std::abs(r.a);
        if (r.h > k.h_upper) r.notes.push_back({LiftTerm::H, r.h, k.h_upper});
        if (r.v > k.v_upper) r.notes.push_back({LiftTerm::V, r.v, k.v_upper});
        if (d_beyond) r.notes.push_back({LiftTerm::D, result.d, k.d_upper});
        if (a > kAsymmetryUpperDeg) r.notes.push_back({LiftTerm::A, a, kAsymmetryUpperDeg});

        r.hm = r.h > k.h_upper ? 0.0 : k.length_lower / r.h;
        r.vm = r.v > k.v_upper || r.v < 0 ? 0.0 : std::max(0.0, 1.0 - k.v_slope * std::abs(r.v - k.v_best));
        r.dm = dm;
        r.am = a > kAsymmetryUpperDeg ? 0.0 : 1.0 - kAsymmetrySlope * a;
        r.fm = std::clamp(double(task.fm[e]), 0.0, 1.0);
        r.cm = std::clamp(double(task.cm[e]), 0.0, 1.0);
        if (r.fm == 0.0 && task.frequency > 0) {
            const double allowed = task.frequency > kFrequencyUpper
                                       ? kFrequencyUpper
                                       : frequency_highest_allowed(r.v * k.cm_per_length, task.hours);
            if (task.frequency > allowed) r.notes.push_back({LiftTerm::F, task.frequency, allowed});
        }
        r.rwl = k.load_constant * r.hm * r.vm * r.dm * r.am * r.fm * r.cm;
        if (r.rwl > 0) r.li = double(task.load) / r.rwl;
    }
    return result;
}

void compute_recommended_weight_limits(LiftingTask& task) {
    const LiftConstants& k = lift_constants(task.units);
    for (LiftEnd e : kLiftEnds) task.h[e] = std::max(task.h[e], float(k.length_lower));
    const LiftResult r = lift_evaluate(task);
    for (LiftEnd e : kLiftEnds) task.rwl[e] = float(r.ends[e].rwl);
}

LiftRisk lift_risk(std::optional<double> li) {
    if (!li || *li > kLiftIndexHigh) return LiftRisk::High;
    return *li <= kLiftIndexAcceptable ? LiftRisk::Acceptable : LiftRisk::Increased;
}

const char* lift_risk_name(LiftRisk risk) {
    switch (risk) {
        case LiftRisk::Acceptable: return "acceptable";
        case LiftRisk::Increased: return "increased risk";
        case LiftRisk::High: return "high risk";
    }
    return "high risk";
}

const char* lift_term_name(LiftTerm term) {
    constexpr const char* kNames[] = {"H", "V", "D", "A", "F"};
    return kNames[std::size_t(term)];
}

const char* lift_multiplier_name(LiftTerm term) {
    constexpr const char* kNames[] = {"HM", "VM", "DM", "AM", "FM"};
    return kNames[std::size_t(term)];
}

std::string lift_note_text(const LiftRangeNote& note, LiftUnits units) {
    const LiftConstants& k = lift_constants(units);
    const char* unit = note.term == LiftTerm::A ? "deg" : note.term == LiftTerm::F ? "lifts/min" : k.length_unit;
    return std::string(lift_term_name(note.term)) + " = " + number_text(note.value, 2) + " " + unit + " is beyond " +
           number_text(note.limit, 2) + " " + unit + ": " + lift_multiplier_name(note.term) + " = 0";
}

}  // namespace fg
