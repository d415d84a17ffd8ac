// DXF import: each entity kind and option on small hand-written files, a
// corpus of damaged files each refused with its line and nothing appended,
// the program's own exports read back, and files ezdxf writes in three
// releases (made by make_ezdxf_samples.py when ezdxf is installed).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "dxf_fixture.h"
#include "drawing/palette.h"
#include "exchange/dxf_read.h"
#include "exchange/dxf_write.h"

namespace fg {
namespace {

using namespace fg::test;

// The value is held as text and written out unchanged, so a test can give a malformed number such
// as "1.5.2". The code is an int, so a malformed code has to be made by editing the finished
// bytes.
struct G {
    int code;
    std::string value;
};

// An ASCII DXF file of the groups, with an ENTITIES section around them
// unless they bring their own sections.
std::vector<std::uint8_t> dxf_text(const std::vector<G>& groups, bool wrap = true) {
    std::ostringstream s;
    auto put = [&s](const G& g) { s << "  " << g.code << "\n" << g.value << "\n"; };
    if (wrap) {
        put({0, "SECTION"});
        put({2, "ENTITIES"});
    }
    for (const G& g : groups) put(g);
    if (wrap) {
        put({0, "ENDSEC"});
        put({0, "EOF"});
    }
    const std::string t = s.str();
    return {t.begin(), t.end()};
}

// The status is checked with EXPECT because the fatal ASSERT macros need a function that returns
// void. A failed read therefore still returns whatever out holds, and callers assert the size
// before they index into it.
std::vector<ObjectRecord> read_ok(const std::vector<std::uint8_t>& bytes, const DxfImportOptions& o = {}) {
    std::vector<ObjectRecord> out;
    const ExchangeResult r = dxf_read_objects(bytes, o, {}, out);
    EXPECT_EQ(r.status, ExchangeStatus::Done) << r.message;
    return out;
}

// The result refers into the record, so the record must outlive it. A type other than Solid is
// taken to hold a flat payload; std::get throws if it holds something else.
const std::vector<Vec3>& points_of(const ObjectRecord& r) {
    if (r.type == ObjectType::Solid) return std::get<MeshPayload>(r.payload).vertices;
    return std::get<FlatShapePayload>(r.payload).vertices;
}

void expect_point(const Vec3& p, double x, double y, double z, double tol = 1e-4) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

TEST(DxfImport, LineWithThicknessIsAOneFaceSolid) {
    const auto out = read_ok(dxf_text({{0, "LINE"}, {8, "WALL"}, {39, "2"}, {10, "0"}, {20, "0"}, {30, "0"},
                                       {11, "5"}, {21, "0"}, {31, "0"}}));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, ObjectType::Solid);
    EXPECT_EQ(out[0].name, "WALL");
    const auto& mesh = std::get<MeshPayload>(out[0].payload);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.faces.size(), 1u);
    // The thickness of 2 lifts a copy of the line along z: two end points become four vertices,
    // and the last is the far end raised to (5, 0, 2).
    expect_point(mesh.vertices[3], 5, 0, 2);
    // The third corner of the face is vertex 3, not vertex 2: the corners follow the outline of
    // the band, where plain vertex order would cross it.
    EXPECT_EQ(mesh.faces[0].v[2], 3);
}

TEST(DxfImport, CirclesAndArcsFollowTheFacets) {
    DxfImportOptions o;
    o.facets = 20;
    auto out = read_ok(dxf_text({{0, "CIRCLE"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "3"}}), o);
    ASSERT_EQ(out.size(), 1u);
    // Twenty facets give 21 points because the last one repeats the first, at (1 + 3, 2). The
    // circle is closed by that point and not by the closed flag, which stays 0.
    ASSERT_EQ(points_of(out[0]).size(), 21u);
    EXPECT_EQ(std::get<FlatShapePayload>(out[0].payload).closed, 0);
    expect_point(points_of(out[0]).front(), 4, 2, 0);
    expect_point(points_of(out[0]).back(), 4, 2, 0, 1e-3);

    // 350 to 10 degrees sweeps 20 degrees: at least 3 segments.
    out = read_ok(dxf_text({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "350"}, {51, "10"}}), o);
    ASSERT_EQ(out.size(), 1u);
    const auto& p = points_of(out[0]);
    // At 20 facets to the circle, 20 degrees would come to 20 * 20 / 360, about 1.1 segments, so
    // the minimum of 3 decides and gives 4 points. The end angle is below the start angle, so the
    // sweep has to pass through 0 and not run back over 340 degrees.
    ASSERT_EQ(p.size(), 4u);
    // atan2 answers between -180 and 180 degrees, so the start at 350 reads as -10.
    EXPECT_NEAR(std::atan2(p.front().y, p.front().x) * 57.29578, -10, 1e-2);
    EXPECT_NEAR(std::atan2(p.back().y, p.back().x) * 57.29578, 10, 1e-2);
}

TEST(DxfImport, SolidsAndFacesWithThreeOrFourCorners) {
    auto out = read_ok(dxf_text({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}}));
    ASSERT_EQ(out.size(), 1u);
    const auto& m = std::get<MeshPayload>(out[0].payload);
    ASSERT_EQ(m.vertices.size(), 4u);
    ASSERT_EQ(m.faces.size(), 1u);
    // Three corners: the fourth repeats the third; a SOLID's last two swap.
    expect_point(m.vertices[2], m.vertices[3].x, m.vertices[3].y, m.vertices[3].z);

    // A SOLID of four corners in its Z order comes out round its outline.
    out = read_ok(dxf_text({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"},
                            {13, "1"}, {23, "1"}, {39, "1"}}));
    const auto& t = std::get<MeshPayload>(out[0].payload);
    // The thickness of 1 doubles the four corners to eight vertices, the raised copies following
    // the lower ones: vertex 6 is vertex 2 lifted to z = 1.
    ASSERT_EQ(t.vertices.size(), 8u);
    EXPECT_EQ(t.faces.size(), 4u);
    // The file gives the corners as (0, 0), (1, 0), (0, 1), (1, 1); with the last two swapped, (1,
    // 1) becomes vertex 2.
    expect_point(t.vertices[2], 1, 1, 0);
    expect_point(t.vertices[6], 1, 1, 1);
}

TEST(DxfImport, BlocksAreExpandedAtEveryInsert) {
    // The block's line lies on layer 0 and has no colour of its own, so whatever the two results
    // differ in, apart from position, must come from the layers of the inserts. The negative
    // colour number of layer OFF marks it as switched off.
    const std::vector<G> file = {
        {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "2"},
        {0, "LAYER"}, {2, "PARTS"}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "OFF"}, {70, "0"}, {62, "-5"}, {6, "CONTINUOUS"},
        {0, "ENDTAB"}, {0, "ENDSEC"},
        {0, "SECTION"}, {2, "BLOCKS"},
        {0, "BLOCK"}, {8, "0"}, {2, "STICK"}, {70, "0"}, {10, "1"}, {20, "0"}, {30, "0"},
        {0, "LINE"}, {8, "0"}, {10, "1"}, {20, "0"}, {30, "0"}, {11, "3"}, {21, "0"}, {31, "0"},
        {0, "ENDBLK"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"},
        {0, "INSERT"}, {8, "PARTS"}, {2, "STICK"}, {10, "10"}, {20, "0"}, {30, "0"},
        {0, "INSERT"}, {8, "OFF"}, {2, "STICK"}, {10, "10"}, {20, "5"}, {30, "0"}, {50, "90"},
        {0, "ENDSEC"}, {0, "EOF"}};
    // The file brings its own sections, so wrap is off; a second ENTITIES header around them would
    // spoil it.
    const auto out = read_ok(dxf_text(file, false));
    ASSERT_EQ(out.size(), 2u);
    // From the base point (1, 0): the line runs from the insertion point 2 along x ...
    expect_point(points_of(out[0])[0], 10, 0, 0);
    // The far end (3, 0) less the base point (1, 0) is (2, 0), and moved by (10, 0) it lands on
    // (12, 0). In the second insert the same (2, 0) turns to (0, 2) before the move by (10, 5),
    // which gives (10, 7).
    expect_point(points_of(out[0])[1], 12, 0, 0);
    // ... and the turned copy 2 along y.
    expect_point(points_of(out[1])[1], 10, 7, 0);
    // Layer 0 inside the block takes the insert's layer: name, tag, colour, visibility.
    EXPECT_EQ(out[0].name, "PARTS");
    EXPECT_EQ(out[1].name, "OFF");
    EXPECT_NE(out[0].tag, out[1].tag);
    EXPECT_EQ(out[0].color, palette_color(10)) << "colour 3 is green: the palette's bright green";
    EXPECT_FALSE(object_is_hidden(out[0]));
    EXPECT_TRUE(object_is_hidden(out[1]));
}

TEST(DxfImport, InsertScalesBeforeTurning) {
    const std::vector<G> file = {
        {0, "SECTION"}, {2, "BLOCKS"},
        {0, "BLOCK"}, {2, "B"}, {10, "0"}, {20, "0"}, {30, "0"},
        {0, "POINT"}, {10, "1"}, {20, "0"}, {30, "0"},
        {0, "ENDBLK"}, {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"},
        {0, "INSERT"}, {2, "B"}, {10, "0"}, {20, "0"}, {30, "0"}, {41, "2"}, {42, "3"}, {50, "90"},
        {0, "ENDSEC"}, {0, "EOF"}};
    const auto out = read_ok(dxf_text(file, false));
    // The unequal scales tell the two orders apart: turning first would give (0, 1), and scaling
    // that by (2, 3) would end at (0, 3).
    ASSERT_EQ(out.size(), 1u);
    // (1, 0) scaled by (2, 3) is (2, 0), turned by 90 degrees (0, 2).
    expect_point(points_of(out[0])[0], 0, 2, 0);
}

TEST(DxfImport, PolylinesMeshesAndLwpolylines) {
    // A closed 2-D polyline with thickness becomes a band of four faces.
    auto out = read_ok(dxf_text({{0, "POLYLINE"}, {66, "1"}, {70, "1"}, {39, "2"}, {10, "0"}, {20, "0"}, {30, "0"},
                                 {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"}, {20, "0"},
                                 {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "1"},
                                 {0, "SEQEND"}}));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, ObjectType::Solid);
    // The coordinates on the POLYLINE group itself are not a corner. The four VERTEX groups and
    // the closing side make four sides, and each side becomes one face.
    EXPECT_EQ(std::get<MeshPayload>(out[0].payload).faces.size(), 4u);

    // A polyface mesh: two triangles on four points, zero indices repeating the one before.
    out = read_ok(dxf_text({{0, "POLYLINE"}, {66, "1"}, {70, "64"}, {71, "4"}, {72, "2"},
                            {0, "VERTEX"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "192"},
                            {0, "VERTEX"}, {10, "1"}, {20, "0"}, {30, "0"}, {70, "192"},
                            {0, "VERTEX"}, {10, "1"}, {20, "1"}, {30, "0"}, {70, "192"},
                            {0, "VERTEX"}, {10, "0"}, {20, "1"}, {30, "1"}, {70, "192"},
                            {0, "VERTEX"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "3"},
                            {0, "VERTEX"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"}, {71, "-1"}, {72, "3"}, {73, "4"}, {74, "0"},
                            {0, "SEQEND"}}));
    ASSERT_EQ(out.size(), 1u);
    const auto& pf = std::get<MeshPayload>(out[0].payload);
    // Six VERTEX groups follow, but the two with 70 = 128 are face records, so their coordinates
    // must not add to the four vertices.
    EXPECT_EQ(pf.vertices.size(), 4u);
    ASSERT_EQ(pf.faces.size(), 2u);
    // Indices count from 1 in the file and from 0 in the mesh. The first face has no group 74, so
    // its fourth corner repeats the third: index 3 becomes 2.
    EXPECT_EQ(pf.faces[0].v[3], 2);
    // The minus sign on -1 only marks the edge; the index is its absolute value less one, here 0.
    EXPECT_EQ(pf.faces[1].v[0], 0);
    // Group 74 is 0, so the fourth corner repeats index 4 from group 73, stored as 3.
    EXPECT_EQ(pf.faces[1].v[3], 3);

    // A 3 x 3 polygon mesh closed in n: 2 x 3 faces.
    std::vector<G> grid = {{0, "POLYLINE"}, {66, "1"}, {70, "48"}, {71, "3"}, {72, "3"}};
    // The x coordinate varies fastest: three points along x for each y, the order in which the
    // mesh expects its nine vertices.
    for (int i = 0; i < 9; ++i)
        grid.insert(grid.end(), {{0, "VERTEX"}, {10, std::to_string(i % 3)}, {20, std::to_string(i / 3)}, {30, "0"}, {70, "64"}});
    grid.push_back({0, "SEQEND"});
    out = read_ok(dxf_text(grid));
    ASSERT_EQ(out.size(), 1u);
    // An open 3 x 3 grid would have 2 x 2 = 4 faces and one closed both ways 9, so 6 shows that
    // just one direction wraps round.
    EXPECT_EQ(std::get<MeshPayload>(out[0].payload).faces.size(), 6u);

    // An LWPOLYLINE, closed, at its elevation.
    out = read_ok(dxf_text({{0, "LWPOLYLINE"}, {8, "PLAN"}, {90, "3"}, {70, "1"}, {38, "4"}, {370, "25"}, {420, "255"},
                            {10, "0"}, {20, "0"}, {10, "2"}, {20, "0"}, {10, "2"}, {20, "3"}}));
    ASSERT_EQ(out.size(), 1u);
    // A closed polyline without thickness stays flat and keeps its three points with the flag set,
    // unlike a circle, which repeats its first point and leaves the flag at 0.
    EXPECT_EQ(std::get<FlatShapePayload>(out[0].payload).closed, 1);
    ASSERT_EQ(points_of(out[0]).size(), 3u);
    // The vertices bring only x and y; the z of 4 comes from the elevation in group 38.
    expect_point(points_of(out[0])[2], 2, 3, 4);
}

TEST(DxfImport, CombineJoinsObjectsOfOneLayerAndColour) {
    std::vector<G> lines;
    for (int i = 0; i < 10; ++i)
        lines.insert(lines.end(), {{0, "LINE"}, {8, "A"}, {62, "2"}, {10, std::to_string(i)}, {20, "0"}, {30, "0"},
                                   {11, std::to_string(i)}, {21, "1"}, {31, "0"}});
    lines.insert(lines.end(), {{0, "LINE"}, {8, "A"}, {62, "3"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    DxfImportOptions o;
    o.combine = true;
    const auto out = read_ok(dxf_text(lines), o);
    ASSERT_EQ(out.size(), 2u) << "the line of another colour stays apart";
    // Ten lines of two points each. No two of them share an end point, so the count shows that
    // each line's points were kept.
    EXPECT_EQ(points_of(out[0]).size(), 20u);
    // The same file without combine gives one object for each line, ten of colour 2 and one of
    // colour 3.
    EXPECT_EQ(read_ok(dxf_text(lines)).size(), 11u);
}

TEST(DxfImport, UnitsAndAxes) {
    struct Case {
        DisplayUnit unit;
        bool align;
        Vec3 expected;
    };
    // The point (1, 2, 3) is converted to inches, and align then maps (x, y, z) to (x, z, -y). In
    // feet it becomes (12, 24, 36), and aligned (12, 36, -24). Three different coordinates make a
    // swapped axis or a lost sign visible.
    const Case cases[] = {
        {DisplayUnit::Feet, true, {12, 36, -24}},
        {DisplayUnit::Feet, false, {12, 24, 36}},
        {DisplayUnit::Millimetres, false, {1 / 25.4f, 2 / 25.4f, 3 / 25.4f}},
        {DisplayUnit::Metres, true, {39.37008f, 118.11024f, -78.74016f}},
    };
    for (const Case& c : cases) {
        DxfImportOptions o;
        o.unit = c.unit;
        o.align = c.align;
        const auto out = read_ok(dxf_text({{0, "POINT"}, {10, "1"}, {20, "2"}, {30, "3"}}), o);
        ASSERT_EQ(out.size(), 1u);
        expect_point(points_of(out[0])[0], c.expected.x, c.expected.y, c.expected.z, 1e-3);
    }
}

TEST(DxfImport, PaperSpaceAndUnknownEntitiesAreSkipped) {
    const auto out = read_ok(dxf_text({{0, "LINE"}, {67, "1"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                                       {0, "MTEXT"}, {1, "hello"}, {10, "0"}, {20, "0"}, {290, "1"},
                                       {0, "POINT"}, {10, "5"}, {20, "5"}, {1071, "12"}, {1000, "x"}}));
    // Only the POINT is left. The groups of the skipped MTEXT must still be read past, and the
    // POINT's extended data in groups 1071 and 1000 must not disturb it. The missing group 30
    // leaves z at 0.
    ASSERT_EQ(out.size(), 1u);
    expect_point(points_of(out[0])[0], 5, 5, 0);
}

// --- Damaged files ------------------------------------------------------------

TEST(DxfImport, DamagedFilesAreRefusedWithTheirLineAndAppendNothing) {
    const std::vector<G> self_insert = {
        {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "LOOP"}, {10, "0"}, {20, "0"},
        {0, "INSERT"}, {2, "LOOP"}, {10, "0"}, {20, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "LOOP"}, {10, "0"}, {20, "0"}, {0, "ENDSEC"}, {0, "EOF"}};
    // B0 inserts B1, and so on until B39 inserts the empty B40: forty inserts inside one another
    // with no cycle, so the depth limit has to catch it and not the check for a block inserting
    // itself. Each block names the next before that one is defined, so the names can't be resolved
    // while a block is being read.
    std::vector<G> deep;
    deep.insert(deep.end(), {{0, "SECTION"}, {2, "BLOCKS"}});
    for (int i = 0; i < 40; ++i)
        deep.insert(deep.end(), {{0, "BLOCK"}, {2, "B" + std::to_string(i)}, {10, "0"}, {20, "0"}, {0, "INSERT"},
                                 {2, "B" + std::to_string(i + 1)}, {10, "0"}, {20, "0"}, {0, "ENDBLK"}});
    deep.insert(deep.end(), {{0, "BLOCK"}, {2, "B40"}, {10, "0"}, {20, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                             {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "B0"}, {10, "0"}, {20, "0"},
                             {0, "ENDSEC"}, {0, "EOF"}});
    auto good = dxf_text({{0, "POINT"}, {10, "1"}, {20, "2"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    auto truncated = good;
    // The last 30 bytes hold EOF (8), ENDSEC (11), the group 21 (7) and four of the seven bytes of
    // the group 11. The file then ends in "  1", a group code with no value after it.
    truncated.resize(truncated.size() - 30);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string expected;  // part of the message
    };
    const Case cases[] = {
        {"truncated", truncated, "on line "},
        {"bad group code", dxf_text({{0, "POINT"}, {10, "1"}, {20, "2"}, {12345, "x"}}), "Group code = 12345."},
        {"not a number", dxf_text({{0, "POINT"}, {10, "1.5.2"}, {20, "2"}}), "on line 8.\nGroup code = 10."},
        {"code not a number", dxf_text({{0, "POINT"}, {10, "1"}}, true), ""},
        {"self-inserting block", dxf_text(self_insert, false), "inserts itself"},
        {"nested too deep", dxf_text(deep, false), "nested too deep"},
        {"unknown block", dxf_text({{0, "INSERT"}, {2, "NONE"}, {10, "0"}, {20, "0"}}), "No block is named NONE."},
        {"index out of range",
         dxf_text({{0, "POLYLINE"}, {70, "64"}, {71, "1"}, {72, "1"},
                   {0, "VERTEX"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "192"},
                   {0, "VERTEX"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"}, {71, "1"}, {72, "1"}, {73, "9"},
                   {0, "SEQEND"}}),
         "out of range"},
        {"mesh short of its vertices",
         dxf_text({{0, "POLYLINE"}, {70, "16"}, {71, "3"}, {72, "3"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "SEQEND"}}),
         "announces"},
        {"missing coordinate", dxf_text({{0, "LINE"}, {10, "0"}, {11, "1"}, {21, "1"}}), "Group code = 20."},
        {"block without name", dxf_text({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {10, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"}}, false),
         "BLOCK name missing."},
        {"polyline without end", dxf_text({{0, "POLYLINE"}, {70, "0"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}}), "SEQEND"},
        {"far point", dxf_text({{0, "POINT"}, {10, "1e9"}, {20, "0"}}), "too far"},
    };
    // "code not a number": a code line of letters.
    std::vector<std::uint8_t> letters = dxf_text({{0, "POINT"}, {10, "1"}, {20, "2"}});
    const std::string t(letters.begin(), letters.end());
    // Replaces the whole group 10 with a code line of letters and a value line, then goes on from
    // group 20, so the number of lines stays the same and the code is the only damage.
    const std::string broken = t.substr(0, t.find("  10")) + "  X0\n1\n" + t.substr(t.find("  20"));
    const auto dir = temp_dir("damaged");
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = c.bytes;
        // The bytes in the table for this case give way to broken, which is built only after the
        // table.
        if (std::string(c.name) == "code not a number") bytes.assign(broken.begin(), broken.end());
        Drawing drawing;
        // One record is in the drawing beforehand, so the final count of 1 shows that a failed
        // import neither adds records nor takes any away.
        object_alloc(drawing, ObjectType::Solid);
        const auto path = dir / "bad.dxf";
        write_bytes(path, bytes);
        // Starts at a value no case should leave behind, so the later check for 0 proves that the
        // import sets it on failure too.
        std::size_t added = 99;
        const ExchangeResult r = dxf_import(path, drawing, {}, {}, added);
        EXPECT_EQ(r.status, ExchangeStatus::Failed) << c.name;
        if (std::string(c.name) != "far point") {
            // rfind with position 0 can match only at the start, so this tests the beginning of
            // the message. "far point" is exempt: its groups are well formed and the objection is
            // to the position they give.
            EXPECT_EQ(r.message.rfind("Error in DXF file on line ", 0), 0u) << c.name << ": " << r.message;
        }
        EXPECT_NE(r.message.find(c.expected), std::string::npos) << c.name << ": " << r.message;
        EXPECT_EQ(added, 0u);
        EXPECT_EQ(count_of_type(drawing, ObjectType::Any), 1u) << c.name;
    }
    std::filesystem::remove_all(dir);
}

// --- Round trip -----------------------------------------------------------------

TEST(DxfImport, OwnExportsComeBackWithTheSamePoints) {
    HeadView scene;
    // These coordinates are exact in binary floating point, so a difference after the round trip
    // comes from writing, reading or converting units.
    add_box(scene.drawing, ObjectType::Solid, {0.125f, 1, 2}, {3, 4.5f, 6}, 0)->name = "BOX";
    add_block_figure(scene.drawing, 20, 1);
    ObjectRecord* shape = object_alloc(scene.drawing, ObjectType::FlatShape);
    shape->payload = FlatShapePayload{0, 0, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9.5f}}};
    shape->name = "CURVE";
    struct Case {
        DisplayUnit unit;
        bool align;
        DxfEncoding encoding;
    };
    // Import gets the same unit and alignment as export, so the two conversions must cancel: 3
    // inches leave as 0.25 in feet and return as 3. Between them the cases cover both alignments
    // in both encodings.
    const Case cases[] = {{DisplayUnit::Inches, true, DxfEncoding::Ascii},
                          {DisplayUnit::Millimetres, true, DxfEncoding::Binary},
                          {DisplayUnit::Feet, false, DxfEncoding::Ascii},
                          {DisplayUnit::Metres, false, DxfEncoding::Binary}};
    for (const Case& c : cases) {
        DxfExportOptions eo;
        eo.unit = c.unit;
        eo.align = c.align;
        eo.encoding = c.encoding;
        ExchangeResult result;
        const auto bytes = dxf_export_bytes(scene.drawing, *scene.head, DxfDimensions::Solid, eo, {}, result);
        ASSERT_TRUE(bytes);
        DxfImportOptions io;
        io.unit = c.unit;
        io.align = c.align;
        const auto back = read_ok(*bytes, io);
        std::vector<const ObjectRecord*> originals;
        exchange_walk(scene.drawing, [&](const ObjectRecord& r) {
            // Figures have no counterpart among the records read back. The others are matched by
            // index below, so the walk must visit them in the order in which the export writes
            // them.
            if (r.type != ObjectType::Figure) originals.push_back(&r);
            return true;
        });
        ASSERT_EQ(back.size(), originals.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            // The originals go through object_points because they may be of types other than Solid
            // that still hold a mesh, for which points_of would ask for a flat payload and throw.
            const auto o = object_points(*originals[i]);
            const auto& b = points_of(back[i]);
            ASSERT_EQ(b.size(), o.size()) << i;
            for (std::size_t k = 0; k < o.size(); ++k) expect_point(b[k], o[k].x, o[k].y, o[k].z);
            // A flat shape has no faces, so its points are the whole comparison; the other types
            // must also keep their number of faces.
            if (originals[i]->type != ObjectType::FlatShape) {
                EXPECT_EQ(std::get<MeshPayload>(back[i].payload).faces.size(),
                          std::get<MeshPayload>(originals[i]->payload).faces.size());
            }
        }
    }
}

// --- Files of other programs --------------------------------------------------------

TEST(DxfImportEzdxf, FilesOfThreeReleasesInBothEncodings) {
    if (!ezdxf_present()) GTEST_SKIP() << "ezdxf for /usr/bin/python3 is not installed";
    const auto dir = temp_dir("samples");
    int status = 0;
    // Error output is joined to the standard output, so a failing script shows its own message in
    // the assertion below.
    const std::string out = run_capture(std::string(kSystemPython) + " " + FIGURANTO_EZDXF_SAMPLES_SCRIPT + " " +
                                            dir.string() + " 2>&1",
                                        status);
    ASSERT_EQ(status, 0) << out;
    for (const char* release : {"R12", "R2000", "R2018"})
        for (const char* encoding : {"ascii", "binary"}) {
            // The name must match what the script writes, such as R12-ascii.dxf; a mismatch shows
            // up as a failed import.
            const auto path = dir / (std::string(release) + "-" + encoding + ".dxf");
            SCOPED_TRACE(path.string());
            Drawing drawing;
            DxfImportOptions o;
            o.facets = 36;
            std::size_t added = 0;
            const ExchangeResult r = dxf_import(path, drawing, o, {}, added);
            ASSERT_EQ(r.status, ExchangeStatus::Done) << r.message;
            // The sample: a line, a circle, a closed polyline (LWPOLYLINE
            // after R12), a 3DFACE, a polyface cube, and a block of two
            // lines inserted twice.
            EXPECT_EQ(added, 9u);
            // The drawing is new for each file, so these counts cover only what this import added.
            std::size_t solids = 0, flats = 0, polyface_faces = 0;
            for (const ObjectRecord* rec = drawing.first; rec; rec = rec->next) {
                solids += rec->type == ObjectType::Solid;
                flats += rec->type == ObjectType::FlatShape;
                // Eight vertices single out the polyface cube; the 3DFACE is a mesh too, but has
                // only four.
                if (const auto* m = std::get_if<MeshPayload>(&rec->payload); m && m->vertices.size() == 8)
                    polyface_faces = m->faces.size();
            }
            // The solids are the 3DFACE and the cube. The flat shapes are the line, the circle,
            // the polyline and the block's two lines from each of two inserts: 3 + 4 = 7, and 9 in
            // all.
            EXPECT_EQ(solids, 2u);
            EXPECT_EQ(flats, 7u);
            EXPECT_EQ(polyface_faces, 6u);
            // The circle of radius 2 about (10, 0): 37 points.
            bool circle = false;
            for (const ObjectRecord* rec = drawing.first; rec; rec = rec->next)
                if (rec->name == "CIRCLES") {
                    const auto& p = std::get<FlatShapePayload>(rec->payload).vertices;
                    // With 36 facets each step is 10 degrees: point 0 lies at x = 10 + 2, and
                    // point 9, a quarter turn on, at y = 2. The size is tested first, so the
                    // indices are valid.
                    circle = p.size() == 37 && std::abs(p[0].x - 12) < 1e-4 && std::abs(p[9].y - 2) < 1e-3;
                }
            EXPECT_TRUE(circle);
        }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fg
