// The lifting equation at the edges of its range, the published frequency
// and coupling tables, the lifting index and its reading.
#include <gtest/gtest.h>

#include <cmath>

#include "lifting/lifting_equation.h"

namespace fg {
namespace {

// A task with every multiplier at 1 but the ones a case sets: H at the
// lower bound, V at the best height, D 0, A 0, FM and CM 1.
LiftingTask neutral_task(LiftUnits units) {
    const LiftConstants& k = lift_constants(units);
    LiftingTask t;
    t.units = units;
    t.load = 10;
    for (LiftEnd e : kLiftEnds) {
        t.h[e] = float(k.length_lower);
        t.v[e] = float(k.v_best);
        t.fm[e] = 1;
        t.cm[e] = 1;
    }
    return t;
}

struct MultiplierCase {
    const char* what;
    LiftUnits units;
    double h, v_origin, v_destination, a;
    double hm, vm, dm, am;  // expected at the origin
};

class MultiplierBoundaries : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(MultiplierBoundaries, GiveThePublishedValue) {
    const MultiplierCase& c = GetParam();
    LiftingTask t = neutral_task(c.units);
    t.h[LiftEnd::Origin] = float(c.h);
    t.v[LiftEnd::Origin] = float(c.v_origin);
    t.v[LiftEnd::Destination] = float(c.v_destination);
    t.a[LiftEnd::Origin] = float(c.a);
    const LiftEndResult r = lift_evaluate(t).ends[LiftEnd::Origin];
    EXPECT_NEAR(r.hm, c.hm, 1e-6);
    EXPECT_NEAR(r.vm, c.vm, 1e-6);
    EXPECT_NEAR(r.dm, c.dm, 1e-6);
    EXPECT_NEAR(r.am, c.am, 1e-6);
    const LiftConstants& k = lift_constants(c.units);
    EXPECT_NEAR(r.rwl, k.load_constant * c.hm * c.vm * c.dm * c.am, 1e-4);
}

// Metric: H 25-63 cm, V 0-175 cm, D 25-175 cm, A 0-135 degrees.
// US: H 10-25 in, V 0-70 in, D 10-70 in.
INSTANTIATE_TEST_SUITE_P(
    Equation, MultiplierBoundaries,
    ::testing::Values(
        MultiplierCase{"H below its lower bound counts as 25 cm", LiftUnits::Metric, 20, 75, 75, 0, 1, 1, 1, 1},
        MultiplierCase{"H at 25 cm", LiftUnits::Metric, 25, 75, 75, 0, 1, 1, 1, 1},
        MultiplierCase{"H at 63 cm", LiftUnits::Metric, 63, 75, 75, 0, 25.0 / 63, 1, 1, 1},
        MultiplierCase{"H beyond 63 cm", LiftUnits::Metric, 63.1, 75, 75, 0, 0, 1, 1, 1},
        MultiplierCase{"V at the floor", LiftUnits::Metric, 25, 0, 0, 0, 1, 1 - 0.003 * 75, 1, 1},
        MultiplierCase{"V at 175 cm", LiftUnits::Metric, 25, 175, 175, 0, 1, 0.7, 1, 1},
        MultiplierCase{"V beyond 175 cm", LiftUnits::Metric, 25, 175.1, 175.1, 0, 1, 0, 1, 1},
        MultiplierCase{"D below 25 cm counts as 25", LiftUnits::Metric, 25, 75, 60, 0, 1, 1 - 0.003 * 0, 1, 1},
        MultiplierCase{"D at 25 cm", LiftUnits::Metric, 25, 75, 100, 0, 1, 1, 0.82 + 4.5 / 25, 1},
        MultiplierCase{"D at 175 cm", LiftUnits::Metric, 25, 175, 0, 0, 1, 0.7, 0.82 + 4.5 / 175, 1},
        MultiplierCase{"D beyond 175 cm", LiftUnits::Metric, 25, 175.1, 0, 0, 1, 0, 0, 1},
        MultiplierCase{"equal heights give D 0, DM 1", LiftUnits::Metric, 25, 50, 50, 0, 1, 1 - 0.003 * 25, 1, 1},
        MultiplierCase{"A at 135 degrees", LiftUnits::Metric, 25, 75, 75, 135, 1, 1, 1, 1 - 0.0032 * 135},
        MultiplierCase{"A beyond 135 degrees", LiftUnits::Metric, 25, 75, 75, 135.1, 1, 1, 1, 0},
        MultiplierCase{"H below 10 in counts as 10", LiftUnits::Us, 5, 30, 30, 0, 1, 1, 1, 1},
        MultiplierCase{"H at 25 in", LiftUnits::Us, 25, 30, 30, 0, 0.4, 1, 1, 1},
        MultiplierCase{"H beyond 25 in", LiftUnits::Us, 25.1, 30, 30, 0, 0, 1, 1, 1},
        MultiplierCase{"V at 70 in", LiftUnits::Us, 10, 70, 70, 0, 1, 0.7, 1, 1},
        MultiplierCase{"V beyond 70 in", LiftUnits::Us, 10, 70.1, 70.1, 0, 1, 0, 1, 1},
        MultiplierCase{"D at 10 in", LiftUnits::Us, 10, 30, 40, 0, 1, 1, 0.82 + 1.8 / 10, 1},
        MultiplierCase{"D at 70 in", LiftUnits::Us, 10, 70, 0, 0, 1, 0.7, 0.82 + 1.8 / 70, 1},
        MultiplierCase{"D beyond 70 in", LiftUnits::Us, 10, 70.1, 0, 0, 1, 0, 0, 1}),
    [](const ::testing::TestParamInfo<MultiplierCase>& param) { return "case" + std::to_string(param.index); });

// The published table, every row at the frequencies around its edges. Rows:
// V below 75 cm for up to 1 h, 2 h, 8 h; then V from 75 cm.
struct FrequencyRow {
    double v_cm, hours;
    double at_lowest;   // the 0.2 lifts/min value
    double at_half;     // the 0.5 lifts/min value
    double at_fifteen;  // the 15 lifts/min value
};

TEST(FrequencyMultiplier, FollowsThePublishedTableAtItsEdges) {
    const FrequencyRow rows[] = {
        {50, 1, 1.00, 0.97, 0},    {50, 2, 0.95, 0.92, 0}, {50, 8, 0.85, 0.81, 0},
        {75, 1, 1.00, 0.97, 0.28}, {75, 2, 0.95, 0.92, 0}, {75, 8, 0.85, 0.81, 0},
    };
    for (const FrequencyRow& r : rows) {
        SCOPED_TRACE("V " + std::to_string(r.v_cm) + " cm, " + std::to_string(r.hours) + " h");
        EXPECT_NEAR(frequency_multiplier(r.v_cm, r.hours, 0.1), r.at_lowest, 1e-9) << "slower than 0.2 counts as 0.2";
        EXPECT_NEAR(frequency_multiplier(r.v_cm, r.hours, 0.2), r.at_lowest, 1e-9);
        // 0.35 is halfway from 0.2 to 0.5: interpolated over the interval's width.
        EXPECT_NEAR(frequency_multiplier(r.v_cm, r.hours, 0.35), (r.at_lowest + r.at_half) / 2, 1e-9);
        EXPECT_NEAR(frequency_multiplier(r.v_cm, r.hours, 15), r.at_fifteen, 1e-9);
        EXPECT_EQ(frequency_multiplier(r.v_cm, r.hours, 15.001), 0.0);
    }
}

TEST(FrequencyMultiplier, DurationClassesEndAtOneAndTwoHours) {
    EXPECT_NEAR(frequency_multiplier(50, 1.0, 1), 0.94, 1e-9);
    EXPECT_NEAR(frequency_multiplier(50, 1.01, 1), 0.88, 1e-9);
    EXPECT_NEAR(frequency_multiplier(50, 2.0, 1), 0.88, 1e-9);
    EXPECT_NEAR(frequency_multiplier(50, 2.01, 1), 0.75, 1e-9);
    EXPECT_NEAR(frequency_multiplier(74.99, 8, 10), 0.0, 1e-9);
    EXPECT_NEAR(frequency_multiplier(75, 8, 10), 0.13, 1e-9);
}

TEST(FrequencyMultiplier, NeverJumpsAtABreakpoint) {
    for (double hours : {1.0, 2.0, 8.0})
        for (double v : {50.0, 100.0})
            for (double f : {0.5, 1.0, 2.0, 5.0, 9.0, 12.0, 14.0}) {
                const double below = frequency_multiplier(v, hours, f - 1e-7);
                const double above = frequency_multiplier(v, hours, f + 1e-7);
                EXPECT_NEAR(below, above, 1e-5) << f << " lifts/min, " << hours << " h, V " << v;
            }
}

TEST(FrequencyMultiplier, HighestAllowedFrequencyIsTheLastNonZeroEntry) {
    EXPECT_EQ(frequency_highest_allowed(50, 1), 12);
    EXPECT_EQ(frequency_highest_allowed(50, 2), 10);
    EXPECT_EQ(frequency_highest_allowed(50, 8), 8);
    EXPECT_EQ(frequency_highest_allowed(80, 1), 15);
    EXPECT_EQ(frequency_highest_allowed(80, 2), 12);
    EXPECT_EQ(frequency_highest_allowed(80, 8), 10);
}

TEST(CouplingMultiplier, FollowsThePublishedTable) {
    struct Case {
        Coupling coupling;
        double low, high;
    } const cases[] = {{Coupling::Good, 1.00, 1.00}, {Coupling::Fair, 0.95, 1.00}, {Coupling::Poor, 0.90, 0.90}};
    for (const Case& c : cases) {
        EXPECT_EQ(coupling_multiplier(74.99, c.coupling), c.low);
        EXPECT_EQ(coupling_multiplier(75, c.coupling), c.high);
    }
}

TEST(LiftEvaluate, UsesEachEndsOwnHeightForTheTables) {
    LiftingTask t = neutral_task(LiftUnits::Us);
    t.frequency = 13;
    t.hours = 1;
    t.coupling = Coupling::Fair;
    t.v[LiftEnd::Origin] = 20;       // 50.8 cm: the low rows, 13 lifts/min not allowed
    t.v[LiftEnd::Destination] = 40;  // 101.6 cm: the high rows
    lift_task_refresh_multipliers(t);
    EXPECT_EQ(t.fm[LiftEnd::Origin], 0.0f);
    EXPECT_NEAR(t.fm[LiftEnd::Destination], 0.34, 1e-6);
    EXPECT_NEAR(t.cm[LiftEnd::Origin], 0.95, 1e-6);
    EXPECT_NEAR(t.cm[LiftEnd::Destination], 1.0, 1e-6);

    const LiftResult r = lift_evaluate(t);
    EXPECT_EQ(r.ends[LiftEnd::Origin].rwl, 0.0);
    EXPECT_FALSE(r.ends[LiftEnd::Origin].li.has_value());
    ASSERT_EQ(r.ends[LiftEnd::Origin].notes.size(), 1u);
    EXPECT_EQ(lift_note_text(r.ends[LiftEnd::Origin].notes[0], t.units),
              "F = 13 lifts/min is beyond 12 lifts/min: FM = 0");
    EXPECT_TRUE(r.ends[LiftEnd::Destination].notes.empty());
}

TEST(LiftEvaluate, NamesEveryValueBeyondItsRange) {
    LiftingTask t = neutral_task(LiftUnits::Metric);
    t.h[LiftEnd::Origin] = 70;
    t.v[LiftEnd::Origin] = 180;
    t.v[LiftEnd::Destination] = 0;
    t.a[LiftEnd::Origin] = 150;
    t.frequency = 16;
    const LiftResult r = lift_evaluate(t);
    std::vector<std::string> texts;
    for (const LiftRangeNote& n : r.ends[LiftEnd::Origin].notes) texts.push_back(lift_note_text(n, t.units));
    const std::vector<std::string> expected = {
        "H = 70 cm is beyond 63 cm: HM = 0", "V = 180 cm is beyond 175 cm: VM = 0",
        "D = 180 cm is beyond 175 cm: DM = 0", "A = 150 deg is beyond 135 deg: AM = 0"};
    EXPECT_EQ(texts, expected) << "FM is as stored (1): no frequency note";
    // D is shared by both ends, so the destination names it too.
    ASSERT_EQ(r.ends[LiftEnd::Destination].notes.size(), 1u);
    EXPECT_EQ(r.ends[LiftEnd::Destination].notes[0].term, LiftTerm::D);
}

TEST(LiftEvaluate, FrequencyAboveFifteenIsNamed) {
    LiftingTask t = neutral_task(LiftUnits::Metric);
    t.frequency = 16;
    t.hours = 1;
    lift_task_refresh_multipliers(t);
    const LiftResult r = lift_evaluate(t);
    ASSERT_EQ(r.ends[LiftEnd::Origin].notes.size(), 1u);
    EXPECT_EQ(lift_note_text(r.ends[LiftEnd::Origin].notes[0], t.units),
              "F = 16 lifts/min is beyond 15 lifts/min: FM = 0");
}

TEST(LiftIndex, IsLoadOverRwlAndReadInThreeBands) {
    LiftingTask t = neutral_task(LiftUnits::Metric);
    t.load = 46;
    const LiftResult r = lift_evaluate(t);
    ASSERT_TRUE(r.ends[LiftEnd::Origin].li.has_value());
    EXPECT_NEAR(*r.ends[LiftEnd::Origin].li, 2.0, 1e-9);

    EXPECT_EQ(lift_risk(1.0), LiftRisk::Acceptable);
    EXPECT_EQ(lift_risk(1.0001), LiftRisk::Increased);
    EXPECT_EQ(lift_risk(3.0), LiftRisk::Increased);
    EXPECT_EQ(lift_risk(3.0001), LiftRisk::High);
    EXPECT_EQ(lift_risk(std::nullopt), LiftRisk::High);
}

TEST(ComputeRecommendedWeightLimits, RaisesHAndGivesZeroForAFreshTask) {
    LiftingTask fresh;
    compute_recommended_weight_limits(fresh);
    EXPECT_EQ(fresh.rwl[LiftEnd::Origin], 0.0f) << "FM never computed is 0";
    EXPECT_EQ(fresh.h[LiftEnd::Origin], 10.0f) << "US H raised to 10 in";

    LiftingTask t = neutral_task(LiftUnits::Us);
    t.h[LiftEnd::Destination] = 5;
    compute_recommended_weight_limits(t);
    EXPECT_EQ(t.h[LiftEnd::Destination], 10.0f);
    EXPECT_NEAR(t.rwl[LiftEnd::Destination], 51.0, 1e-4);
}

TEST(LiftEvaluate, UsAndMetricAgreeOnTheSameLift) {
    // One lift described in both systems: the two constant sets are roundings
    // of each other, so the limits agree to within a few per cent.
    LiftingTask us = neutral_task(LiftUnits::Us);
    us.h = {{15, 20}};
    us.v = {{27, 10}};
    us.a = {{30, 0}};
    us.frequency = 3;
    us.hours = 2;
    us.coupling = Coupling::Fair;
    LiftingTask metric = us;
    metric.units = LiftUnits::Metric;
    for (LiftEnd e : kLiftEnds) {
        metric.h[e] = us.h[e] * 2.54f;
        metric.v[e] = us.v[e] * 2.54f;
    }
    lift_task_refresh_multipliers(us);
    lift_task_refresh_multipliers(metric);
    const LiftResult a = lift_evaluate(us), b = lift_evaluate(metric);
    constexpr double kKgPerLb = 0.45359237;
    for (LiftEnd e : kLiftEnds) {
        EXPECT_EQ(us.fm[e], metric.fm[e]);
        EXPECT_EQ(us.cm[e], metric.cm[e]);
        EXPECT_NEAR(a.ends[e].rwl * kKgPerLb / b.ends[e].rwl, 1.0, 0.03);
    }
}

}  // namespace
}  // namespace fg
