// DXF export: the entities, layers and blocks each kind of object gives, in
// both encodings and every unit, read back group by group; then the same
// files audited by ezdxf when it is installed.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "dxf_fixture.h"
#include "drawing/palette.h"
#include "exchange/dxf_write.h"
#include "text/dimension.h"
#include "text/stroke_font.h"
#include "text/text_object.h"

namespace fg {
namespace {

using namespace fg::test;

// Gives a closed shape with its first corner at the origin and all corners at z = 0. The tests
// rely on this corner order when they pick a vertex by index, and on the name RECTANGL, which
// becomes the layer name. The box is computed last because it depends on the payload. The record
// stays in the drawing, and callers use the returned pointer to rename or hide it.
ObjectRecord* add_rectangle(Drawing& d, float w, float h) {
    ObjectRecord* r = object_alloc(d, ObjectType::FlatShape);
    FlatShapePayload shape;
    shape.closed = 1;
    shape.vertices = {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}};
    r->payload = shape;
    r->name = "RECTANGL";
    object_compute_box(*r);
    return r;
}

// A cone of n triangular sides and a flat base quad fan.
ObjectRecord* add_cone(Drawing& d, int n) {
    // Vertex 0 is the apex at y = 10 and vertices 1 to n form a ring of radius 3 at y = 0. The
    // mesh holds exactly n faces, all of them sides, and the face counts in the tests below build
    // on that.
    ObjectRecord* r = object_alloc(d, ObjectType::Solid);
    MeshPayload m;
    m.vertices.push_back({0, 10, 0});
    for (int i = 0; i < n; ++i) {
        const double a = 6.28318 * i / n;
        m.vertices.push_back({float(3 * std::cos(a)), 0, float(3 * std::sin(a))});
    }
    for (int i = 0; i < n; ++i) {
        Quad q;
        // The ring starts at index 1, and the modulo closes it. With n = 5 the last side has i =
        // 4, so b = 5 and c = 1 + 5 % 5 = 1, the first ring vertex again.
        const int b = 1 + i, c = 1 + (i + 1) % n;
        // A face always has four corner slots, so a triangle is stored with its third corner
        // repeated in the fourth.
        quad_set(q, 0, b, c, c);
        m.faces.push_back(q);
    }
    r->payload = m;
    r->name = "CONE";
    object_compute_box(*r);
    return r;
}

// Exports in memory and parses the bytes back into groups, so that both encodings can be checked
// by the same code. A failed export records a test failure with its message and gives an empty
// list. The caller then runs on and fails its own counts instead of reading an empty optional.
std::vector<DxfGroup> export_groups(const HeadView& scene, DxfDimensions dims, DxfExportOptions options) {
    ExchangeResult result;
    const auto bytes = dxf_export_bytes(scene.drawing, *scene.head, dims, options, {}, result);
    EXPECT_TRUE(bytes) << result.message;
    return bytes ? groups_of(*bytes) : std::vector<DxfGroup>{};
}

// Reads the count the layer table declares about itself: the table name LAYER under code 2 with a
// code 70 right behind it. It gives -1 when there is no such pair, so a missing table can't pass
// for an empty one, which declares 0.
int layer_count_field(const std::vector<DxfGroup>& tables) {
    for (std::size_t i = 1; i < tables.size(); ++i)
        if (tables[i - 1].code == 2 && tables[i - 1].text == "LAYER" && tables[i].code == 70) return int(tables[i].integer);
    return -1;
}

// Collects the names of the layers really listed. An entry opens with LAYER under code 0, while
// the table's own heading has it under code 2, so the heading is not taken for a layer. The name
// must be the very next group after the entry's start.
std::vector<std::string> layer_names(const std::vector<DxfGroup>& tables) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < tables.size(); ++i)
        if (tables[i - 1].code == 0 && tables[i - 1].text == "LAYER" && tables[i].code == 2) out.push_back(tables[i].text);
    return out;
}

TEST(DxfExport, ClosedRectangleFlatIsOnePolylineOfFourFlatVertices) {
    HeadView scene;
    add_rectangle(scene.drawing, 10, 5);
    for (const DxfEncoding enc : {DxfEncoding::Ascii, DxfEncoding::Binary}) {
        DxfExportOptions o;
        o.encoding = enc;
        const auto groups = export_groups(scene, DxfDimensions::Flat, o);
        const auto entities = section_of(groups, "ENTITIES");
        EXPECT_EQ(count_entities(entities, "POLYLINE"), 1);
        EXPECT_EQ(count_entities(entities, "VERTEX"), 4);
        EXPECT_EQ(count_entities(entities, "SEQEND"), 1);
        EXPECT_TRUE(reals_of(entities, 30).empty()) << "a flat export writes x and y only";
        const auto tables = section_of(groups, "TABLES");
        EXPECT_EQ(layer_names(tables), std::vector<std::string>{"RECTANGL"});
        EXPECT_EQ(layer_count_field(tables), 1);
        // The closed flag is the value 1 in group 70 of the POLYLINE itself. The inner loop stops
        // at the next code 0, where the first VERTEX begins, so a flag belonging to a vertex is
        // never read by mistake.
        bool closed = false;
        for (std::size_t i = 0; i + 1 < entities.size(); ++i)
            if (entities[i].text == "POLYLINE")
                for (std::size_t j = i + 1; j < entities.size() && entities[j].code != 0; ++j)
                    if (entities[j].code == 70) closed = entities[j].integer == 1;
        EXPECT_TRUE(closed);
        // The front view looks along -z: x and y stay.
        const auto xs = reals_of(entities, 10), ys = reals_of(entities, 20);
        // There are five values and not four because the POLYLINE header carries a group 10 and 20
        // of its own ahead of the vertices. Index 0 is the header, so xs[2] is the second corner
        // (10, 0) and ys[3] the third corner (10, 5).
        ASSERT_EQ(xs.size(), 5u);
        EXPECT_DOUBLE_EQ(xs[2], 10);
        EXPECT_DOUBLE_EQ(ys[3], 5);
    }
}

TEST(DxfExport, EveryUnitScalesEveryCoordinate) {
    struct Case {
        DisplayUnit unit;
        double x_of_10in;
    };
    // The drawing is in inches, so the 10 inch edge should come out as 10 / 12 = 0.8333 feet or 10
    // * 25.4 = 254 millimetres.
    const Case cases[] = {{DisplayUnit::Inches, 10},      {DisplayUnit::Feet, 10.0 / 12},
                          {DisplayUnit::Millimetres, 254}, {DisplayUnit::Centimetres, 25.4},
                          {DisplayUnit::Metres, 0.254}};
    HeadView scene;
    add_rectangle(scene.drawing, 10, 10);
    for (const Case& c : cases) {
        DxfExportOptions o;
        o.unit = c.unit;
        o.align = false;
        for (const DxfDimensions dims : {DxfDimensions::Flat, DxfDimensions::Solid}) {
            const auto xs = reals_of(section_of(export_groups(scene, dims, o), "ENTITIES"), 10);
            // A flat shape is one polyline in the solid export too, so both exports give the
            // header's x and four corners. Index 2 is the corner at x = 10, and the assertion must
            // come first to keep that index in range.
            ASSERT_EQ(xs.size(), 5u);
            EXPECT_NEAR(xs[2], c.x_of_10in, 1e-6) << int(c.unit);
        }
    }
}

TEST(DxfExport, AlignedAxesPutHeightOnZ) {
    HeadView scene;
    ObjectRecord* line = object_alloc(scene.drawing, ObjectType::LineSet);
    // The payload is a plain list of points taken two at a time, so these two points make one
    // line.
    line->payload = LineSetPayload{{{1, 2, 3}, {4, 5, 6}}};
    line->name = "LINES";
    DxfExportOptions o;
    o.align = true;
    const auto e = section_of(export_groups(scene, DxfDimensions::Solid, o), "ENTITIES");
    ASSERT_EQ(count_entities(e, "LINE"), 1);
    // (x, y, z) becomes (x, -z, y - floor).
    EXPECT_EQ(reals_of(e, 10), std::vector<double>{1});
    // The depth z = 3 changes sign and lands on y, and the height y lands on z. The heights are
    // expected as 2 and 5 unchanged, so the floor in this scene lies at 0 and is not moved to the
    // line's lowest point.
    EXPECT_EQ(reals_of(e, 20), std::vector<double>{-3});
    EXPECT_EQ(reals_of(e, 30), std::vector<double>{2});
    EXPECT_EQ(reals_of(e, 31), std::vector<double>{5});
}

TEST(DxfExport, SolidsAsFacesOrAsOnePolyfaceMesh) {
    HeadView scene;
    add_box(scene.drawing, ObjectType::Solid, {0, 0, 0}, {1, 2, 3}, 0)->name = "BOX";
    DxfExportOptions o;
    // The compatibility setting decides how a solid is written. Release 10 gets a separate 3DFACE
    // for each of the box's six faces, and release 11 gets one mesh entity for the whole object.
    o.compatibility = DxfCompatibility::Release10;
    auto e = section_of(export_groups(scene, DxfDimensions::Solid, o), "ENTITIES");
    EXPECT_EQ(count_entities(e, "3DFACE"), 6);
    EXPECT_EQ(count_entities(e, "POLYLINE"), 0);

    o.compatibility = DxfCompatibility::Release11;
    e = section_of(export_groups(scene, DxfDimensions::Solid, o), "ENTITIES");
    EXPECT_EQ(count_entities(e, "3DFACE"), 0);
    EXPECT_EQ(count_entities(e, "POLYLINE"), 1);
    // In a polyface mesh both the points and the faces are written as VERTEX entities, so a box
    // gives 8 corners + 6 faces = 14.
    EXPECT_EQ(count_entities(e, "VERTEX"), 14);
    std::map<int, std::int64_t> head;  // the POLYLINE's own integer groups
    // Group 0 of the POLYLINE is at index 0, so the scan starts behind it and ends at the first
    // VERTEX. Without that stop the vertices' own groups 70 to 72 would overwrite the header's
    // values in the map.
    for (std::size_t i = 1; i < e.size() && e[i].code != 0; ++i) head[e[i].code] = e[i].integer;
    // The value 64 marks the polyline as a polyface mesh. Groups 71 and 72 then declare its points
    // and faces, and they must add up to the 14 vertices counted above.
    EXPECT_EQ(head[70], 64);
    EXPECT_EQ(head[71], 8);
    EXPECT_EQ(head[72], 6);

    // Flat: one closed four-point polyline per face.
    e = section_of(export_groups(scene, DxfDimensions::Flat, o), "ENTITIES");
    EXPECT_EQ(count_entities(e, "POLYLINE"), 6);
    EXPECT_EQ(count_entities(e, "VERTEX"), 24);
}

TEST(DxfExport, TriangleFacesRepeatTheirThirdCornerOrLeaveOutTheFourthIndex) {
    HeadView scene;
    add_cone(scene.drawing, 5);
    DxfExportOptions o;
    o.align = false;
    o.compatibility = DxfCompatibility::Release10;
    auto e = section_of(export_groups(scene, DxfDimensions::Solid, o), "ENTITIES");
    EXPECT_EQ(count_entities(e, "3DFACE"), 5);
    // A 3DFACE always has four corners: groups 12, 22 and 32 are the third, and 13, 23 and 33 the
    // fourth. For a triangle the two must be equal, and comparing whole lists checks all five
    // sides at once.
    EXPECT_EQ(reals_of(e, 12), reals_of(e, 13));
    EXPECT_EQ(reals_of(e, 32), reals_of(e, 33));

    o.compatibility = DxfCompatibility::Release11;
    e = section_of(export_groups(scene, DxfDimensions::Solid, o), "ENTITIES");
    // In a polyface mesh the corner indices of a face are in groups 71 to 74. Each triangle writes
    // a third index, so code 73 counts the faces, and code 74 must be absent because a triangle
    // has no fourth corner to name.
    int faces = 0, fourth = 0;
    for (const DxfGroup& g : e) {
        faces += g.code == 73;
        fourth += g.code == 74;
    }
    EXPECT_EQ(faces, 5);
    EXPECT_EQ(fourth, 0);

    // Flat: three vertices per triangle.
    e = section_of(export_groups(scene, DxfDimensions::Flat, o), "ENTITIES");
    EXPECT_EQ(count_entities(e, "VERTEX"), 15);
}

TEST(DxfExport, BlocksHaveUniqueNamesAndOneLayer) {
    HeadView scene;
    // The two boxes share a name on purpose, since two blocks can't have the same one: the second
    // becomes BOX_2. In the third name the space and the slash are each replaced by an underscore.
    add_box(scene.drawing, ObjectType::Solid, {0, 0, 0}, {1, 1, 1}, palette_color(1))->name = "BOX";
    add_box(scene.drawing, ObjectType::Solid, {2, 0, 0}, {3, 1, 1}, palette_color(5))->name = "BOX";
    add_rectangle(scene.drawing, 1, 1)->name = "A B/C";
    DxfExportOptions o;
    o.separation = DxfSeparation::Blocks;
    const auto groups = export_groups(scene, DxfDimensions::Solid, o);
    const auto tables = section_of(groups, "TABLES");
    EXPECT_EQ(layer_names(tables), std::vector<std::string>{"FG"});
    EXPECT_EQ(layer_count_field(tables), 1);
    const auto blocks = section_of(groups, "BLOCKS");
    std::vector<std::string> names;
    // Looks for the name only between a BLOCK and the next code 0. The entities inside the block
    // may carry a group 2 of their own, and those must not be collected as block names.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].code == 0 && blocks[i].text == "BLOCK")
            for (std::size_t j = i + 1; j < blocks.size() && blocks[j].code != 0; ++j)
                if (blocks[j].code == 2) names.push_back(blocks[j].text);
    EXPECT_EQ(names, (std::vector<std::string>{"BOX", "BOX_2", "A_B_C"}));
    for (const DxfGroup& g : blocks) {
        if (g.code == 8) {
            EXPECT_EQ(g.text, "FG");
        }
    }
    const auto e = section_of(groups, "ENTITIES");
    EXPECT_EQ(count_entities(e, "INSERT"), 3);
    std::vector<std::int64_t> colours;
    // The colour is checked on the INSERT entities, whose order follows the order in which the
    // objects were added. The rectangle was given no colour, and it comes out as 7.
    for (const DxfGroup& g : e)
        if (g.code == 62) colours.push_back(g.integer);
    // Dark blue is blue (5), dark magenta magenta (6), black the drawing colour (7).
    EXPECT_EQ(colours, (std::vector<std::int64_t>{5, 6, 7}));
}

TEST(DxfColours, HuesKeepTheirNumbersBothWays) {
    struct Case {
        Rgb colour;
        int number;
    };
    // These colours survive a round trip: the number found for the colour leads back to exactly
    // the same colour. The cases after the loop hold in one direction only.
    const Case cases[] = {{rgb_pack(252, 0, 0), 1},     {rgb_pack(252, 252, 0), 2}, {rgb_pack(0, 252, 0), 3},
                          {rgb_pack(0, 252, 252), 4},   {rgb_pack(0, 0, 252), 5},   {rgb_pack(252, 0, 252), 6},
                          {rgb_pack(84, 84, 84), 8},    {rgb_pack(168, 168, 168), 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(cad_colour_number(c.colour), c.number);
        EXPECT_EQ(cad_colour_rgb(c.number), c.colour) << c.number;
    }
    // Several shades share one number, so this direction loses detail: dark red becomes 1, and 1
    // reads back as the bright red (252, 0, 0).
    EXPECT_EQ(cad_colour_number(rgb_pack(168, 0, 0)), 1) << "dark red is red";
    EXPECT_EQ(cad_colour_number(kRgbBlack), 7);
    // A colour that is almost black is treated as black and gets the drawing colour, not a grey.
    EXPECT_EQ(cad_colour_number(rgb_pack(1, 2, 3)), 7);
    EXPECT_EQ(cad_colour_rgb(7), kRgbBlack) << "the drawing colour is black on white paper";
    // A number without a colour of its own, such as 200, falls back to black.
    EXPECT_EQ(cad_colour_rgb(200), kRgbBlack);
}

TEST(DxfExport, LayersAreWrittenOnceWithTheirTrueCount) {
    HeadView scene;
    for (int i = 0; i < 3; ++i) add_box(scene.drawing, ObjectType::Solid, {0, 0, 0}, {1, 1, 1}, 0)->name = "BOX";
    add_cone(scene.drawing, 4);
    ObjectRecord* hidden = add_rectangle(scene.drawing, 1, 1);
    // A hidden object is not exported, and its layer must not be listed or counted either. The
    // drawing holds five objects with three names, yet only BOX and CONE remain.
    hidden->flags |= kFlagHidden;
    const auto tables = section_of(export_groups(scene, DxfDimensions::Solid, {}), "TABLES");
    EXPECT_EQ(layer_names(tables), (std::vector<std::string>{"BOX", "CONE"}));
    // The count is written ahead of the entries, so the exporter has to know the distinct names
    // before it writes the first one.
    EXPECT_EQ(layer_count_field(tables), 2);
}

TEST(DxfExport, EmptyDrawingGivesEmptySections) {
    HeadView scene;
    const auto groups = export_groups(scene, DxfDimensions::Solid, {});
    // The layer table is still there with a count of 0; a table left out would give -1 here.
    EXPECT_EQ(layer_count_field(section_of(groups, "TABLES")), 0);
    EXPECT_TRUE(section_of(groups, "ENTITIES").empty());
    // Calling back() on an empty vector is undefined, so an export that gave nothing has to end
    // the test here.
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back().text, "EOF");
}

TEST(DxfExport, SkeletonAndHumanoidFiguresAreLeftOut) {
    HeadView scene;
    ObjectRecord* human = add_block_figure(scene.drawing, 0, 1);
    ObjectRecord* skeleton = add_block_figure(scene.drawing, 30, 2);
    // The body kind decides what is exported: the figure of kind 0 is written, and the one of kind
    // 6 is left out and makes the check below report the drawing.
    std::get<FigurePayload>(human->payload).body_kind = 0;
    std::get<FigurePayload>(skeleton->payload).body_kind = 6;
    EXPECT_TRUE(drawing_has_unexportable_figures(scene.drawing));
    const auto e = section_of(export_groups(scene, DxfDimensions::Solid, {}), "ENTITIES");
    // One figure has 46 pieces and each gives one polyface mesh, so two exported figures would
    // give 92.
    EXPECT_EQ(count_entities(e, "POLYLINE"), 46);
    for (const DxfGroup& g : e) {
        if (g.code == 8) {
            // The layer of a piece ends in its figure's number, so the last two characters tell
            // whose piece it is. A name shorter than two characters would make substr throw.
            EXPECT_EQ(g.text.substr(g.text.size() - 2), "_1") << "a piece of figure 2: " << g.text;
        }
    }
}

// A dimension is written as the lines it is drawn with: its label's
// strokes, then its extension lines, dimension line and arrows.
TEST(DxfExport, DimensionsAreWrittenAsTheirLines) {
    HeadView scene;
    const auto payload =
        dimension_payload_make({DimensionKind::Horizontal, {0, 0, 0}, {40, 0, 0}, {}, {20, 10, 0}, "40", 4});
    ASSERT_TRUE(payload);
    ObjectRecord* r = object_alloc(scene.drawing, ObjectType::Dimension);
    r->payload = *payload;
    r->name = "DIMENSN";
    object_compute_box(*r);
    // The number of strokes is measured with the font the dimension uses, so the expected count
    // follows the font and is not fixed here.
    const int label = text_measure("40", *font_load(kDimensionFont)).segments;
    for (DxfDimensions dims : {DxfDimensions::Solid, DxfDimensions::Flat}) {
        const auto e = section_of(export_groups(scene, dims, {}), "ENTITIES");
        EXPECT_EQ(count_entities(e, "LINE"), label + kDimensionLinearSegments);
        // The extension line at A runs up from the measured point.
        const auto x = reals_of(e, 10), y = reals_of(e, 20);
        ASSERT_GT(x.size(), std::size_t(label));
        // The label's strokes come first and each LINE gives one start point, so index label is
        // the first line after them: the extension line at A, which starts at the measured point
        // (0, 0).
        EXPECT_NEAR(x[std::size_t(label)], 0, 1e-6);
        EXPECT_NEAR(y[std::size_t(label)], 0, 1e-6);
    }
}

TEST(DxfExport, HiddenLineModeWritesTheVisibleEdges) {
    HeadView scene(kViewFront, kRenderHidden);
    add_box(scene.drawing, ObjectType::Solid, {0, 0, 0}, {1, 1, 1}, 0)->name = "BOX";
    // The edges are set by hand as a colour and two end points in inches, so the test does not
    // depend on the hidden-line computation. The box is there to show that its own six faces are
    // not written in this mode.
    scene.head->visible_edges = {{rgb_pack(255, 0, 0), 0, 0, 2, 0}, {rgb_pack(0, 0, 0), 2, 0, 2, 3}};
    DxfExportOptions o;
    o.unit = DisplayUnit::Millimetres;
    auto e = section_of(export_groups(scene, DxfDimensions::Flat, o), "ENTITIES");
    EXPECT_EQ(count_entities(e, "LINE"), 2);
    EXPECT_EQ(count_entities(e, "POLYLINE"), 0);
    const auto x1 = reals_of(e, 11), y1 = reals_of(e, 21);
    ASSERT_EQ(x1.size(), 2u);
    ASSERT_EQ(y1.size(), 2u);
    // Groups 11 and 21 hold the end of each line. The second edge ends at (2, 3) inches, which is
    // 50.8 and 76.2 millimetres.
    EXPECT_NEAR(x1[1], 2 * 25.4, 1e-5);
    EXPECT_NEAR(y1[0], 0, 1e-9);
    EXPECT_NEAR(y1[1], 3 * 25.4, 1e-5);
    e = section_of(export_groups(scene, DxfDimensions::Solid, o), "ENTITIES");
    // The solid export writes each edge as a 3DFACE, not a LINE. The edges set above carry no
    // object name, so everything goes on layer 0.
    EXPECT_EQ(count_entities(e, "3DFACE"), 2);
    for (const DxfGroup& g : e) {
        if (g.code == 8) {
            EXPECT_EQ(g.text, "0");
        }
    }
}

TEST(DxfExport, BinaryHoldsTheSameGroupsAsAscii) {
    HeadView scene;
    add_box(scene.drawing, ObjectType::Solid, {0.5f, 0, 0}, {1, 2, 3}, 0)->name = "BOX";
    add_cone(scene.drawing, 7);
    add_rectangle(scene.drawing, 3, 4);
    for (const DxfSeparation sep : {DxfSeparation::Layers, DxfSeparation::Blocks, DxfSeparation::None}) {
        DxfExportOptions a;
        a.separation = sep;
        // Copied before the encoding changes, so the two exports differ in nothing else.
        DxfExportOptions b = a;
        b.encoding = DxfEncoding::Binary;
        const auto ga = export_groups(scene, DxfDimensions::Solid, a);
        const auto gb = export_groups(scene, DxfDimensions::Solid, b);
        // The loop below indexes both lists with one counter, so unequal lengths must stop the
        // test first.
        ASSERT_EQ(ga.size(), gb.size());
        for (std::size_t i = 0; i < ga.size(); ++i) {
            EXPECT_EQ(ga[i].code, gb[i].code) << i;
            EXPECT_EQ(ga[i].text, gb[i].text) << i;
            EXPECT_EQ(ga[i].integer, gb[i].integer) << i;
            // The text form has six decimals, so a value such as a cone coordinate can be off by
            // up to 0.0000005 after rounding. Binary is not rounded that way, hence the tolerance.
            EXPECT_NEAR(ga[i].real, gb[i].real, 1e-6) << i;
        }
    }
}

TEST(DxfExport, NumbersUseAPointWhateverTheLocale) {
    const char* comma = nullptr;
    // Locale names differ between systems and setlocale gives null for one that is not installed,
    // so the first that works is used and stays in force during the export.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) {
            comma = name;
            break;
        }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    HeadView scene;
    add_rectangle(scene.drawing, 2.5f, 1);
    ExchangeResult result;
    const auto bytes = dxf_export_bytes(scene.drawing, *scene.head, DxfDimensions::Flat, {}, {}, result);
    // The locale belongs to the whole process. It is set back before the first assertion, because
    // a failed ASSERT leaves the function at once and later tests would run with the comma.
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(bytes);
    const std::string text(bytes->begin(), bytes->end());
    // The line breaks on both sides make this match a whole value line and not part of a longer
    // number.
    EXPECT_NE(text.find("\n2.500000\n"), std::string::npos);
    EXPECT_EQ(text.find("2,5"), std::string::npos);
}

TEST(DxfExport, CancelOrFailureLeavesTheOldFile) {
    HeadView scene;
    for (int i = 0; i < 4; ++i) add_rectangle(scene.drawing, 1, 1);
    const auto dir = temp_dir("cancel");
    const auto path = dir / "old.dxf";
    write_bytes(path, std::vector<std::uint8_t>{'o', 'l', 'd'});
    int asked = 0;
    ExchangeProgress progress;
    // Answers no three times and yes from the fourth question on, so the export is stopped after
    // it has started. It has to ask at least four times for this test to see a cancel.
    progress.cancelled = [&asked] { return ++asked > 3; };
    const ExchangeResult r = dxf_export(path, scene.drawing, *scene.head, DxfDimensions::Solid, {}, progress);
    EXPECT_EQ(r.status, ExchangeStatus::Cancelled);
    // Still the three bytes of "old": a cancelled export must leave the target as it was.
    EXPECT_EQ(std::filesystem::file_size(path), 3u);

    const ExchangeResult bad =
        dxf_export(dir / "no" / "such" / "dir.dxf", scene.drawing, *scene.head, DxfDimensions::Solid, {}, {});
    // The folders in this path do not exist, so the file can't be created. The failure comes back
    // as a status, with a message that names the file.
    EXPECT_EQ(bad.status, ExchangeStatus::Failed);
    EXPECT_NE(bad.message.find("dir.dxf"), std::string::npos) << bad.message;
    std::filesystem::remove_all(dir);
}

// --- ezdxf ------------------------------------------------------------------

// Reads the file with ezdxf, audits it and prints
// "errors=N fixes=M" and the count of each entity type in model space.
constexpr const char* kAuditScript = R"(
import sys, collections, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
counts = collections.Counter(e.dxftype() for e in doc.modelspace())
blocks = sum(1 for b in doc.blocks if not b.name.startswith('*'))
print('errors=%d' % len(a.errors))
for e in a.errors: print(e.message)
print('blocks=%d' % blocks)
for k in sorted(counts): print('%s=%d' % (k, counts[k]))
)";

TEST(DxfExportEzdxf, AuditsWithoutErrorsInEveryEncodingAndSeparation) {
    if (!ezdxf_present()) GTEST_SKIP() << "ezdxf for /usr/bin/python3 is not installed";
    HeadView scene;
    add_box(scene.drawing, ObjectType::Solid, {0, 0, 0}, {1, 2, 3}, rgb_pack(255, 0, 0))->name = "BOX";
    add_box(scene.drawing, ObjectType::Solid, {4, 0, 0}, {5, 2, 3}, 0)->name = "BOX";
    add_cone(scene.drawing, 6);
    add_rectangle(scene.drawing, 3, 4);
    ObjectRecord* line = object_alloc(scene.drawing, ObjectType::LineSet);
    line->payload = LineSetPayload{{{1, 2, 3}, {4, 5, 6}, {0, 0, 0}, {1, 1, 1}}};
    line->name = "LINES";
    const auto dir = temp_dir("ezdxf");
    const auto script = dir / "audit.py";
    // The script is a pointer, so its length comes from strlen; sizeof would give the size of the
    // pointer. The closing zero is not written to the file.
    write_bytes(script, std::span(reinterpret_cast<const std::uint8_t*>(kAuditScript), std::strlen(kAuditScript)));
    struct Case {
        DxfDimensions dims;
        DxfEncoding encoding;
        DxfSeparation separation;
        DxfCompatibility compatibility;
        // The text the script prints after its errors line, compared exactly. Types are sorted by
        // name, so 3DFACE comes before LINE, and a type that does not occur has no line at all.
        std::string expected;
    };
    // The scene has two boxes, a cone of 6 sides, a rectangle and two lines. As meshes that is 3 +
    // 1 = 4 polylines. As separate faces it is 6 + 6 + 6 = 18, plus the rectangle, which makes 19
    // polylines in the flat export. As blocks, the five objects give five blocks and five inserts.
    const Case cases[] = {
        {DxfDimensions::Solid, DxfEncoding::Ascii, DxfSeparation::Layers, DxfCompatibility::Release11,
         "blocks=0\nLINE=2\nPOLYLINE=4\n"},
        {DxfDimensions::Solid, DxfEncoding::Binary, DxfSeparation::Layers, DxfCompatibility::Release11,
         "blocks=0\nLINE=2\nPOLYLINE=4\n"},
        {DxfDimensions::Solid, DxfEncoding::Ascii, DxfSeparation::Layers, DxfCompatibility::Release10,
         "blocks=0\n3DFACE=18\nLINE=2\nPOLYLINE=1\n"},
        {DxfDimensions::Solid, DxfEncoding::Binary, DxfSeparation::Blocks, DxfCompatibility::Release11,
         "blocks=5\nINSERT=5\n"},
        {DxfDimensions::Solid, DxfEncoding::Ascii, DxfSeparation::None, DxfCompatibility::Release11,
         "blocks=0\nLINE=2\nPOLYLINE=4\n"},
        {DxfDimensions::Flat, DxfEncoding::Ascii, DxfSeparation::Layers, DxfCompatibility::Release11,
         "blocks=0\nLINE=2\nPOLYLINE=19\n"},
        {DxfDimensions::Flat, DxfEncoding::Binary, DxfSeparation::Layers, DxfCompatibility::Release11,
         "blocks=0\nLINE=2\nPOLYLINE=19\n"},
    };
    for (const Case& c : cases) {
        DxfExportOptions o;
        o.encoding = c.encoding;
        o.separation = c.separation;
        o.compatibility = c.compatibility;
        const auto path = dir / "out.dxf";
        ASSERT_EQ(dxf_export(path, scene.drawing, *scene.head, c.dims, o, {}).status, ExchangeStatus::Done);
        int status = 0;
        // Error output is merged into the captured text, so a Python traceback shows up in the
        // trace of a failed case. It also means that a mere warning breaks the exact comparison.
        const std::string out =
            run_capture(std::string(kSystemPython) + " " + script.string() + " " + path.string() + " 2>&1", status);
        SCOPED_TRACE(out);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out, "errors=0\n" + c.expected)
            << "dims " << int(c.dims) << " encoding " << int(c.encoding) << " separation " << int(c.separation);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fg
