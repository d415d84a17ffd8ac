#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/palette.h"

namespace fg {
namespace {

std::vector<ObjectRecord*> records(const Drawing& d) {
    std::vector<ObjectRecord*> out;
    for (ObjectRecord* r = d.first; r; r = r->next) out.push_back(r);
    return out;
}

TEST(ObjectAlloc, AppendsADefaultRecord) {
    Drawing d;
    d.current_color = rgb_pack(1, 2, 3);
    ObjectRecord* a = object_alloc(d, ObjectType::Solid);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(d.first, a);
    EXPECT_EQ(d.last, a);
    EXPECT_EQ(a->flags, kFlagPickMark);
    EXPECT_EQ(a->color, rgb_pack(1, 2, 3));
    EXPECT_EQ(a->group, 0);
    EXPECT_TRUE(a->name.empty());
    EXPECT_EQ(a->matrix.m[3][3], 1.0f);
    EXPECT_EQ(a->matrix.m[0][1], 0.0f);
    EXPECT_TRUE(std::holds_alternative<MeshPayload>(a->payload));
    EXPECT_EQ(object_size(*a), 152 + 8);

    ObjectRecord* b = object_alloc(d, ObjectType::FlatShape);
    EXPECT_EQ(d.first, a);
    EXPECT_EQ(d.last, b);
    EXPECT_EQ(a->next, b);
}

class ThreeRecords : public ::testing::Test {
protected:
    void SetUp() override {
        a = object_alloc(d, ObjectType::FlatShape);
        b = object_alloc(d, ObjectType::Solid);
        c = object_alloc(d, ObjectType::LineSet);
    }
    Drawing d;
    ObjectRecord* a = nullptr;
    ObjectRecord* b = nullptr;
    ObjectRecord* c = nullptr;
};

TEST_F(ThreeRecords, PredecessorWalksFromTheFirst) {
    EXPECT_EQ(object_predecessor(d, nullptr), c);
    EXPECT_EQ(object_predecessor(d, a), nullptr);
    EXPECT_EQ(object_predecessor(d, c), b);
}

TEST_F(ThreeRecords, DeletingKeepsTheEndsRight) {
    EXPECT_EQ(object_delete(d, c), nullptr);
    EXPECT_EQ(d.last, b);
    EXPECT_EQ(object_delete(d, a), b);
    EXPECT_EQ(d.first, b);
    EXPECT_EQ(object_delete(d, b), nullptr);
    EXPECT_EQ(d.first, nullptr);
    EXPECT_EQ(d.last, nullptr);
}

TEST_F(ThreeRecords, DeletingTheMiddleRelinks) {
    EXPECT_EQ(object_delete(d, b), c);
    EXPECT_EQ(records(d), (std::vector<ObjectRecord*>{a, c}));
}

TEST_F(ThreeRecords, DeletingTheCurrentFigureForgetsIt) {
    d.current_figure = b;
    object_delete(d, b);
    EXPECT_EQ(d.current_figure, nullptr);
}

TEST_F(ThreeRecords, DeletingARecordOfAnotherDrawingDoesNothing) {
    Drawing other;
    ObjectRecord* stranger = object_alloc(other, ObjectType::Solid);
    EXPECT_EQ(object_delete(d, stranger), nullptr);
    EXPECT_EQ(records(d).size(), 3u);
    EXPECT_EQ(other.first, stranger);
}

TEST_F(ThreeRecords, ClearEmptiesTheList) {
    d.current_figure = a;
    drawing_clear(d);
    EXPECT_EQ(d.first, nullptr);
    EXPECT_EQ(d.last, nullptr);
    EXPECT_EQ(d.current_figure, nullptr);
    EXPECT_EQ(count_of_type(d, ObjectType::Any), 0u);
}

TEST_F(ThreeRecords, CountsAndSelectionByType) {
    EXPECT_EQ(count_of_type(d, ObjectType::Any), 3u);
    EXPECT_EQ(count_of_type(d, ObjectType::Solid), 1u);
    EXPECT_EQ(count_of_type(d, ObjectType::Figure), 0u);
    EXPECT_FALSE(any_selected_of_type(d, ObjectType::Any));
    b->flags |= kFlagSelected;
    EXPECT_TRUE(any_selected_of_type(d, ObjectType::Any));
    EXPECT_TRUE(any_selected_of_type(d, ObjectType::Solid));
    EXPECT_FALSE(any_selected_of_type(d, ObjectType::FlatShape));
}

TEST_F(ThreeRecords, ResizeKeepsAddressAndRefusesTheWrongKind) {
    MeshPayload mesh;
    mesh.vertices.resize(3);
    mesh.faces.resize(1);
    EXPECT_EQ(object_resize(d, *b, mesh), b);
    EXPECT_EQ(object_size(*b), 152 + 8 + 36 + 16);
    EXPECT_EQ(object_resize(d, *b, FlatShapePayload{}), nullptr);
    EXPECT_EQ(object_size(*b), 152 + 8 + 36 + 16);
    EXPECT_EQ(records(d), (std::vector<ObjectRecord*>{a, b, c}));
}

TEST(FigureByNumber, ComparesTheWholeNumber) {
    Drawing d;
    ObjectRecord* f1 = object_alloc(d, ObjectType::Figure);
    f1->color = 1;
    ObjectRecord* solid = object_alloc(d, ObjectType::Solid);
    solid->color = 12;  // a colour, not a figure number
    ObjectRecord* f12 = object_alloc(d, ObjectType::Figure);
    f12->color = 12;
    EXPECT_EQ(figure_by_number(d, 1), f1);
    EXPECT_EQ(figure_by_number(d, 12), f12);
    EXPECT_EQ(figure_by_number(d, 2), nullptr);
}

class Grouping : public ::testing::Test {
protected:
    ObjectRecord* add(std::uint8_t group, bool selected) {
        ObjectRecord* r = object_alloc(d, ObjectType::Solid);
        r->group = group;
        if (selected) r->flags |= kFlagSelected;
        return r;
    }
    Drawing d;
    std::vector<std::string> shown;
    void SetUp() override {
        d.show_error = [this](std::string_view t) { shown.emplace_back(t); };
    }
};

TEST_F(Grouping, NewNumberIsTheLowestUnused) {
    EXPECT_EQ(next_group_number(d), 1);
    add(1, false);
    add(3, false);
    EXPECT_EQ(next_group_number(d), 2);
    add(255, false);  // a high number in use no longer wraps the next one to 0
    EXPECT_EQ(next_group_number(d), 2);
}

TEST_F(Grouping, GroupsAndUngroupsTheSelection) {
    ObjectRecord* x = add(0, true);
    ObjectRecord* y = add(0, true);
    ObjectRecord* z = add(0, false);
    EXPECT_TRUE(group_selected(d, true));
    EXPECT_EQ(x->group, 1);
    EXPECT_EQ(y->group, 1);
    EXPECT_EQ(z->group, 0);
    EXPECT_TRUE(d.modified);
    EXPECT_FALSE(group_selected(d, false));
    EXPECT_EQ(x->group, 0);
    EXPECT_EQ(y->group, 0);
}

TEST_F(Grouping, NoFreeNumberIsReportedAndChangesNothing) {
    for (int g = 1; g <= 255; ++g) add(static_cast<std::uint8_t>(g), false);
    ObjectRecord* sel = add(0, true);
    EXPECT_EQ(next_group_number(d), 0);
    EXPECT_TRUE(group_selected(d, true));
    EXPECT_EQ(sel->group, 0);
    EXPECT_FALSE(d.modified);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], kMsgNoFreeGroup);
}

TEST(Palette, ConvertsBothWays) {
    EXPECT_EQ(palette_color(0), rgb_pack(0, 0, 0));
    EXPECT_EQ(palette_color(1), rgb_pack(0, 0, 168));
    EXPECT_EQ(palette_color(8), rgb_pack(84, 84, 84));
    EXPECT_EQ(palette_color(12), rgb_pack(252, 0, 0));
    EXPECT_EQ(palette_color(15), rgb_pack(252, 252, 252));
    EXPECT_EQ(palette_color(16), 0u);
    EXPECT_EQ(palette_color(-1), 0u);
    for (int i = 1; i < kPaletteSize; ++i) EXPECT_EQ(palette_index(palette_color(i)), i);
    EXPECT_EQ(palette_index(rgb_pack(0, 0, 0)), 0);
    EXPECT_EQ(palette_index(rgb_pack(255, 0, 0)), 0);  // not in the table
    EXPECT_EQ(rgb_r(rgb_pack(252, 0, 0)), 252);        // red in the low byte
    EXPECT_EQ(rgb_pack(252, 0, 0), 0x0000FCu);
}

}  // namespace
}  // namespace fg
