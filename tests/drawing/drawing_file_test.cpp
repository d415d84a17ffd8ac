#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/byte_writer.h"
#include "drawing/drawing_file.h"
#include "drawing/names.h"
#include "drawing/object_codec.h"

namespace fg {
namespace {

ObjectRecord* add_figure(Drawing& d, std::uint32_t number) {
    ObjectRecord* fig = object_alloc(d, ObjectType::Figure);
    figure_set_number(*fig, number);
    fig->name = "FIGURANTO";
    name_append_number(fig->name, number);
    fig->flags |= kFlagHidden;
    for (int i = 0; i < kPieceCount; ++i) {
        ObjectRecord* s = object_alloc(d, ObjectType::Segment);
        s->name = i == 0 ? "CHEST" : "PIECE";
        name_append_number(s->name, number);
        std::get<MeshPayload>(s->payload).vertices = {{float(i), 1, 2}};
    }
    return fig;
}

ObjectRecord* add_flat(Drawing& d, const char* name, std::uint8_t group = 0) {
    ObjectRecord* r = object_alloc(d, ObjectType::FlatShape);
    r->name = name;
    r->group = group;
    std::get<FlatShapePayload>(r->payload).vertices = {{0, 0, 0}, {1, 2, 3}};
    return r;
}

std::vector<std::uint8_t> bytes_of(const ObjectRecord& r) {
    ByteWriter w;
    object_encode(r, w);
    return w.take();
}

DrawingFileContents decode_ok(const std::vector<std::uint8_t>& bytes) {
    DrawingFileContents c;
    std::string error;
    EXPECT_TRUE(drawing_file_decode(bytes, c, error)) << error;
    return c;
}

TEST(DrawingFile, WrittenAndReadBackGivesTheSameRecordsAndViews) {
    Drawing d;
    ObjectRecord* flat = add_flat(d, "LINE");
    flat->flags |= kFlagSelected | (1 << kFloorLockShift);
    ObjectRecord* solid = object_alloc(d, ObjectType::Solid);
    solid->name = "BOX";
    add_figure(d, 1);
    StoredView front{{1, 2, 3}, 50, static_cast<std::uint8_t>((1 << 4) | (2 << 1)), {}};
    StoredView user{{0, 0, 0}, 80, static_cast<std::uint8_t>(7 << 4), {30, 45, 5}};
    const auto bytes = drawing_file_encode(d, {front, user}, DrawingWriteMode::Save);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "ZERuv Version 7 (32 bit)");
    EXPECT_EQ(bytes.size(), 60 + 2 + 2 * 157 + std::size_t(object_size(*flat) + object_size(*solid)) +
                                std::size_t(152 + 1765) + 46 * std::size_t(152 + 8 + 12));

    DrawingFileContents c = decode_ok(bytes);
    ASSERT_EQ(c.views.size(), 2u);
    EXPECT_EQ(stored_view_type(c.views[0]), 1);
    EXPECT_EQ(stored_view_render_mode(c.views[0]), 2);
    EXPECT_EQ(c.views[0].extent, 50.0f);
    EXPECT_EQ(c.views[1].user_angles.y, 45.0f);
    ASSERT_EQ(c.records.size(), 2u + 47u);

    Drawing opened;
    drawing_append_records(opened, c, DrawingMerge::Open, 0);
    const ObjectRecord* a = d.first;
    const ObjectRecord* b = opened.first;
    for (; a && b; a = a->next, b = b->next) {
        ObjectRecord expected = *a;
        expected.flags &= static_cast<std::uint8_t>(~(kFlagSelected | kFlagPickMark | kFlagFloorLock));
        EXPECT_EQ(bytes_of(*b), bytes_of(expected)) << a->name;
    }
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(opened.current_figure, figure_by_number(opened, 1));
    EXPECT_FALSE(opened.modified);
}

TEST(DrawingFile, ASelectionCarriesWholeFiguresOnce) {
    Drawing d;
    add_flat(d, "LINE");
    ObjectRecord* fig = add_figure(d, 4);
    // Two selected segments of the same figure.
    fig->next->flags |= kFlagSelected;
    fig->next->next->next->flags |= kFlagSelected;
    add_flat(d, "CURVE")->flags |= kFlagSelected;
    const DrawingFileContents c = decode_ok(drawing_file_encode(d, {}, DrawingWriteMode::Selection));
    ASSERT_EQ(c.records.size(), 48u);
    EXPECT_EQ(c.records[0]->type, ObjectType::Figure);
    EXPECT_EQ(c.records[47]->name, "CURVE");
}

TEST(DrawingFile, MergingRenumbersFiguresAndRegroups) {
    Drawing file;
    add_figure(file, 1);
    add_figure(file, 2);
    add_flat(file, "BOX7", 1);
    add_flat(file, "BOX8", 1);
    const auto bytes = drawing_file_encode(file, {}, DrawingWriteMode::Save);

    Drawing d;
    add_figure(d, 1);
    DrawingFileContents c = decode_ok(bytes);
    drawing_append_records(d, c, DrawingMerge::Merge, 1);
    ASSERT_NE(figure_by_number(d, 2), nullptr);
    ASSERT_NE(figure_by_number(d, 3), nullptr);
    EXPECT_EQ(figure_by_number(d, 2)->name, "FIGURANTO2");
    EXPECT_EQ(figure_by_number(d, 3)->next->name, "CHEST3");
    EXPECT_EQ(d.last->name, "BOX");  // stems only
    EXPECT_EQ(d.last->group, 1);
    EXPECT_EQ(object_floor_lock_bits(*d.last), 1);
    EXPECT_TRUE(d.modified);

    DrawingFileContents again = decode_ok(bytes);
    drawing_append_records(d, again, DrawingMerge::Merge, 0);
    EXPECT_EQ(d.last->group, 2) << "the second merge makes a group of its own";
    EXPECT_EQ(count_of_type(d, ObjectType::Figure), 5u);
}

// "FIGURANTO" with three digits does not fit the name field: from figure 100
// on the name stays bare and the file must still read back.
TEST(DrawingFile, FiguresFrom100OnKeepABareNameAndStillReadBack) {
    struct Case {
        std::uint32_t in_drawing;  // the largest figure number already there
        std::uint32_t merged_as;
        const char* name;
    };
    const Case cases[] = {{98, 99, "FIGURANTO99"}, {99, 100, "FIGURANTO"}, {4321, 4322, "FIGURANTO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.merged_as);
        Drawing file;
        add_figure(file, 1);
        Drawing d;
        add_figure(d, c.in_drawing);
        DrawingFileContents merged = decode_ok(drawing_file_encode(file, {}, DrawingWriteMode::Save));
        drawing_append_records(d, merged, DrawingMerge::Merge, 0);
        const ObjectRecord* figure = figure_by_number(d, c.merged_as);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->name, c.name);
        EXPECT_EQ(figure->next->name, "CHEST" + std::to_string(c.merged_as));

        const DrawingFileContents again = decode_ok(drawing_file_encode(d, {}, DrawingWriteMode::Save));
        EXPECT_EQ(again.records.size(), 2u * 47u);
    }
    // A bare name on a number that would fit is damage all the same.
    Drawing d;
    add_figure(d, 12)->name = "FIGURANTO";
    DrawingFileContents c;
    std::string error;
    EXPECT_FALSE(drawing_file_decode(drawing_file_encode(d, {}, DrawingWriteMode::Save), c, error));
    EXPECT_NE(error.find("record 1: the figure's number is damaged"), std::string::npos) << error;
}

TEST(DrawingFile, AMergePastFigure9999IsRefusedWhole) {
    Drawing file;
    add_figure(file, 1);
    Drawing d;
    add_figure(d, 9999);
    DrawingFileContents c = decode_ok(drawing_file_encode(file, {}, DrawingWriteMode::Save));
    EXPECT_EQ(drawing_append_records(d, c, DrawingMerge::Merge, 0), nullptr);
    EXPECT_EQ(count_of_type(d, ObjectType::Any), 47u);
    EXPECT_EQ(c.records.size(), 47u);
}

std::vector<std::uint8_t> good_file() {
    Drawing d;
    add_flat(d, "LINE");
    add_figure(d, 3);
    return drawing_file_encode(d, {StoredView{{}, 10, 1 << 4, {}}}, DrawingWriteMode::Save);
}

void put_u32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(DrawingFile, DamagedFilesAreRefusedWholeNamingTheRecord) {
    constexpr std::size_t views_end = 60 + 2 + 157;
    constexpr std::size_t first_figure = views_end + 152 + 6 + 24;
    struct Case {
        const char* what;
        void (*damage)(std::vector<std::uint8_t>&);
        const char* error_part;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "not a FigurantoPRO drawing"},
        {"another format", [](auto& b) { b[0] = 'X'; }, "not a FigurantoPRO drawing"},
        {"negative view count", [](auto& b) { b[60] = 0xFF, b[61] = 0xFF; }, "view list"},
        {"view count beyond the file", [](auto& b) { b[60] = 0x00, b[61] = 0x40; }, "view list"},
        {"view type 10", [](auto& b) { b[62 + 112] = 10 << 4; }, "view 1"},
        {"render mode 5", [](auto& b) { b[62 + 112] = 5 << 1; }, "view 1"},
        {"last record cut short", [](auto& b) { b.resize(b.size() - 3); }, "record 48"},
        {"figure number against its name", [](auto& b) { put_u32(b, first_figure + 8, 4); }, "record 2"},
        {"figure missing a segment", [](auto& b) { b.resize(b.size() - (152 + 8 + 12)); }, "record 2"},
        {"segment outside its figure", [](auto& b) { b[first_figure + 4] = 6; }, "record 2"},
        {"record of unknown type", [](auto& b) { b[views_end + 4] = 9; }, "record 1"},
        {"view extent zero", [](auto& b) { put_u32(b, 62 + 40, 0); }, "view 1"},
        {"view extent denormal", [](auto& b) { put_u32(b, 62 + 40, 1); }, "view 1"},
        {"view centre near the float limit", [](auto& b) { put_u32(b, 62 + 28, std::bit_cast<std::uint32_t>(3e38f)); },
         "view 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = good_file();
        c.damage(bytes);
        DrawingFileContents out;
        std::string error;
        EXPECT_FALSE(drawing_file_decode(bytes, out, error));
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        EXPECT_TRUE(out.records.empty());
        EXPECT_TRUE(out.views.empty());
    }
}

// Older files: 16-bit sizes and counts.
struct OldFile {
    ByteWriter w;
    explicit OldFile(float version, int views) {
        w.fixed_string("Figuranto Pro Window", 56);
        w.f32(version);
        w.i16(static_cast<std::int16_t>(views));
    }
    void view(bool with_angles, std::uint8_t flags, Vec3 angles) {
        w.zeros(14);
        w.f32(1), w.f32(2), w.f32(3);  // centre
        w.f32(60);                     // extent
        w.zeros(68);
        w.u8(flags);
        w.zeros(8);
        if (with_angles) {
            w.f32(angles.x), w.f32(angles.y), w.f32(angles.z);
            w.zeros(12);
        }
        w.zeros(4);
    }
    void header(std::uint16_t size, std::uint8_t type, const char* name) {
        w.u16(size);
        w.u8(type);
        w.zeros(3 + 4 + 60);
        w.fixed_string(name, 12);
        for (int i = 0; i < 16; ++i) w.f32(i % 5 == 0 ? 1.0f : 0.0f);
        w.zeros(4);
    }
};

TEST(DrawingFile, OlderLayoutsAreConverted) {
    for (float version : {3.0f, 2.0f}) {
        SCOPED_TRACE(version);
        const bool angles = version > 2.0f;
        OldFile f(version, 1);
        f.view(angles, 7 << 4, {10, 20, 0});
        f.header(150 + 4 + 24, 0, "LINE");  // flat: count, closed, reserved, two points
        f.w.u16(2), f.w.u8(1), f.w.u8(0);
        for (int i = 0; i < 6; ++i) f.w.f32(float(i));
        // Mesh with 3 vertices, 1 face and 4 trailing bytes the old writer left.
        f.header(static_cast<std::uint16_t>(154 + 36 + 8 + 4), 1, "WEDGE");
        f.w.u16(3), f.w.u16(1);
        for (int i = 0; i < 9; ++i) f.w.f32(float(i));
        f.w.u16(0), f.w.u16(1), f.w.u16(2), f.w.u16(2);
        f.w.zeros(4);
        const DrawingFileContents c = decode_ok(f.w.bytes());
        ASSERT_EQ(c.views.size(), 1u);
        EXPECT_EQ(c.views[0].extent, 60.0f);
        EXPECT_EQ(c.views[0].user_angles.y, angles ? 20.0f : 0.0f);
        ASSERT_EQ(c.records.size(), 2u);
        const auto& flat = std::get<FlatShapePayload>(c.records[0]->payload);
        EXPECT_EQ(flat.closed, 1);
        ASSERT_EQ(flat.vertices.size(), 2u);
        EXPECT_EQ(flat.vertices[1].z, 5.0f);
        const auto& mesh = std::get<MeshPayload>(c.records[1]->payload);
        ASSERT_EQ(mesh.faces.size(), 1u);
        EXPECT_EQ(mesh.faces[0].v[3], 2);
        EXPECT_EQ(object_size(*c.records[1]), 160 + 36 + 16);
        EXPECT_EQ(c.records[1]->name, "WEDGE");
    }
}

TEST(DrawingFile, AnOldMeshLargerThanItsRecordIsRefused) {
    OldFile f(3.0f, 0);
    f.header(160, 1, "BOX");
    f.w.u16(3), f.w.u16(1);
    f.w.zeros(36 + 8);
    DrawingFileContents c;
    std::string error;
    EXPECT_FALSE(drawing_file_decode(f.w.bytes(), c, error));
    EXPECT_NE(error.find("record 1"), std::string::npos);
}

// Numbers past the sane bound are refused on reading (posing a matrix that
// holds 1e30 gave NaN), and a drawing holding one is never written.
TEST(DrawingFile, NumbersPastTheSaneBoundAreRefusedAndNeverWritten) {
    const auto dir = std::filesystem::temp_directory_path() / ("fg_drawing_bound_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const float huge = 1e30f;
    struct Case {
        const char* what;
        void (*set)(Drawing&, float);
    };
    const Case cases[] = {
        {"a segment matrix", [](Drawing& d, float v) { d.first->next->next->matrix.m[3][0] = v; }},
        {"a flat shape point",
         [](Drawing& d, float v) { std::get<FlatShapePayload>(d.last->payload).vertices[1].y = v; }},
        {"a record box", [](Drawing& d, float v) { d.last->box_x.z = v; }},
        {"a figure's percentile",
         [](Drawing& d, float v) { std::get<FigurePayload>(d.first->payload).percentile = v; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const float value : {kStoredNumberLimit, -kStoredNumberLimit, huge, -huge, 2 * kStoredNumberLimit}) {
            Drawing d;
            add_figure(d, 1);
            add_flat(d, "LINE");
            c.set(d, value);
            const auto bytes = drawing_file_encode(d, {}, DrawingWriteMode::Save);
            const bool sane = std::abs(value) <= kStoredNumberLimit;
            DrawingFileContents out;
            std::string error;
            EXPECT_EQ(drawing_file_decode(bytes, out, error), sane) << value << " " << error;
            const auto file = dir / "bound.fgw";
            std::filesystem::remove(file);
            EXPECT_EQ(drawing_file_write(file, bytes, error), sane) << value;
            EXPECT_EQ(std::filesystem::exists(file), sane) << value;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(DrawingFile, SavingOverAFileKeepsTheOldOneAsBak) {
    const auto dir = std::filesystem::temp_directory_path() / ("fg_drawing_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> first = good_file();
    Drawing d;
    add_flat(d, "LINE");
    const std::vector<std::uint8_t> second = drawing_file_encode(d, {}, DrawingWriteMode::Save);
    std::string error;
    ASSERT_TRUE(drawing_file_write(dir / "plan.fgw", first, error)) << error;
    ASSERT_TRUE(drawing_file_write(dir / "plan.fgw", second, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(dir / "plan.fgw"), second.size());
    EXPECT_EQ(std::filesystem::file_size(dir / "plan.BAK"), first.size());
    EXPECT_FALSE(drawing_file_write(dir / ".fgw", first, error));
    EXPECT_FALSE(std::filesystem::exists(dir / ".fgw"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fg
