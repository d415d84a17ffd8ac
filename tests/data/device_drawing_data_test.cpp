// The assistive-device drawings: whole drawing files the program's reader
// takes, each a figure of the right sex followed by the device's grouped
// solids, standing on the floor and sized as the sourced table says.

#include <algorithm>
#include <map>

#include "data_fixture.h"
#include "drawing/drawing_file.h"
#include "figure/assistive_device.h"
#include "figure/pieces.h"

namespace fg {
namespace {

// name -> value of assistive_devices.csv.
std::map<std::string, double> device_sizes() {
    std::map<std::string, double> out;
    for (const auto& row : test::table_rows("assistive_devices.csv")) out[row.at(0)] = std::stod(row.at(1));
    return out;
}

// ANSUR 1988 mean wrist height over mean stature (ansur1988_summary.csv),
// from the survey's numbers rather than the device table.
double wrist_height_share(Sex sex) { return sex == Sex::Male ? 84.6536 / 175.5808 : 79.0316 / 162.9372; }

struct Extent {
    float lo = 1e30f, hi = -1e30f;
    void add(float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

struct DeviceFile {
    AssistiveDevice device;
    Sex sex;
    const char* part_name;
};

class DeviceDrawings : public ::testing::TestWithParam<DeviceFile> {};

TEST_P(DeviceDrawings, AreWholeDrawingsSizedAsTheTableSays) {
    const DeviceFile& c = GetParam();
    const auto path = test::generated_dir() / assistive_device_file_name(c.device, c.sex);
    DrawingFileContents contents;
    std::string error;
    ASSERT_TRUE(drawing_file_read(path, contents, error)) << path << ": " << error;
    const auto& records = contents.records;
    ASSERT_GT(records.size(), std::size_t(1 + kPieceCount));

    // A figure and its 46 pieces first, of the file's sex.
    ASSERT_EQ(records[0]->type, ObjectType::Figure);
    const auto& figure = std::get<FigurePayload>(records[0]->payload);
    EXPECT_EQ(figure.sex, c.sex);
    for (int i = 1; i <= kPieceCount; ++i) ASSERT_EQ(records[std::size_t(i)]->type, ObjectType::Segment) << i;

    // Then only the device's solids, one group, named for the device.
    Extent y, solids_y;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ObjectRecord& r = *records[i];
        for (const Vec3& p : {r.box_origin, r.box_x, r.box_y, r.box_z}) y.add(p.y);
        if (i <= std::size_t(kPieceCount)) continue;
        EXPECT_EQ(r.type, ObjectType::Solid) << i;
        EXPECT_EQ(r.name, c.part_name) << i;
        EXPECT_EQ(r.group, records.back()->group);
        EXPECT_NE(r.group, 0);
        for (const Vec3& p : {r.box_origin, r.box_x, r.box_y, r.box_z}) solids_y.add(p.y);
    }
    // The whole drawing stands on the floor.
    EXPECT_NEAR(y.lo, 0, 0.01);

    const auto sizes = device_sizes();
    const double stature_in = figure.stature_cm / 2.54;
    const double wrist = wrist_height_share(c.sex) * stature_in;
    auto segment_low = [&records](int piece) {
        Extent e;
        for (const Vec3& v : std::get<MeshPayload>(records[std::size_t(1 + piece)]->payload).vertices) e.add(v.y);
        return e.lo;
    };
    switch (c.device) {
        case AssistiveDevice::Wheelchair:
            // Seated on the seat; the push handles (tubes about the handle
            // height) the highest part.
            EXPECT_NEAR(std::min({segment_low(kAbdomen), segment_low(kLeftLeg), segment_low(kRightLeg)}),
                        sizes.at("wheelchair_seat_height"), 0.01);
            EXPECT_GT(solids_y.hi, sizes.at("wheelchair_handle_height"));
            EXPECT_LT(solids_y.hi, sizes.at("wheelchair_handle_height") + sizes.at("tube_diameter"));
            EXPECT_NEAR(solids_y.hi - solids_y.lo, sizes.at("wheelchair_handle_height"), sizes.at("tube_diameter"));
            break;
        case AssistiveDevice::Walker:
        case AssistiveDevice::Cane:
            // The grip's top at the standing wrist height and less than a
            // tube above it.
            EXPECT_GT(solids_y.hi, wrist);
            EXPECT_LT(solids_y.hi, wrist + sizes.at("tube_diameter")) << "stature " << stature_in;
            break;
        case AssistiveDevice::Crutch:
            // As long as the share of the stature; slanted, so its top is a
            // little lower than that.
            EXPECT_LT(solids_y.hi, sizes.at("crutch_length_of_stature") * stature_in + 1);
            EXPECT_GT(solids_y.hi, 0.95 * sizes.at("crutch_length_of_stature") * stature_in);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDeviceAndSex, DeviceDrawings,
                         ::testing::Values(DeviceFile{AssistiveDevice::Wheelchair, Sex::Male, "WHEELCHAIR"},
                                           DeviceFile{AssistiveDevice::Wheelchair, Sex::Female, "WHEELCHAIR"},
                                           DeviceFile{AssistiveDevice::Walker, Sex::Male, "WALKER"},
                                           DeviceFile{AssistiveDevice::Walker, Sex::Female, "WALKER"},
                                           DeviceFile{AssistiveDevice::Crutch, Sex::Male, "CRUTCH"},
                                           DeviceFile{AssistiveDevice::Crutch, Sex::Female, "CRUTCH"},
                                           DeviceFile{AssistiveDevice::Cane, Sex::Male, "CANE"},
                                           DeviceFile{AssistiveDevice::Cane, Sex::Female, "CANE"}));

}  // namespace
}  // namespace fg
