// The generated mass model: for every stature and mass a figure can be
// built with (every record of every population file under the three body
// types), the masses add up to the body mass and all volumes, masses and
// inertias are positive.

#include "data_fixture.h"
#include "datafiles/mass_model_data.h"
#include "datafiles/population_data.h"

namespace fg {
namespace {

TEST(MassModel, MassesAddUpAndInertiasPositiveForEveryFigure) {
    MassModelData model;
    const DataResult r = mass_model_read(test::generated_dir() / "antro1.dat", model);
    ASSERT_TRUE(r.ok) << r.message;
    int checked = 0;
    for (const std::string& name : test::population_file_names()) {
        SCOPED_TRACE(name);
        std::array<PopulationData, kPopulationRecordCount> recs;
        ASSERT_TRUE(population_file_read(test::generated_dir() / name, recs).ok);
        for (const PopulationData& rec : recs) {
            for (double body_type : {0.85, 0.86, 1.0, 1.16, 1.23}) {
                const double h = rec.stature_cm;
                const double w = rec.body_mass_kg * body_type;
                // The mass rule of the segment analysis: m = W * V*D / sum(V*D).
                std::array<double, 16> raw{};
                double sum = 0;
                for (std::size_t k = 0; k < 16; ++k) {
                    const double volume = model.volume[k].at(h, w);
                    ASSERT_GT(volume, 0.0);
                    raw[k] = volume * model.density[k];
                    sum += raw[k];
                }
                double total = 0;
                for (std::size_t k = 0; k < 16; ++k) {
                    const double m = w * raw[k] / sum;
                    EXPECT_GT(m, 0.0);
                    total += m;
                    for (std::size_t axis = 0; axis < 3; ++axis) EXPECT_GT(model.inertia[axis][k].at(h, w), 0.0);
                }
                EXPECT_NEAR(total, w, 1e-6 * w);
                // The volumes themselves give the body mass: the density of
                // the body is about 1 g/cm3.
                EXPECT_NEAR(sum / 1000.0, w, 0.01 * w);
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 36 * 5 * 5);
}

TEST(MassModel, MedianManSegmentsMatchDeLeva) {
    MassModelData model;
    ASSERT_TRUE(mass_model_read(test::generated_dir() / "antro1.dat", model).ok);
    const double h = 175.6, w = 77.7;
    double sum = 0;
    std::array<double, 16> raw{};
    for (std::size_t k = 0; k < 16; ++k) sum += raw[k] = model.volume[k].at(h, w) * model.density[k];
    // Thigh 14.16 % and upper + middle trunk 32.29 % of the body mass.
    EXPECT_NEAR(w * raw[5] / sum, 0.1416 * w, 0.01);
    EXPECT_NEAR(w * raw[0] / sum, 0.3229 * w, 0.01);
    // The thigh's inertia about its long axis is far below the other two.
    EXPECT_LT(model.inertia[1][5].at(h, w) * 3, model.inertia[0][5].at(h, w));
}

class MassModelReaderRefuses : public test::ScratchDir {};

TEST_F(MassModelReaderRefuses, WrongSizeAndNonFiniteValues) {
    const std::string good = test::file_text(test::generated_dir() / "antro1.dat");
    std::string nan = good;
    const unsigned char nan_bytes[4] = {0x00, 0x00, 0xC0, 0x7F};
    nan.replace(100, 4, reinterpret_cast<const char*>(nan_bytes), 4);
    std::string zero_density = good;
    zero_density.replace(0, 4, std::string(4, '\0'));
    for (const std::string& text : {good.substr(0, 831), good + "x", nan, zero_density}) {
        MassModelData m;
        m.density[0] = 7.0f;
        const DataResult r = mass_model_read(write("antro1.dat", text), m);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("antro1.dat"), std::string::npos);
        EXPECT_EQ(m.density[0], 7.0f);
    }
}

}  // namespace
}  // namespace fg
