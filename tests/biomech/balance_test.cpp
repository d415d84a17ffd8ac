// Balance: a standing figure presses straight down under its centre of
// gravity and stands; the support test against two feet; no centre of
// pressure without a vertical force.

#include <cmath>

#include "biomech_fixture.h"

namespace fg {
namespace {

using test::BiomechTest;

TEST_F(BiomechTest, StandingFigurePressesUnderItsCentreOfGravityAndStands) {
    for (Sex sex : {Sex::Male, Sex::Female}) {
        SCOPED_TRACE(sex == Sex::Male ? "male" : "female");
        ObjectRecord* figure = build(sex);
        ASSERT_NE(figure, nullptr);
        Balance b;
        ASSERT_EQ(balance_compute(test::data_dir(), drawing, *figure, gravity, b), BiomechFailure::None);
        const double w = b.body_mass_kg;
        EXPECT_NEAR(b.resultant.force.x, 0.0, 1e-9);
        EXPECT_NEAR(b.resultant.force.y, -9.81 * w, 1e-9 * w);
        EXPECT_NEAR(b.resultant.force.z, 0.0, 1e-9);
        ASSERT_TRUE(b.centre_of_pressure.has_value());
        EXPECT_NEAR(b.centre_of_pressure->x, b.centre_of_gravity.x, 1e-9);
        EXPECT_EQ(b.centre_of_pressure->y, 0.0);
        EXPECT_NEAR(b.centre_of_pressure->z, b.centre_of_gravity.z, 1e-9);
        // The centre of gravity of a standing adult is a little above half
        // the stature (about 55 %).
        EXPECT_NEAR(b.centre_of_gravity.y - geometry_of(*figure).left_foot.heel.y * kMetresPerInch,
                    0.55 * geometry_of(*figure).stature_cm / 100.0, 0.04 * geometry_of(*figure).stature_cm / 100.0);
        EXPECT_TRUE(b.supported);
    }
}

TEST_F(BiomechTest, FootprintsLieUnderTheFeetWithTheFootsLength) {
    ObjectRecord* figure = build();
    const BodyGeometry body = geometry_of(*figure);
    Footprints prints;
    ASSERT_EQ(load_footprints(test::data_dir(), *figure, prints), BiomechFailure::None);
    struct Foot {
        const FootOutline& outline;
        const FootSole& sole;
    };
    for (const Foot& f : {Foot{prints.left, body.left_foot}, Foot{prints.right, body.right_foot}}) {
        const SiVector heel = si_from_inches(f.sole.heel), toe = si_from_inches(f.sole.toe);
        EXPECT_NEAR(si_length(f.outline[0] - heel), 0.0, 1e-6);
        EXPECT_NEAR(si_length(f.outline[14] - f.outline[0]), si_length(toe - heel), 1e-5);
    }
    // The left foot is on the figure's left (+x).
    EXPECT_GT(prints.left[0].x, prints.right[0].x);
}

TEST_F(BiomechTest, TiltedFigureIsNotSupported) {
    ObjectRecord* figure = build();
    // Tilted by 20 degrees the centre of gravity, some 80 cm above the
    // soles, lies about 27 cm ahead of or behind its place over the feet.
    figure_rotate_whole(*figure, 20, 0, 0);
    Balance b;
    ASSERT_EQ(balance_compute(test::data_dir(), drawing, *figure, gravity, b), BiomechFailure::None);
    ASSERT_TRUE(b.centre_of_pressure.has_value());
    EXPECT_FALSE(b.supported);
    EXPECT_FALSE(inside_support_both(*b.centre_of_pressure, b.footprints.left, b.footprints.right));
}

// Two round feet of radius 5 cm, centres 20 cm apart on x.
Footprints round_feet() {
    Footprints f;
    for (std::size_t i = 0; i < kFootprintPoints; ++i) {
        const double a = 6.283185307179586 * double(i) / double(kFootprintPoints);
        f.left[i] = {0.10 + 0.05 * std::cos(a), 0.0, 0.05 * std::sin(a)};
        f.right[i] = {-0.10 + 0.05 * std::cos(a), 0.0, 0.05 * std::sin(a)};
    }
    return f;
}

TEST(Support, PointsAgainstTwoFeet) {
    const Footprints f = round_feet();
    struct Case {
        SiVector p;
        bool inside;
        const char* what;
    };
    const Case cases[] = {
        {{0.0, 0.0, 0.0}, true, "between the feet"},
        {{0.10, 0.0, 0.01}, true, "on the left foot"},
        {{-0.14, 0.0, -0.02}, true, "on the right foot's edge side"},
        {{0.0, 0.0, 0.049}, true, "inside the hull near its front line"},
        {{0.0, 0.0, 0.06}, false, "ahead of both feet"},
        {{0.0, 0.0, -0.08}, false, "behind both feet"},
        {{0.30, 0.0, 0.0}, false, "beside the left foot"},
    };
    for (const Case& c : cases) EXPECT_EQ(inside_support_both(c.p, f.left, f.right), c.inside) << c.what;
}

TEST(Support, PointsInLineWithOutlinePointsAreJudgedByTheRest) {
    // Square feet 10 cm long; the middle points of their inner edges and the
    // centre between them lie on one line (z = 0), the front edges on z = 0.05.
    Footprints f;
    for (std::size_t i = 0; i < kFootprintPoints; ++i) {
        const double t = double(i % 13) / 12.0;
        const double z = i < 13 ? -0.05 + 0.1 * t : 0.05 - 0.1 * t;
        const double x = i < 13 ? 0.05 : 0.15;
        f.left[i] = {x, 0.0, z};
        f.right[i] = {-x, 0.0, z};
    }
    EXPECT_TRUE(inside_support_both({0.0, 0.0, 0.0}, f.left, f.right));
    EXPECT_TRUE(inside_support_both({0.14, 0.0, 0.0}, f.left, f.right));
    EXPECT_TRUE(inside_support_both({0.0, 0.0, 0.0499}, f.left, f.right));
    EXPECT_FALSE(inside_support_both({0.0, 0.0, 0.0501}, f.left, f.right));
    EXPECT_FALSE(inside_support_both({0.1501, 0.0, 0.0}, f.left, f.right));
}

TEST(CentreOfPressure, NoneWithoutAVerticalForce) {
    const SiVector cg{0.1, 1.0, 0.2};
    EXPECT_FALSE(centre_of_pressure({}, {}, cg).has_value());
    EXPECT_FALSE(centre_of_pressure({50.0, 0.0, 0.0}, {0.0, 0.0, 10.0}, cg).has_value());
    // A horizontal push on top of the weight moves the centre of pressure.
    const auto p = centre_of_pressure({0.0, -700.0, 0.0}, {-35.0, 0.0, 0.0}, cg);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, 0.1, 1e-12);
    EXPECT_NEAR(p->z, 0.2 - 0.05, 1e-12);
}

TEST_F(BiomechTest, ZeroGravityHasNoCentreOfPressureAndNoSupport) {
    ObjectRecord* figure = build(Sex::Female);
    gravity.g = {};
    Balance b;
    ASSERT_EQ(balance_compute(test::data_dir(), drawing, *figure, gravity, b), BiomechFailure::None);
    EXPECT_FALSE(b.centre_of_pressure.has_value());
    EXPECT_FALSE(b.supported);
    EXPECT_TRUE(std::isfinite(b.centre_of_gravity.y));
}

}  // namespace
}  // namespace fg
