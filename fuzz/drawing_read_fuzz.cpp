// Drawing files as the program reads them: the decoder, then the records
// appended in each of the three ways a drawing is read (opened, merged at
// their stored place, merged at a click in the head view). An opened drawing
// written again must read back, and every text and dimension in it must give
// its lines and box as a paint would.
#include <array>

#include "app/merge_placement.h"
#include "drawing/drawing_file.h"
#include "drawing/object_box.h"
#include "fuzz_input.h"
#include "text/text_object.h"
#include "view/view_layout.h"
#include "view/zoom.h"

namespace fg {
namespace {

enum class ReadWay { Open, MergeAtStoredPlace, MergeAtClick };

void read_one_way(std::span<const std::uint8_t> bytes, ReadWay way) {
    DrawingFileContents contents;
    std::string error;
    if (!drawing_file_decode(bytes, contents, error)) return;
    const std::vector<StoredView> views = contents.views;
    Drawing drawing;
    // A merge meets a drawing that already holds something.
    if (way != ReadWay::Open) {
        ObjectRecord* r = object_alloc(drawing, ObjectType::FlatShape);
        std::get<FlatShapePayload>(r->payload).vertices = {{0, 0, 0}, {10, 20, 30}};
        r->group = 1;
    }
    const DrawingMerge how = way == ReadWay::Open ? DrawingMerge::Open : DrawingMerge::Merge;
    const std::uint8_t floor_lock = way == ReadWay::MergeAtClick ? drawing.floor_lock : 0;
    ObjectRecord* first_new = drawing_append_records(drawing, contents, how, floor_lock);
    if (way == ReadWay::MergeAtClick && first_new) {
        Views layout;
        layout.drawing = &drawing;
        const std::array<int, 1> types{kViewFront};
        views_layout(layout, 1, types, kRenderFrame, kNewDrawingCentre, kNewDrawingExtent,
                     views_area(layout, 1280, 1000));
        if (const View* head = views_head(layout)) merged_records_place(drawing, *head, first_new, {12, 0, -7});
    }
    if (way != ReadWay::Open) return;
    for (ObjectRecord* r = drawing.first; r; r = r->next) {
        if (r->type != ObjectType::Text && r->type != ObjectType::Dimension) continue;
        if (const auto lines = text_to_lines(*r)) {
            const auto& ends = std::get<LineSetPayload>(lines->payload).ends;
            if (ends.size() % 2 != 0) fuzz::fuzz_fail("a text or dimension gave half a segment");
        }
        // On a copy: a box grown round points near the stored limit may pass
        // it, which the round trip below would take for damage.
        ObjectRecord copy = *r;
        copy.next = nullptr;
        object_compute_box(copy);
    }
    const auto again = drawing_file_encode(drawing, views, DrawingWriteMode::Save);
    DrawingFileContents back;
    if (!drawing_file_decode(again, back, error))
        fuzz::fuzz_fail(("an opened drawing does not read back: " + error).c_str());
}

}  // namespace
}  // namespace fg

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (auto way : {fg::ReadWay::Open, fg::ReadWay::MergeAtStoredPlace, fg::ReadWay::MergeAtClick})
        fg::read_one_way(bytes, way);
    return 0;
}
