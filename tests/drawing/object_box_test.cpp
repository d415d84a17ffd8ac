#include <gtest/gtest.h>

#include "drawing/names.h"
#include "drawing/object_box.h"

namespace fg {
namespace {

ObjectRecord* add_flat(Drawing& d, std::vector<Vec3> points) {
    ObjectRecord* r = object_alloc(d, ObjectType::FlatShape);
    std::get<FlatShapePayload>(r->payload).vertices = std::move(points);
    return r;
}

TEST(ObjectBox, FlatLineGetsAThinButNotFlatBox) {
    Drawing d;
    ObjectRecord* line = add_flat(d, {{1, 2, 3}, {5, 2, 3}});
    object_compute_box(*line);
    EXPECT_FLOAT_EQ(line->box_origin.x, 1);
    EXPECT_FLOAT_EQ(line->box_origin.y, 2 - 0.01f);
    EXPECT_FLOAT_EQ(line->box_origin.z, 3 - 0.01f);
    EXPECT_FLOAT_EQ(line->box_x.x, 5);
    EXPECT_FLOAT_EQ(line->box_y.y, 2);
    EXPECT_FLOAT_EQ(line->box_z.z, 3);
    // The reference point is the middle of the unwidened extent.
    EXPECT_FLOAT_EQ(line->ref_point.x, 3);
    EXPECT_FLOAT_EQ(line->ref_point.y, 2);
}

TEST(ObjectBox, SegmentsKeepTheirReferencePoint) {
    Drawing d;
    ObjectRecord* seg = object_alloc(d, ObjectType::Segment);
    std::get<MeshPayload>(seg->payload).vertices = {{0, 0, 0}, {2, 4, 6}};
    seg->ref_point = {7, 7, 7};
    object_compute_box(*seg);
    EXPECT_FLOAT_EQ(seg->ref_point.x, 7);
    EXPECT_FLOAT_EQ(seg->box_x.x, 2);
    EXPECT_FLOAT_EQ(seg->box_y.y, 4);
    EXPECT_FLOAT_EQ(seg->box_z.z, 6);
}

TEST(ObjectBox, ObjectWithoutPointsKeepsItsBox) {
    Drawing d;
    ObjectRecord* fig = object_alloc(d, ObjectType::Figure);
    fig->box_x = {4, 0, 0};
    object_compute_box(*fig);
    EXPECT_FLOAT_EQ(fig->box_x.x, 4);
}

TEST(FloorLock, LiftsOrLowersASolidOntoTheFloor) {
    Drawing d;
    ObjectRecord* box = object_alloc(d, ObjectType::Solid);
    std::get<MeshPayload>(box->payload).vertices = {{0, 3, 0}, {1, 5, 1}};
    object_compute_box(*box);
    box->flags |= 1 << kFloorLockShift;
    object_floor_lock(d, *box);
    const auto pts = object_points(*box);
    EXPECT_FLOAT_EQ(pts[0].y, 0);
    EXPECT_FLOAT_EQ(pts[1].y, 2);
    EXPECT_FLOAT_EQ(box->displacement.y, -3);
    EXPECT_FLOAT_EQ(box->box_origin.y, 0);
    EXPECT_FLOAT_EQ(box->ref_point.y, 1);
    EXPECT_FLOAT_EQ(box->matrix.m[3][1], -3);
}

TEST(FloorLock, LeavesUnlockedAndOtherTypesAlone) {
    Drawing d;
    ObjectRecord* free_shape = add_flat(d, {{0, 3, 0}});
    object_floor_lock(d, *free_shape);
    EXPECT_FLOAT_EQ(object_points(*free_shape)[0].y, 3);

    ObjectRecord* lines = object_alloc(d, ObjectType::LineSet);
    std::get<LineSetPayload>(lines->payload).ends = {{0, 3, 0}, {1, 3, 0}};
    lines->flags |= kFlagFloorLock;
    object_floor_lock(d, *lines);
    EXPECT_FLOAT_EQ(object_points(*lines)[0].y, 3);
}

TEST(FloorLock, MovesTheWholeFigureOfASegment) {
    Drawing d;
    ObjectRecord* fig = object_alloc(d, ObjectType::Figure);
    figure_set_number(*fig, 3);
    fig->name = "FIGURANTO3";
    fig->ref_point = {0, 10, 0};
    std::vector<ObjectRecord*> segs;
    for (int i = 0; i < kPieceCount; ++i) {
        ObjectRecord* s = object_alloc(d, ObjectType::Segment);
        s->name = "LARM";
        name_append_number(s->name, 3);
        // The lowest point of the figure is on the last segment, at y = 2.
        std::get<MeshPayload>(s->payload).vertices = {{0, float(2 + (kPieceCount - 1 - i)), 0}};
        segs.push_back(s);
    }
    ObjectRecord* after = add_flat(d, {{0, 5, 0}});
    segs[0]->flags |= 1 << kFloorLockShift;

    object_floor_lock(d, *segs[0]);
    EXPECT_FLOAT_EQ(object_points(*segs.back())[0].y, 0);
    EXPECT_FLOAT_EQ(object_points(*segs.front())[0].y, 45);
    EXPECT_FLOAT_EQ(fig->ref_point.y, 8);
    EXPECT_FLOAT_EQ(segs[0]->displacement.y, -2);
    EXPECT_FLOAT_EQ(object_points(*after)[0].y, 5);  // the record after the block stays
}

}  // namespace
}  // namespace fg
