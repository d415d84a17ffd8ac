#pragma once
// Hidden-line rendering: a view shows only the visible parts of the edges
// of its objects.
//
// Every face of every solid and body segment that reaches the painted
// rectangle becomes one or two triangles with their boxes and planes, in
// batches of up to 430 triangles (one batch per group of a mesh's faces).
// Then the edges of each object, group by group, are cut by the triangles
// in batch and record order: a piece cut from an edge goes on with the
// triangle after the one that cut it. What survives is drawn and kept, with
// the object's colour, in the view's visible_edges.
//
// Everything lives in memory for one paint. The triangles are also filed in
// a screen-space grid, so an edge is tested only against the triangles
// whose boxes can reach it, in the same order: the pieces are exactly those
// of testing every triangle of every batch that meets the group.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "render/draw_object.h"
#include "render/hidden_line_geometry.h"
#include "render/interrupt_poll.h"
#include "render/output_device.h"
#include "view/view.h"

namespace fg {

// The faces of a mesh are taken in groups of this many triangles.
inline constexpr int kTrianglesPerBatch = 430;

struct TriangleBatch {
    Vec3 min, max;            // the box of its triangles
    std::uint32_t first = 0;  // its triangles: [first, first + count) of the scene's
    std::uint32_t count = 0;
};

// The triangles one paint tests edges against.
struct HiddenLineScene {
    std::vector<HiddenTriangle> triangles;
    std::vector<TriangleBatch> batches;
    std::vector<std::uint32_t> batch_of;  // per triangle, the index of its batch
};

// The edges of one group of faces (or of a whole flat shape or line set),
// each shared edge once, with the box of all their ends.
struct EdgeGroup {
    std::vector<HiddenEdge> edges;
    Vec3 min, max;
};

enum class HiddenLineStatus {
    Done,
    Interrupted,  // Escape or the right mouse button
    Unresolved,   // an edge pierced a plane at no point that could be found
    OutOfMemory,
};

// Whether the object takes part in a hidden-line paint of `rect`: not
// hidden, not the HUMAN view's own head, and its screen rectangle meets rect.
bool hidden_line_takes_part(const View& view, const RenderOptions& options, const ObjectRecord& object,
                            const ScreenRect& rect);

// The triangles of the solids and segments taking part.
HiddenLineStatus hidden_line_scene_build(const View& view, const RenderOptions& options, const Drawing& drawing,
                                         const ScreenRect& rect, InterruptPoll& poll, HiddenLineScene& scene);

// The edge groups of one object (none for an object without edges).
void hidden_line_edge_groups(const View& view, const ObjectRecord& object, std::vector<EdgeGroup>& groups);

// Whether a batch can hide anything of a group: the boxes overlap, the
// group reaching in front of the batch's back.
bool batch_meets_group(const TriangleBatch& batch, const EdgeGroup& group);
// Whether a triangle's box leaves an edge alone (the edge wholly in front
// of it, or beside it in x or y).
bool triangle_misses_edge(const HiddenTriangle& triangle, const HiddenEdge& edge);

// The box of a triangle, or of a run of them, as the grid keeps it: how
// near it reaches and its extent on the screen's plane.
struct GridBox {
    float max_z = 0;
    float min_x = 0, max_x = 0, min_y = 0, max_y = 0;
};

// A triangle as the grid files it: its index and its box, kept beside the
// index so that most triangles are passed over without reading them.
struct GridItem {
    std::uint32_t index = 0;
    GridBox box;
};

// Each cell's list is cut into runs of up to this many items, each with
// the box of all of them, so that a run lying behind a piece or beside it
// is passed over at once (a mesh's triangles come one after another, so a
// run mostly holds neighbours on one object). Within a run the items are
// kept field by field, so that all of them are tested against a piece at
// once, without a branch for each.
inline constexpr int kGridRun = 8;

struct GridRun {
    GridBox box;             // the box of its items
    std::uint32_t last = 0;  // the index of its last item's triangle
    // Its items; the slots after the last hold a box that meets nothing.
    std::uint32_t index[kGridRun] = {};
    float max_z[kGridRun] = {};
    float min_x[kGridRun] = {}, max_x[kGridRun] = {}, min_y[kGridRun] = {}, max_y[kGridRun] = {};
};

// Cuts items[begin, end) (ascending by index) into runs, appending them.
void grid_runs_make(const GridItem* items, std::uint32_t begin, std::uint32_t end, std::vector<GridRun>& runs);

// The scene's triangles filed by the screen-space cells their boxes cover.
class TriangleGrid {
public:
    TriangleGrid() = default;
    explicit TriangleGrid(const std::vector<HiddenTriangle>& triangles);
    // Files the triangles afresh, keeping the memory of the last filing.
    void build(const std::vector<HiddenTriangle>& triangles);

    // The lists of the cells the box [x0, x1] x [y0, y1] covers, when there
    // are at most `most` of them.
    bool cell_lists(double x0, double x1, double y0, double y1, std::size_t most,
                    std::vector<std::span<const GridRun>>& out) const;

    // The triangles whose boxes can overlap the box [x0, x1] x [y0, y1]
    // reaching nearer than z0, each once and in ascending order of index,
    // gathered into `out`.
    void near(double x0, double x1, double y0, double y1, double z0, std::vector<GridItem>& out) const;

private:
    int cell_x(double x) const;
    int cell_y(double y) const;
    double left_ = 0, bottom_ = 0, inverse_cell_ = 1;
    int columns_ = 1, rows_ = 1;
    std::vector<std::uint32_t> starts_;      // per cell, into items_
    std::vector<GridItem> items_;            // ascending by index within each cell
    std::vector<std::uint32_t> run_starts_;  // per cell, into runs_
    std::vector<GridRun> runs_;
    std::vector<std::uint32_t> fill_;  // while filing: where each cell's next item goes
};

// Cuts the group's edges by the scene's triangles and appends the visible
// pieces to `visible`, in the order the edges and their pieces come.
HiddenLineStatus hide_edges(const HiddenLineScene& scene, const TriangleGrid& grid, const EdgeGroup& group,
                            InterruptPoll& poll, std::vector<HiddenEdge>& visible);

// Hides the groups, on up to `threads` threads (the calling one among
// them), into results[g] for groups[g]. Each group is hidden alone, so the
// pieces are the same however many threads share the work. Only the
// calling thread polls the interrupt keys.
HiddenLineStatus hide_edge_groups(const HiddenLineScene& scene, const TriangleGrid& grid,
                                  const std::vector<EdgeGroup>& groups, InterruptPoll& poll, int threads,
                                  std::vector<std::vector<HiddenEdge>>& results);

// What a Hidden Line paint works in, kept between paints.
struct HiddenLineMemory {
    HiddenLineScene scene;
    TriangleGrid grid;
    std::vector<EdgeGroup> groups;
    std::vector<std::vector<HiddenEdge>> results;
};

// What a hidden-line paint ends with; `message` says why it failed, when
// the user is to be told.
struct HiddenLineResult {
    HiddenLineStatus status = HiddenLineStatus::Done;
    std::string message;
};

// Paints the visible edges of the objects of the view that meet rect, each
// in its object's colour, and keeps them in view.visible_edges.
HiddenLineResult render_hidden_line(OutputDevice& device, View& view, const RenderOptions& options,
                                    const Drawing& drawing, const ScreenRect& rect,
                                    const std::function<bool()>& interrupt_requested);

// The outline renderer of the exports: of each solid and segment, the edges
// of the faces turned towards the viewer that no second such face shares,
// in the colour `colour_of` gives for the object's; every other object as
// draw_object draws it. `report` is told when memory runs out.
void render_outline(OutputDevice& device, const View& view, const RenderOptions& options, const Drawing& drawing,
                    const std::function<Rgb(Rgb)>& colour_of, const std::function<void(std::string_view)>& report);

}  // namespace fg
