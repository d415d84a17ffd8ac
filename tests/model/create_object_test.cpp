#include <gtest/gtest.h>

#include "drawing/object_box.h"
#include "model/create_object.h"
#include "model/mesh_checks.h"

namespace fg {
namespace {

struct Fixture {
    Drawing drawing;
    ModellingSettings settings;
    ModelContext ctx{drawing, settings, Matrix4{}};
};

std::size_t record_count(const Drawing& d) {
    std::size_t n = 0;
    for (const ObjectRecord* r = d.first; r; r = r->next) ++n;
    return n;
}

TEST(CreateObject, EachDrawingToolBuildsItsKindOfRecord) {
    struct Case {
        int tool;
        ObjectType type;
        const char* name;
    };
    const Case cases[] = {{kToolBox, ObjectType::Solid, "BOX"},
                          {kToolSphere, ObjectType::Solid, "SPHERE"},
                          {kToolCone, ObjectType::Solid, "CONE"},
                          {kToolCylinder, ObjectType::Solid, "CYLINDR"},
                          {kToolSurface, ObjectType::Solid, "SURFACE"},
                          {kToolTorus, ObjectType::Solid, "TOROID"},
                          {kToolWedge, ObjectType::Solid, "WEDGE"},
                          {kToolLine, ObjectType::FlatShape, "LINE"},
                          {kToolArc, ObjectType::FlatShape, "ARC"},
                          {kToolCurve, ObjectType::FlatShape, "CURVE"},
                          {kToolEllipse, ObjectType::FlatShape, "ELLIPSE"},
                          {kToolRegularPolygon, ObjectType::FlatShape, "POLYGON"},
                          {kToolRectangle, ObjectType::FlatShape, "RECTANGL"},
                          {kToolPolygon, ObjectType::FlatShape, "POLYGON"}};
    const ToolPoints p = {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{12, 3, 0}, Vec3{3, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ObjectRecord* r = create_object(f.ctx, c.tool, false, p);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->type, c.type);
        EXPECT_EQ(r->name, c.name);
        EXPECT_TRUE(f.drawing.modified);
        EXPECT_EQ(f.drawing.last, r);
        EXPECT_TRUE(object_payload_matches_type(*r));
        if (const auto* m = std::get_if<MeshPayload>(&r->payload)) {
            EXPECT_TRUE(mesh_is_finite(*m));
            EXPECT_TRUE(mesh_indices_valid(*m));
        }
    }
}

TEST(CreateObject, ToolsWithoutABuilderAddNothing) {
    for (const int tool :
         std::initializer_list<int>{kToolNone, 7, kToolDimension, kToolText, kToolSelect, kToolPlaceFigure, kToolCamera,
                                    kToolTransform, kToolZoom, kToolLight, kToolPaste, kToolImport}) {
        Fixture f;
        EXPECT_EQ(create_object(f.ctx, tool, false, {}), nullptr) << tool;
        EXPECT_EQ(f.drawing.first, nullptr);
        EXPECT_FALSE(f.drawing.modified);
    }
}

TEST(CreateObject, RefusedBuildLeavesTheDrawingUnchanged) {
    Fixture f;
    f.settings.torus_start = 90;
    f.settings.torus_end = 90;
    EXPECT_EQ(create_object(f.ctx, kToolTorus, false, {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{12, 0, 0}, Vec3{}}),
              nullptr);
    EXPECT_EQ(f.drawing.first, nullptr);
    EXPECT_FALSE(f.drawing.modified);
}

TEST(CreateObject, SettingsChooseDomeHollowCylinderAndDensities) {
    Fixture f;
    f.settings.sphere_mode = SphereMode::Dome;
    f.settings.cylinder_mode = CylinderMode::Hollow;
    f.settings.surface_density_u = 3;
    f.settings.surface_density_v = 2;
    f.settings.facets = 10;
    const ToolPoints p = {Vec3{0, 0, 0}, Vec3{0, 10, 0}, Vec3{3, 0, 0}, Vec3{5, 0, 0}};
    ObjectRecord* dome = create_object(f.ctx, kToolSphere, false, p);
    ASSERT_NE(dome, nullptr);
    EXPECT_EQ(dome->name, "DOME");
    ObjectRecord* tube = create_object(f.ctx, kToolCylinder, false, p);
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(std::get<MeshPayload>(tube->payload).vertices.size(), 40u);
    ObjectRecord* surface = create_object(f.ctx, kToolSurface, false, p);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(std::get<MeshPayload>(surface->payload).faces.size(), 6u);
}

TEST(CreateObject, MapsFromTheViewIntoTheDrawing) {
    Fixture f;
    // A view looking along x: the view's x is the drawing's -z.
    matrix_rotation_y(90, f.ctx.view_matrix);
    ObjectRecord* box = create_object(f.ctx, kToolBox, false, {Vec3{0, 0, 0}, Vec3{4, 2, -1}, Vec3{}, Vec3{}});
    ASSERT_NE(box, nullptr);
    for (Vec3 p : object_points(*box)) {
        point_transform(p, f.ctx.view_matrix);  // back into the view: the corners placed there
        EXPECT_TRUE(p.x > -1e-4 && p.x < 4.0001 && p.y > -1e-4 && p.y < 2.0001 && p.z > -1.0001 && p.z < 1e-4);
    }
    // The box's extent along the drawing's z is the view's x extent.
    float lo = 0, hi = 0;
    for (const Vec3& p : object_points(*box)) lo = std::min(lo, p.z), hi = std::max(hi, p.z);
    EXPECT_NEAR(hi - lo, 4, 1e-4);
    EXPECT_GT(mesh_signed_volume(std::get<MeshPayload>(box->payload)), 0);
}

TEST(CreateObject, FloorLockStandsTheNewObjectOnTheFloor) {
    Fixture f;
    f.drawing.floor_lock = 1;
    ObjectRecord* s = create_object(f.ctx, kToolSphere, false, {Vec3{0, 30, 0}, Vec3{5, 30, 0}, Vec3{}, Vec3{}});
    ASSERT_NE(s, nullptr);
    EXPECT_NE(object_floor_lock_bits(*s), 0);
    float lowest = 1e9f;
    for (const Vec3& p : object_points(*s)) lowest = std::min(lowest, p.y);
    EXPECT_FLOAT_EQ(lowest, kFloorHeight);
}

TEST(CreateObject, ExtrudeSweepsTheSelectedShapesAndDeletesThem) {
    Fixture f;
    ObjectRecord* rect = create_object(f.ctx, kToolRectangle, false, {Vec3{0, 0, 0}, Vec3{4, 3, 0}, Vec3{}, Vec3{}});
    ObjectRecord* other = create_object(f.ctx, kToolLine, false, {Vec3{0, 0, 0}, Vec3{4, 3, 0}, Vec3{}, Vec3{}});
    ASSERT_TRUE(rect && other);
    // Nothing selected: nothing built.
    EXPECT_EQ(create_object(f.ctx, kToolExtrude, false, {Vec3{0, 0, 0}, Vec3{0, 0, 10}, Vec3{}, Vec3{}}), nullptr);
    rect->flags |= kFlagSelected;
    f.settings.cap_start = f.settings.cap_end = true;
    ObjectRecord* solid = create_object(f.ctx, kToolExtrude, false, {Vec3{0, 0, 0}, Vec3{0, 0, 10}, Vec3{}, Vec3{}});
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->name, "EXTRUDE");
    EXPECT_EQ(record_count(f.drawing), 2u);  // the line and the solid
    EXPECT_EQ(f.drawing.first, other);
    const auto& m = std::get<MeshPayload>(solid->payload);
    EXPECT_TRUE(mesh_is_closed(m));
    EXPECT_NEAR(mesh_signed_volume(m), 120, 1e-3);
}

TEST(Polyline, GrowsByAPointAndRefusesSolids) {
    Fixture f;
    ObjectRecord* line = create_object(f.ctx, kToolPolygon, false, {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{}, Vec3{}});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(append_polyline_point(f.ctx, *line, {4, 4, 0}), line);
    EXPECT_EQ(std::get<FlatShapePayload>(line->payload).vertices.size(), 3u);
    EXPECT_FLOAT_EQ(line->box_y.y, 4);
    ObjectRecord* box = create_object(f.ctx, kToolBox, false, {Vec3{0, 0, 0}, Vec3{4, 2, -1}, Vec3{}, Vec3{}});
    EXPECT_EQ(append_polyline_point(f.ctx, *box, {1, 1, 1}), nullptr);
}

TEST(Join, OpenShapesAndSolidsJoinClosedShapesAndMixedKindsDoNot) {
    Fixture f;
    const ToolPoints a = {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{}, Vec3{}};
    const ToolPoints b = {Vec3{4, 0, 0}, Vec3{8, 2, 0}, Vec3{}, Vec3{}};
    ObjectRecord* l1 = create_object(f.ctx, kToolLine, false, a);
    ObjectRecord* l2 = create_object(f.ctx, kToolLine, false, b);
    ASSERT_EQ(join_objects(f.drawing, *l1, *l2), l1);
    EXPECT_EQ(std::get<FlatShapePayload>(l1->payload).vertices.size(), 4u);
    EXPECT_EQ(record_count(f.drawing), 1u);

    ObjectRecord* rect = create_object(f.ctx, kToolRectangle, false, b);
    EXPECT_EQ(join_objects(f.drawing, *l1, *rect), nullptr);
    ObjectRecord* box1 = create_object(f.ctx, kToolBox, false, {Vec3{0, 0, 0}, Vec3{1, 1, -1}, Vec3{}, Vec3{}});
    EXPECT_EQ(join_objects(f.drawing, *l1, *box1), nullptr);
    ObjectRecord* box2 = create_object(f.ctx, kToolBox, false, {Vec3{5, 0, 0}, Vec3{6, 1, -1}, Vec3{}, Vec3{}});
    ASSERT_EQ(join_objects(f.drawing, *box1, *box2), box1);
    const auto& m = std::get<MeshPayload>(box1->payload);
    EXPECT_EQ(m.vertices.size(), 16u);
    EXPECT_EQ(m.faces.size(), 12u);
    EXPECT_TRUE(mesh_is_closed(m));
    EXPECT_NEAR(mesh_signed_volume(m), 2, 1e-4);
    EXPECT_FLOAT_EQ(box1->box_x.x, 6);
}

}  // namespace
}  // namespace fg
