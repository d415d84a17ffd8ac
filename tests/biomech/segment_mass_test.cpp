// Segment masses from both mass model files: they add up to the body mass
// for any stature and mass, follow de Leva's fractions of each sex, and a
// figure without a model of its own is refused by name.

#include <filesystem>

#include "biomech_fixture.h"

namespace fg {
namespace {

using test::BiomechTest;

struct Sized {
    double stature_cm, mass_kg;
};

constexpr Sized kSizes[] = {{96.0, 14.5}, {152.9, 49.7}, {175.6, 77.7}, {188.4, 102.2}, {201.0, 140.0}};

TEST(SegmentMass, MassesAddUpToTheBodyMassForBothSexes) {
    for (const char* file : {"antro1.dat", "antro1f.dat"}) {
        SCOPED_TRACE(file);
        MassModelData model;
        ASSERT_TRUE(mass_model_read(test::data_dir() / file, model).ok);
        for (const Sized& s : kSizes) {
            SegmentMassTable t;
            ASSERT_EQ(segment_masses_compute(model, s.stature_cm, s.mass_kg, t), BiomechFailure::None);
            double total = 0;
            for (const SegmentMassProperties& p : t) {
                EXPECT_GT(p.mass_kg, 0.0);
                EXPECT_GT(p.volume_cm3, 0.0);
                for (double i : p.inertia_kg_cm2) EXPECT_GT(i, 0.0);
                total += p.mass_kg;
            }
            EXPECT_NEAR(total, s.mass_kg, 1e-9 * s.mass_kg);
        }
    }
}

// De Leva 1996, Table 4: the thigh is 14.16 % of a man's mass and 14.78 %
// of a woman's; the forearm 1.62 % and 1.38 %.
TEST(SegmentMass, FractionsAreDeLevasOfEachSex) {
    struct Case {
        const char* file;
        double thigh, forearm;
    };
    for (const Case& c : {Case{"antro1.dat", 0.1416, 0.0162}, Case{"antro1f.dat", 0.1478, 0.0138}}) {
        SCOPED_TRACE(c.file);
        MassModelData model;
        ASSERT_TRUE(mass_model_read(test::data_dir() / c.file, model).ok);
        SegmentMassTable t;
        ASSERT_EQ(segment_masses_compute(model, 165.0, 60.0, t), BiomechFailure::None);
        EXPECT_NEAR(t[kLeftLeg].mass_kg, c.thigh * 60.0, 1e-4 * 60.0);
        EXPECT_NEAR(t[kRightForearm].mass_kg, c.forearm * 60.0, 1e-4 * 60.0);
    }
}

TEST(SegmentMass, UnfitSizesAreRefusedNotDividedByZero) {
    MassModelData model;
    ASSERT_TRUE(mass_model_read(test::data_dir() / "antro1.dat", model).ok);
    SegmentMassTable t;
    EXPECT_EQ(segment_masses_compute(model, 175.0, 0.0, t), BiomechFailure::MassDataUnfit);
    EXPECT_EQ(segment_masses_compute(model, 175.0, -3.0, t), BiomechFailure::MassDataUnfit);
    MassModelData zero_volumes = model;
    for (auto& v : zero_volumes.volume) v = {};
    EXPECT_EQ(segment_masses_compute(zero_volumes, 175.0, 70.0, t), BiomechFailure::MassDataUnfit);
}

TEST_F(BiomechTest, EachHumanFigureReadsTheModelOfItsSex) {
    for (Sex sex : {Sex::Male, Sex::Female}) {
        ObjectRecord* figure = build(sex);
        ASSERT_NE(figure, nullptr);
        const BodyGeometry body = geometry_of(*figure);
        const SegmentMassTable masses = masses_of(body);
        double total = 0;
        for (const auto& m : masses) total += m.mass_kg;
        EXPECT_NEAR(total, body.body_mass_kg, 1e-6 * body.body_mass_kg);
        EXPECT_NEAR(masses[kLeftLeg].mass_kg / body.body_mass_kg, sex == Sex::Male ? 0.1416 : 0.1478, 1e-4);
    }
}

TEST_F(BiomechTest, OtherStylesAndMissingFilesAreRefused) {
    ObjectRecord* robot = build(Sex::Male, 1, 2, BodyType::Average, BodyStyle::Robot);
    ASSERT_NE(robot, nullptr);
    SegmentMassTable masses;
    EXPECT_EQ(load_segment_mass_properties(test::data_dir(), geometry_of(*robot), masses), BiomechFailure::NotHuman);
    EXPECT_EQ(biomech_failure_text(BiomechFailure::NotHuman),
              "This feature is available only for a Figuranto with Human figure.");

    ObjectRecord* man = build();
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "figuranto-biomech-empty";
    std::filesystem::create_directories(empty);
    EXPECT_EQ(load_segment_mass_properties(empty, geometry_of(*man), masses), BiomechFailure::NoMassData);
    EXPECT_EQ(biomech_failure_text(BiomechFailure::NoMassData), "Cannot open data file.");
    Footprints prints;
    EXPECT_EQ(load_footprints(empty, *man, prints), BiomechFailure::NoFootprintData);
    EXPECT_EQ(biomech_failure_text(BiomechFailure::NoFootprintData), "Cannot open FOOTPRNT DATA file.");
}

}  // namespace
}  // namespace fg
