// figuranto-cli run as a program in a temporary directory: three figures
// built into one drawing, one of them posed within its limits and freely,
// the drawing listed as JSON and painted, and unreadable files refused with
// the message the GUI shows.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/cli_args.h"
#include "base/number_text.h"
#include "common/golden_compare.h"
#include "datafiles/population_data.h"
#include "drawing/drawing_file.h"
#include "figure/body_selection.h"
#include "figure/pieces.h"

namespace fg::test {
namespace {

namespace fs = std::filesystem;

// The tool's output is read back with a JSON library the program does not
// use, so a fault in the program's writer cannot hide behind the same fault
// in the reader.
using Json = nlohmann::json;
using JsonArray = Json::array_t;

// The elements of an array; throws when the value is not one.
const JsonArray& json_array(const Json& value) { return value.get_ref<const JsonArray&>(); }

struct RunResult {
    int code = -1;
    std::string out, err;
};

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string shell_quote(std::string_view word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class CliEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("figuranto_cli_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs the tool in the temporary directory with the given words.
    RunResult cli(const std::vector<std::string>& words, const std::string& env = "") {
        std::string command = "cd " + shell_quote(dir.string()) + " && " + env + " " + shell_quote(FIGURANTO_CLI_PATH);
        for (const std::string& w : words) command += " " + shell_quote(w);
        command += " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        RunResult r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read_text(dir / "out.txt");
        r.err = read_text(dir / "err.txt");
        return r;
    }

    // The scene of every test: a man, a woman to his left and a heavy robot
    // to his right, each built into the drawing of the one before.
    void build_scene() {
        const std::vector<std::vector<std::string>> figures = {
            {"figure", "--sex", "m", "--population", "1", "--percentile", "50", "--body-type", "average", "--out",
             "scene.fgp"},
            {"figure", "--sex", "f", "--population", "2", "--percentile", "5", "--body-type", "thin", "--at", "30,0,0",
             "--into", "scene.fgp", "--out", "scene.fgp"},
            {"figure", "--sex", "m", "--population", "13", "--percentile", "95", "--body-type", "heavy", "--style",
             "robot", "--at", "-30,12,-10", "--into", "scene.fgp", "--out", "scene.fgp"},
        };
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const RunResult r = cli(figures[i]);
            ASSERT_EQ(r.code, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out.rfind("figure " + std::to_string(i + 1) + ": FIGURANTO" + std::to_string(i + 1), 0), 0u)
                << r.out;
        }
    }

    Json info(const std::string& file) {
        const RunResult r = cli({"info", file, "--json"});
        EXPECT_EQ(r.code, 0) << r.err;
        const Json parsed = Json::parse(r.out, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << r.out;
        return parsed.is_discarded() ? Json{} : parsed;
    }

    fs::path dir;
};

Vec3 point_of(const Json& a) {
    return {float(a.at(0).get<double>()), float(a.at(1).get<double>()), float(a.at(2).get<double>())};
}

std::vector<Vec3> joints_of(const Json& figure) {
    std::vector<Vec3> out;
    for (const Json& j : json_array(figure.at("joint_centres"))) out.push_back(point_of(j.at("at")));
    return out;
}

PopulationData population_row(const char* file, int size_index) {
    std::array<PopulationData, kPopulationRecordCount> rows{};
    EXPECT_TRUE(population_file_read(fs::path(FIGURANTO_TEST_DATA_DIR) / file, rows).ok);
    return rows[std::size_t(size_index)];
}

TEST_F(CliEndToEnd, ThreeFiguresListedWithTheirTablesStaturesAndPlaces) {
    build_scene();
    const Json scene = info("scene.fgp");
    ASSERT_TRUE(scene.is_object());
    EXPECT_EQ(json_array(scene.at("records")).size(), 3u * 47u);
    const JsonArray& figures = json_array(scene.at("figures"));
    ASSERT_EQ(figures.size(), 3u);

    const struct {
        const char* name;
        const char* sex;
        int population;
        double percentile;
        const char* body_type;
        const char* table;
        int size_index;
        double mass_factor;
        const char* body_file;
        Vec3 at;
    } expected[] = {
        {"FIGURANTO1", "male", 1, 50, "average", "usa2.dat", 2, 1.0, "usa_m.per", {0, 0, 0}},
        {"FIGURANTO2", "female", 2, 5, "thin", "british3.dat", 1, 0.86, "usa_f.per", {30, 0, 0}},
        {"FIGURANTO3", "male", 13, 95, "heavy", "nasa2.dat", 3, 1.16, "usa_m1.per", {-30, 0, -10}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& e = expected[i];
        const Json& f = figures[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(f.at("number").get<double>(), double(i + 1));
        EXPECT_EQ(f.at("name").get<std::string>(), e.name);
        EXPECT_EQ(f.at("sex").get<std::string>(), e.sex);
        EXPECT_EQ(f.at("population").get<double>(), e.population);
        EXPECT_EQ(f.at("percentile").get<double>(), e.percentile);
        EXPECT_EQ(f.at("body_type").get<std::string>(), e.body_type);
        EXPECT_EQ(f.at("body_file").get<std::string>(), e.body_file);
        const PopulationData row = population_row(e.table, e.size_index);
        EXPECT_NEAR(f.at("stature_cm").get<double>(), row.stature_cm, 1e-3);
        EXPECT_NEAR(f.at("mass_kg").get<double>(), row.body_mass_kg * e.mass_factor, 1e-2);

        const std::vector<Vec3> joints = joints_of(f);
        ASSERT_EQ(joints.size(), 16u);
        EXPECT_EQ(f.at("joint_centres").at(0).at("piece").get<std::string>(), "CHEST");
        EXPECT_EQ(f.at("joint_centres").at(15).at("piece").get<std::string>(), "HEAD");
        // Placed over the point, standing on the floor: the trunk above the
        // point, the ankles just above height 0, the head highest.
        EXPECT_NEAR(joints[kChest].x, e.at.x, 1e-3);
        EXPECT_NEAR(joints[kChest].z, e.at.z, 1e-3);
        EXPECT_NEAR(joints[kLeftLeg].x + joints[kRightLeg].x, 2 * e.at.x, 1e-3);
        EXPECT_GT(joints[kLeftFoot].y, 0.0f);
        EXPECT_LT(joints[kLeftFoot].y, 6.0f);
        for (int p = 0; p < 15; ++p) EXPECT_LT(joints[std::size_t(p)].y, joints[kHead].y) << piece_name(p);
        // The joints span the stature's share of the body (ankle to head joint).
        const double span_cm = (joints[kHead].y - joints[kLeftFoot].y) * 2.54;
        EXPECT_GT(span_cm, 0.75 * row.stature_cm);
        EXPECT_LT(span_cm, 0.95 * row.stature_cm);
    }
    // The text listing says the same in words.
    const RunResult text = cli({"info", "scene.fgp"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out.rfind("141 records\n", 0), 0u);
    const std::string woman = "figure 2 (FIGURANTO2): female, Britain (code 2), percentile 5, thin, stature " +
                              number_text(figures[1].at("stature_cm").get<double>(), 1) + " cm";
    EXPECT_NE(text.out.find(woman), std::string::npos) << text.out;
    // Each figure's record stands on the floor.
    for (const Json& r : json_array(scene.at("records")))
        if (r.at("type").get<std::string>() == "figure") {
            EXPECT_NEAR(r.at("box").at("min").at(1).get<double>(), 0.0, 1e-3);
        }
}

TEST_F(CliEndToEnd, PoseTurnsWithinTheLimitsOrFreelyAndMovesOnlyTheHangingJoints) {
    build_scene();
    // The room the woman's left arm has about +Z, as the drawing holds it.
    DrawingFileContents contents;
    std::string error;
    ASSERT_TRUE(drawing_file_read(dir / "scene.fgp", contents, error)) << error;
    const auto& payload = std::get<FigurePayload>(contents.records[47]->payload);
    const double room = payload.joint_room[kLeftArm][2];
    ASSERT_GT(room, 0.0);
    ASSERT_LT(room, 270.0);

    const std::vector<Vec3> before = joints_of(info("scene.fgp").at("figures").at(1));
    const std::string too_far = number_text(room + 40, 4);
    RunResult r = cli({"pose", "scene.fgp", "--figure", "2", "--piece", "larm", "--axis", "z", "--angle", too_far,
                       "--out", "limited.fgp"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NEAR(std::stod(r.out), room, 1e-3);
    // The room is used up: the same turn again applies nothing.
    r = cli({"pose", "limited.fgp", "--figure", "2", "--piece", "LARM", "--axis", "z", "--angle", "10", "--out",
             "again.fgp"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "0\n");
    // Freely, the whole request is applied.
    r = cli({"pose", "scene.fgp", "--figure", "2", "--piece", "LARM", "--axis", "z", "--angle", too_far, "--free",
             "--out", "free.fgp"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NEAR(std::stod(r.out), room + 40, 1e-3);

    const Json limited = info("limited.fgp");
    const Json free = info("free.fgp");
    const std::vector<Vec3> after = joints_of(limited.at("figures").at(1));
    const std::vector<Vec3> after_free = joints_of(free.at("figures").at(1));
    for (int p = 0; p < 16; ++p) {
        SCOPED_TRACE(piece_name(p));
        const bool hangs = p == kLeftForearm || p == kLeftPalm;
        EXPECT_EQ(vec3_distance(before[std::size_t(p)], after[std::size_t(p)]) > 1.0, hangs);
        EXPECT_EQ(vec3_distance(after[std::size_t(p)], after_free[std::size_t(p)]) > 1.0, hangs);
    }
    // The arm turns rigidly about the shoulder.
    EXPECT_NEAR(vec3_distance(after[kLeftArm], after[kLeftForearm]),
                vec3_distance(before[kLeftArm], before[kLeftForearm]), 1e-2);
    // The other figures are untouched.
    const Json scene = info("scene.fgp");
    for (std::size_t other : {0u, 2u})
        EXPECT_EQ(joints_of(limited.at("figures").at(other))[kLeftForearm].y,
                  joints_of(scene.at("figures").at(other))[kLeftForearm].y);
    // --free turned this once only: the figure keeps its normal range mode.
    ASSERT_TRUE(drawing_file_read(dir / "free.fgp", contents, error)) << error;
    EXPECT_EQ(figure_range_mode(std::get<FigurePayload>(contents.records[47]->payload)), RangeMode::Normal);
}

TEST_F(CliEndToEnd, RenderPaintsTheGoldenPictures) {
    build_scene();
    const RunResult pose = cli({"pose", "scene.fgp", "--figure", "1", "--piece", "RARM", "--axis", "x", "--angle",
                                "-60", "--out", "scene.fgp"});
    ASSERT_EQ(pose.code, 0) << pose.err;
    const struct {
        std::vector<std::string> options;
        const char* golden;
    } cases[] = {
        {{"--view", "front", "--mode", "quick", "--size", "160x120"}, "cli_scene_front_quick"},
        {{"--view", "user:20,15,0", "--mode", "frame", "--size", "200x150", "--extents"},
         "cli_scene_user_frame_extents"},
        {{"--view", "top", "--mode", "silhouette", "--size", "120x120", "--extents"}, "cli_scene_top_silhouette"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        std::vector<std::string> words = {"render", "scene.fgp"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        words.insert(words.end(), {"--out", "picture.png"});
        const RunResult r = cli(words);
        ASSERT_EQ(r.code, 0) << r.err;
        Bitmap picture;
        const FileResult read = bitmap_read_png(dir / "picture.png", picture);
        ASSERT_TRUE(read.ok) << read.error;
        expect_matches_golden(picture, c.golden);
    }
}

TEST_F(CliEndToEnd, UnreadableFilesFailWithTheMessageTheGuiShows) {
    build_scene();
    const std::string bytes = read_text(dir / "scene.fgp");
    std::ofstream(dir / "cut.fgp", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(dir / "alien.fgp", std::ios::binary) << "not a drawing file at all, just some words";
    struct File {
        const char* name;
        const char* reason;
    };
    const File files[] = {{"missing.fgp", "No such file or directory"}, {"cut.fgp", ""}, {"alien.fgp", ""}};
    for (const File& f : files) {
        // The reason the GUI gives comes from the same reader.
        DrawingFileContents contents;
        std::string reason;
        ASSERT_FALSE(drawing_file_read(dir / f.name, contents, reason));
        if (*f.reason) {
            EXPECT_EQ(reason, f.reason);
        }
        const std::string message = "figuranto-cli: Cannot open " + std::string(f.name) + ": " + reason + ".\n";
        const std::vector<std::vector<std::string>> commands = {
            {"info", f.name},
            {"info", f.name, "--json"},
            {"pose", f.name, "--figure", "1", "--piece", "LARM", "--axis", "x", "--angle", "10", "--out", "o.fgp"},
            {"render", f.name, "--view", "front", "--mode", "frame", "--out", "o.png"},
            {"figure", "--sex", "m", "--population", "1", "--percentile", "50", "--body-type", "average", "--into",
             f.name, "--out", "o.fgp"},
        };
        for (const auto& words : commands) {
            SCOPED_TRACE(words[0] + " " + f.name);
            const RunResult r = cli(words);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.err, message);
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(fs::exists(dir / "o.fgp"));
            EXPECT_FALSE(fs::exists(dir / "o.png"));
        }
    }
}

TEST_F(CliEndToEnd, FindsTheDataFilesBesideTheProgram) {
    const RunResult r = cli({"figure", "--sex", "f", "--population", "10", "--percentile", "95", "--body-type", "heavy",
                             "--style", "skeleton", "--out", "o.fgp"},
                            "env -u FIGURANTO_DATA_DIR");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "o.fgp"));
}

TEST_F(CliEndToEnd, OtherFailuresOfTheWork) {
    build_scene();
    const struct {
        std::vector<std::string> words;
        std::string env;
        const char* message;
    } cases[] = {
        {{"figure", "--sex", "m", "--population", "1", "--percentile", "50", "--body-type", "average", "--out",
          "o.fgp"},
         "FIGURANTO_DATA_DIR=/nonexistent",
         "figuranto-cli: Cannot open HUMAN DATA file.\n"},
        {{"pose", "scene.fgp", "--figure", "4", "--piece", "LARM", "--axis", "x", "--angle", "10", "--out", "o.fgp"},
         "",
         "figuranto-cli: scene.fgp holds no figure 4.\n"},
        {{"figure", "--sex", "m", "--population", "1", "--percentile", "50", "--body-type", "average", "--facing",
          "left", "--posture", "missing.pos", "--out", "o.fgp"},
         "",
         "figuranto-cli: Cannot read the posture file missing.pos: "},
        {{"pose", "scene.fgp", "--figure", "1", "--posture", "scene.fgp", "--out", "o.fgp"},
         "",
         "figuranto-cli: Cannot read the posture file scene.fgp: "},
        {{"figure", "--sex", "m", "--population", "1", "--percentile", "50", "--body-type", "average", "--out",
          "nodir/o.fgp"},
         "",
         "figuranto-cli: Cannot save nodir/o.fgp: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const RunResult r = cli(c.words, c.env);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(dir / "o.fgp"));
    }
    // A wrong command line through the real program: exit code 2.
    const RunResult usage = cli({"render", "scene.fgp", "--view", "sideways", "--mode", "frame", "--out", "o.png"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_EQ(usage.err.rfind("figuranto-cli render: --view must be", 0), 0u) << usage.err;
}

// Saves from the command line keep the rules the GUI keeps: a read-only
// drawing is refused, a link is written through, a directory, pipe or
// device is refused with its reason and the old backup stays.
TEST_F(CliEndToEnd, SavesRefuseReadOnlyAndSpecialTargetsAndFollowLinks) {
    build_scene();
    const std::string scene = read_text(dir / "scene.fgp");
    const std::vector<std::string> pose = {"pose",   "scene.fgp", "--figure", "1",  "--piece", "LARM",
                                           "--axis", "x",         "--angle",  "10", "--out"};
    auto pose_to = [&](const std::string& out) {
        std::vector<std::string> words = pose;
        words.push_back(out);
        return cli(words);
    };
    std::ofstream(dir / "locked.fgp", std::ios::binary) << scene;
    fs::permissions(dir / "locked.fgp", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directories(dir / "folder.fgp");
    std::ofstream(dir / "folder.BAK") << "kept";
    ASSERT_EQ(::mkfifo((dir / "pipe.fgp").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", dir / "null.fgp");
    const struct {
        const char* out;
        const char* reason;
    } refused[] = {
        {"locked.fgp", "the file is read-only"},
        {"folder.fgp", "it is a directory"},
        {"pipe.fgp", "it is not a regular file (a device, pipe or socket)"},
        {"null.fgp", "it is not a regular file (a device, pipe or socket)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.out);
        const RunResult r = pose_to(c.out);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "figuranto-cli: Cannot save " + std::string(c.out) + ": " + c.reason + ".\n");
    }
    EXPECT_EQ(read_text(dir / "locked.fgp"), scene);
    EXPECT_FALSE(fs::exists(dir / "locked.BAK"));
    EXPECT_EQ(read_text(dir / "folder.BAK"), "kept");
    EXPECT_TRUE(fs::is_symlink(dir / "null.fgp"));

    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "posed.fgp", std::ios::binary) << scene;
    fs::create_symlink("real/posed.fgp", dir / "link.fgp");
    const RunResult through = pose_to("link.fgp");
    EXPECT_EQ(through.code, 0) << through.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.fgp"));
    EXPECT_NE(read_text(dir / "real" / "posed.fgp"), scene);
    EXPECT_EQ(read_text(dir / "real" / "posed.BAK"), scene);
}

// A figure piece whose matrix holds a huge finite value turned into NaN when
// posed, and the result was saved: such a drawing is refused on reading.
TEST_F(CliEndToEnd, AHugeValueInAFigureIsRefusedNotPosedIntoNaN) {
    build_scene();
    DrawingFileContents contents;
    std::string error;
    ASSERT_TRUE(drawing_file_read(dir / "scene.fgp", contents, error)) << error;
    Drawing drawing;
    drawing_append_records(drawing, contents, DrawingMerge::Open, 0);
    // The upper arm of the first figure.
    drawing.first->next->next->next->matrix.m[0][0] = 3e37f;
    const auto bytes = drawing_file_encode(drawing, {}, DrawingWriteMode::Save);
    std::ofstream(dir / "huge.fgp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const RunResult r = cli({"pose", "huge.fgp", "--figure", "1", "--piece", "LARM", "--axis", "x", "--angle", "10",
                             "--free", "--out", "o.fgp"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("figuranto-cli: Cannot open huge.fgp: record 4: ", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(dir / "o.fgp"));
}

// Names in UTF-8 come out as they are; names in the older 8-bit text as the
// same characters, escaped; the output is valid UTF-8 either way.
TEST_F(CliEndToEnd, InfoJsonKeepsUtf8NamesAndConvertsOlderOnes) {
    Drawing drawing;
    ObjectRecord* a = object_alloc(drawing, ObjectType::FlatShape);
    a->name = "CAF\xc3\x89";
    std::get<FlatShapePayload>(a->payload).vertices = {{0, 0, 0}, {1, 1, 0}};
    ObjectRecord* b = object_alloc(drawing, ObjectType::FlatShape);
    b->name = "\xc9T\xc9 \x80";
    std::get<FlatShapePayload>(b->payload).vertices = {{0, 0, 0}, {1, 1, 0}};
    const auto bytes = drawing_file_encode(drawing, {}, DrawingWriteMode::Save);
    std::ofstream(dir / "names.fgp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const RunResult r = cli({"info", "names.fgp", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"name\":\"CAF\xc3\x89\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"name\":\"\\u00c9T\\u00c9 \\u20ac\""), std::string::npos) << r.out;
}

// The command line and the output stream: a lone negative number is a word
// (here a file name), and output that cannot be written is reported.
TEST_F(CliEndToEnd, NegativeNumbersAreWordsAndLostOutputIsReported) {
    const RunResult negative = cli({"info", "-5"});
    EXPECT_EQ(negative.code, 1);
    EXPECT_EQ(negative.err, "figuranto-cli: Cannot open -5: No such file or directory.\n");
    build_scene();
    const std::string command = "cd " + shell_quote(dir.string()) + " && " + shell_quote(FIGURANTO_CLI_PATH) +
                                " info scene.fgp >/dev/full 2>err.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_text(dir / "err.txt"), "figuranto-cli: cannot write the output: No space left on device\n");
}

}  // namespace
}  // namespace fg::test
