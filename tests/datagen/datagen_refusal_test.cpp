// The data generator's refusals: a malformed table, a value outside the
// joint limits or a line too long for the program's reader stops the build
// with a message naming the file, the line or the value. Each case is a
// small bad input and the message it must give.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "csv_table.h"
#include "joints.h"
#include "postures.h"
#include "text_out.h"

namespace fg::datagen {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAccepted = "(accepted)";

// The message the call stops with, or kAccepted.
std::string refusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return kAccepted;
}

CsvTable csv_from(const std::string& text) {
    std::istringstream in(text);
    return csv_parse("t.csv", in);
}

// A fresh directory of tables, removed afterwards.
class GeneratorTables : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("figuranto_datagen_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    fs::path dir;
};

TEST(CsvRefusals, MalformedTablesNameTheFileAndLine) {
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"unterminated quote in a row", "a,b\n1,\"2\n", "t.csv:2: unterminated quoted field"},
        {"unterminated quote in the header", "# note\n\"a,b\n", "t.csv:2: unterminated quoted field"},
        {"a quote closed only on the next line", "a,b\n\"1,\n2\",3\n", "t.csv:2: unterminated quoted field"},
        {"too few fields", "a,b\n1,2\n3\n", "t.csv:3: expected 2 fields, found 1"},
        {"too many fields", "# note\na,b\n1,2,3\n", "t.csv:3: expected 2 fields, found 3"},
        {"a quoted comma is one field", "a,b\n\"1,2\"\n", "t.csv:2: expected 2 fields, found 1"},
        {"comments only", "# one\n\n# two\n", "t.csv:3: no header row"},
        {"nothing at all", "", "t.csv:0: no header row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal([&] { csv_from(c.text); }), c.message);
    }
}

TEST(CsvRefusals, WellFormedTablesAreRead) {
    const CsvTable t = csv_from("# comment\r\nname,note\r\n\r\n\"x, y\",\"say \"\"hi\"\"\"\r\n# between\nz,\n");
    EXPECT_EQ(t.header, (std::vector<std::string>{"name", "note"}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{"x, y", "say \"hi\""}));
    EXPECT_EQ(t.rows[1], (std::vector<std::string>{"z", ""}));
    EXPECT_EQ(t.line_numbers, (std::vector<int>{4, 6}));
}

TEST(CsvRefusals, NumbersAreWholeFieldsAndFinite) {
    const struct {
        const char* field;
        const char* message;  // kAccepted when read
        double value;
    } cases[] = {
        {"-2.5", kAccepted, -2.5},
        {"1e3", kAccepted, 1000},
        {"12a", "t.csv:3: '12a' is not a number", 0},
        {"", "t.csv:3: '' is not a number", 0},
        {" 1", "t.csv:3: ' 1' is not a number", 0},
        {"1 ", "t.csv:3: '1 ' is not a number", 0},
        {"nan", "t.csv:3: 'nan' is not a number", 0},
        {"inf", "t.csv:3: 'inf' is not a number", 0},
        {"1e999", "t.csv:3: '1e999' is not a number", 0},
        {"0x10", "t.csv:3: '0x10' is not a number", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const CsvTable t = csv_from(std::string("# note\nvalue\n\"") + c.field + "\"\n");
        double v = 0;
        EXPECT_EQ(refusal([&] { v = csv_number(t, 0, "value"); }), c.message);
        if (c.message == kAccepted) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST_F(GeneratorTables, MissingFilesAndColumnsAreNamed) {
    EXPECT_EQ(refusal([&] { csv_read(dir / "absent.csv"); }), (dir / "absent.csv").string() + ": cannot open");
    write("t.csv", "a,b\n1,2\n");
    const CsvTable t = csv_read(dir / "t.csv");
    EXPECT_EQ(t.name, "t.csv") << "messages name the file, not its path";
    EXPECT_EQ(refusal([&] { csv_number(t, 0, "c"); }), "t.csv: no column 'c'");
}

// The program reads data files into an 80-character buffer: a line of 79
// characters or more would be cut.
TEST(TextOutRefusals, LinesOf79CharactersOrMoreAreRefused) {
    const struct {
        std::size_t length;
        const char* message;
    } cases[] = {
        {78, kAccepted},
        {79, "x.dat: line 2 would be 79 characters long"},
        {80, "x.dat: line 2 would be 80 characters long"},
        {300, "x.dat: line 2 would be 300 characters long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TextOut out("x.dat");
        out.line("%d", 1);
        const std::string text(c.length, 'x');
        EXPECT_EQ(refusal([&] { out.line("%s", text.c_str()); }), c.message);
        EXPECT_EQ(out.line_count(), c.message == kAccepted ? 2 : 1) << "a refused line is not kept";
    }
}

// The joint tables as the program ships them, for the limit checks.
const JointTable& shipped_joints() {
    static const JointTable table = joint_table_load(FIGURANTO_TEST_TABLES_DIR);
    return table;
}

// Postures read from a one-row (or two-row) table: every angle must be a
// whole number of degrees of a known motion of a major piece, inside its
// limit, and the thighs may not flex past what the trunk's bend leaves.
TEST_F(GeneratorTables, PosturesOutsideTheJointLimitsAreRefused) {
    const struct {
        const char* name;
        const char* table;
        const char* message;
    } cases[] = {
        {"numbered out of order", "code,LARM:flexion\n2,10\n",
         "postures.csv: postures must be numbered 1, 2, ... in order"},
        {"a fraction of a degree", "code,LARM:flexion\n1,10.5\n",
         "postures.csv: angles are whole degrees (LARM:flexion)"},
        {"not a number", "code,LARM:flexion\n1,ten\n", "postures.csv:2: 'ten' is not a number"},
        {"an unknown piece", "code,ELBOW:flexion\n1,10\n", "postures.csv: unknown piece in ELBOW:flexion"},
        {"a finger piece", "code,LTHUMBA:flexion\n1,10\n", "postures.csv: unknown piece in LTHUMBA:flexion"},
        {"a motion the joint lacks", "code,LARM:pronation\n1,10\n", "LARM has no motion 'pronation'"},
        {"past the shoulder's flexion", "code,LARM:flexion\n1,181\n",
         "postures.csv posture 1: LARM X = -181.000000 is outside its limits"},
        {"past the shoulder's extension", "code,LARM:flexion\n1,-51\n",
         "postures.csv posture 1: LARM X = 51.000000 is outside its limits"},
        {"a later posture", "code,NECK:flexion\n1,0\n2,-200\n",
         "postures.csv posture 2: NECK X = -200.000000 is outside its limits"},
        {"thighs past the room the trunk leaves", "code,ABDOMEN:flexion,LLEG:flexion\n1,40,83\n",
         "postures.csv posture 1: thigh flexion 83.000000 exceeds the room left by the trunk (82.000000)"},
        {"within every limit, but too few postures", "code,ABDOMEN:flexion,LLEG:flexion\n1,40,82\n",
         "postures.csv: expected 37 postures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("postures.csv", c.table);
        EXPECT_EQ(refusal([&] { postures_load(shipped_joints(), dir); }), c.message);
    }
}

TEST_F(GeneratorTables, JointTablesWithoutARangeForEveryAxisAreRefused) {
    const std::string axes_header = "piece,axis,positive_motion,negative_motion,range_joint\n";
    const std::string ranges = "joint,motion,degrees\nneck,flexion,45\nneck,extension,45\n";
    const struct {
        const char* name;
        std::string ranges;
        std::string axes;
        const char* message;
    } cases[] = {
        {"a negative range", "joint,motion,degrees\nneck,flexion,-5\n", axes_header,
         "joint_ranges.csv: negative range"},
        {"an unknown piece", ranges, axes_header + "ELBOW,X,flexion,extension,neck\n", "joint_axes.csv: bad row 2"},
        {"an unknown axis", ranges, "# note\n" + axes_header + "NECK,W,flexion,extension,neck\n",
         "joint_axes.csv: bad row 3"},
        {"a right piece, which mirrors the left", ranges, axes_header + "RARM,X,flexion,extension,neck\n",
         "joint_axes.csv: bad row 2"},
        {"a motion with no range", ranges, axes_header + "NECK,Y,rotation_left,rotation_right,neck\n",
         "joint_ranges.csv: no range neck rotation_left"},
        {"an axis with no row", ranges, axes_header + "NECK,X,flexion,extension,neck\n",
         "joint_axes.csv: no row for CHEST axis X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("joint_ranges.csv", c.ranges);
        write("joint_axes.csv", c.axes);
        EXPECT_EQ(refusal([&] { joint_table_load(dir); }), c.message);
    }
}

}  // namespace
}  // namespace fg::datagen
