// Load sets: their stored form read back, the damaged forms the reader
// refuses, a set travelling with its figure through a selection and a
// merge that renumbers it, and the set going when its last load goes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/byte_writer.h"
#include "drawing/drawing_file.h"
#include "drawing/load_set.h"
#include "drawing/names.h"
#include "drawing/object_codec.h"

namespace fg {
namespace {

ObjectRecord* add_figure(Drawing& d, std::uint32_t number) {
    ObjectRecord* fig = object_alloc(d, ObjectType::Figure);
    figure_set_number(*fig, number);
    fig->name = "FIGURANTO";
    name_append_number(fig->name, number);
    for (int i = 0; i < kPieceCount; ++i) {
        ObjectRecord* s = object_alloc(d, ObjectType::Segment);
        s->name = "PIECE";
        name_append_number(s->name, number);
        std::get<MeshPayload>(s->payload).vertices = {{float(i), 1, 2}};
    }
    return fig;
}

LoadEntry entry(std::uint8_t piece, LoadKind kind = LoadKind::User) {
    return {piece, kind, {1.5f, -2, 3}, {0, -22.046f, 1}, {0.5f, 0, -4}};
}

bool same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(const LoadEntry& a, const LoadEntry& b) {
    return a.piece == b.piece && a.kind == b.kind && same(a.location, b.location) && same(a.force, b.force) &&
           same(a.torque, b.torque);
}

DrawingFileContents decode_ok(const std::vector<std::uint8_t>& bytes) {
    DrawingFileContents c;
    std::string error;
    EXPECT_TRUE(drawing_file_decode(bytes, c, error)) << error;
    return c;
}

TEST(LoadSet, StoredAsCountAndThirtyEightByteEntriesAndReadBack) {
    Drawing d;
    add_figure(d, 1);
    ASSERT_NE(load_append(d, 1, entry(12)), nullptr);
    ASSERT_NE(load_append(d, 1, entry(14, LoadKind::FootReaction)), nullptr);
    ObjectRecord* set = load_set_of(d, 1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(object_size(*set), 152 + 4 + 2 * 38);

    DrawingFileContents c = decode_ok(drawing_file_encode(d, {}, DrawingWriteMode::Save));
    Drawing opened;
    drawing_append_records(opened, c, DrawingMerge::Open, 0);
    const LoadSetPayload* loads = figure_loads(opened, 1);
    ASSERT_NE(loads, nullptr);
    ASSERT_EQ(loads->entries.size(), 2u);
    EXPECT_TRUE(same(loads->entries[0], entry(12)));
    EXPECT_TRUE(same(loads->entries[1], entry(14, LoadKind::FootReaction)));
}

TEST(LoadSet, DamagedSetsAreRefusedWhole) {
    struct Case {
        const char* what;
        void (*damage)(Drawing&);
        const char* error_part;
    };
    const Case cases[] = {
        {"no entries", [](Drawing& d) { load_set_payload(*load_set_of(d, 1)).entries.clear(); }, "holds no load"},
        {"piece 16", [](Drawing& d) { load_set_payload(*load_set_of(d, 1)).entries[0].piece = 16; }, "body piece"},
        {"kind 2", [](Drawing& d) { load_set_payload(*load_set_of(d, 1)).entries[0].kind = LoadKind(2); },
         "unknown kind"},
        {"force not a number",
         [](Drawing& d) {
             load_set_payload(*load_set_of(d, 1)).entries[0].force.y = std::numeric_limits<float>::quiet_NaN();
         },
         "not a number"},
        {"location too large", [](Drawing& d) { load_set_payload(*load_set_of(d, 1)).entries[0].location.x = 2e6f; },
         "not a number"},
        {"a figure that is not there", [](Drawing& d) { load_set_of(d, 1)->color = 7; }, "belongs to no figure"},
        {"two sets for one figure",
         [](Drawing& d) {
             ObjectRecord* second = object_alloc(d, ObjectType::LoadSet);
             second->color = 1;
             load_set_payload(*second).entries.push_back(entry(3));
         },
         "second load set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        add_figure(d, 1);
        load_append(d, 1, entry(12));
        c.damage(d);
        const auto bytes = drawing_file_encode(d, {}, DrawingWriteMode::Save);
        DrawingFileContents out;
        std::string error;
        EXPECT_FALSE(drawing_file_decode(bytes, out, error));
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        EXPECT_NE(error.find("record 4"), std::string::npos) << error;  // 48 or the second set, 49
        EXPECT_TRUE(out.records.empty());
    }
}

TEST(LoadSet, ACountAgainstItsSizeIsRefused) {
    Drawing d;
    add_figure(d, 1);
    load_append(d, 1, entry(12));
    auto bytes = drawing_file_encode(d, {}, DrawingWriteMode::Save);
    // The count sits right after the set's 152-byte header, at the end.
    const std::size_t count_at = bytes.size() - 38 - 4;
    bytes[count_at] = 2;
    DrawingFileContents out;
    std::string error;
    EXPECT_FALSE(drawing_file_decode(bytes, out, error));
    EXPECT_NE(error.find("does not match its count"), std::string::npos) << error;
}

TEST(LoadSet, ASelectedFigureTakesItsSetAlong) {
    Drawing d;
    add_figure(d, 1);
    ObjectRecord* second = add_figure(d, 2);
    load_append(d, 1, entry(3));
    load_append(d, 2, entry(12));
    second->flags |= kFlagSelected;
    const DrawingFileContents c = decode_ok(drawing_file_encode(d, {}, DrawingWriteMode::Selection));
    ASSERT_EQ(c.records.size(), 48u);
    EXPECT_EQ(c.records[47]->type, ObjectType::LoadSet);
    EXPECT_EQ(c.records[47]->color, 2u);
    EXPECT_TRUE(same(load_set_payload(*c.records[47]).entries.at(0), entry(12)));
}

TEST(LoadSet, MergedSetsFollowTheirFiguresToTheirNewNumbers) {
    Drawing file;
    add_figure(file, 1);
    add_figure(file, 2);
    load_append(file, 2, entry(12));
    load_append(file, 1, entry(3));
    const auto bytes = drawing_file_encode(file, {}, DrawingWriteMode::Save);

    Drawing d;
    add_figure(d, 1);
    add_figure(d, 2);
    load_append(d, 1, entry(5));
    DrawingFileContents c = decode_ok(bytes);
    drawing_append_records(d, c, DrawingMerge::Merge, 0);
    // The file's figures 1 and 2 became 3 and 4.
    ASSERT_NE(figure_loads(d, 3), nullptr);
    ASSERT_NE(figure_loads(d, 4), nullptr);
    EXPECT_EQ(figure_loads(d, 3)->entries.at(0).piece, 3);
    EXPECT_EQ(figure_loads(d, 4)->entries.at(0).piece, 12);
    EXPECT_EQ(figure_loads(d, 1)->entries.at(0).piece, 5);
    EXPECT_EQ(figure_loads(d, 2), nullptr);
    // And the merged drawing is one its reader takes.
    decode_ok(drawing_file_encode(d, {}, DrawingWriteMode::Save));
}

TEST(LoadSet, DeletingTheLastLoadRemovesTheSet) {
    Drawing d;
    add_figure(d, 1);
    load_append(d, 1, entry(3));
    load_append(d, 1, entry(12));
    ObjectRecord* set = load_set_of(d, 1);
    EXPECT_FALSE(load_delete(d, {set, 2})) << "no third load";
    EXPECT_TRUE(load_replace({set, 1}, entry(13)));
    EXPECT_TRUE(load_delete(d, {set, 0}));
    ASSERT_EQ(figure_loads(d, 1)->entries.size(), 1u);
    EXPECT_EQ(figure_loads(d, 1)->entries[0].piece, 13);
    EXPECT_TRUE(load_delete(d, {set, 0}));
    EXPECT_EQ(load_set_of(d, 1), nullptr);
    EXPECT_EQ(count_of_type(d, ObjectType::LoadSet), 0u);
}

TEST(LoadSet, RemovingOneKindKeepsTheOther) {
    Drawing d;
    add_figure(d, 1);
    load_append(d, 1, entry(11, LoadKind::FootReaction));
    load_append(d, 1, entry(12));
    load_append(d, 1, entry(14, LoadKind::FootReaction));
    loads_remove_kind(d, 1, LoadKind::FootReaction);
    ASSERT_EQ(figure_loads(d, 1)->entries.size(), 1u);
    EXPECT_EQ(figure_loads(d, 1)->entries[0].piece, 12);
    loads_remove_kind(d, 1, LoadKind::User);
    EXPECT_EQ(load_set_of(d, 1), nullptr);
}

}  // namespace
}  // namespace fg
