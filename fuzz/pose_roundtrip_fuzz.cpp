// Open, pose, save, reopen: every complete figure of the drawing is turned
// at a joint chosen from the input, freely; whatever the save writes must
// open again (a save refuses what its reader would refuse).
#include "drawing/drawing_file.h"
#include "figure/figure.h"
#include "figure/joints.h"
#include "fuzz_input.h"

namespace fg {
namespace {

constexpr std::uint8_t kFreeRange = 2;

void pose_and_save(std::span<const std::uint8_t> bytes) {
    DrawingFileContents contents;
    std::string error;
    if (!drawing_file_decode(bytes, contents, error)) return;
    const std::vector<StoredView> views = contents.views;
    Drawing drawing;
    drawing_append_records(drawing, contents, DrawingMerge::Open, 0);
    // The joint and the angle come from the input's length and last byte, so
    // the fuzzer reaches each while it changes the file.
    const int piece = int(bytes.size() % 47);
    const std::uint8_t last = bytes.empty() ? 0 : bytes.back();
    JointAngles angles{0, 0, 0};
    angles[last % 3] = double(int(last) - 128) * 2.8;
    for (ObjectRecord* r = drawing.first; r; r = r->next) {
        if (r->type != ObjectType::Figure) continue;
        FigureSegments segments;
        if (!figure_segments(*r, segments)) continue;
        FigurePayload& payload = figure_payload(*r);
        payload.body_modes = std::uint8_t((payload.body_modes & ~kBodyModeRangeMask) | kFreeRange);
        RotateJointOptions options;
        options.quiet = true;
        figure_rotate_joint(*r, piece, angles, options);
    }
    const auto out = drawing_file_encode(drawing, views, DrawingWriteMode::Save);
    const auto path = fuzz::scratch_dir() / "posed.fgp";
    if (!drawing_file_write(path, out, error)) return;
    DrawingFileContents back;
    if (!drawing_file_read(path, back, error)) fuzz::fuzz_fail(("a saved drawing does not open: " + error).c_str());
}

}  // namespace
}  // namespace fg

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fg::pose_and_save({data, size});
    return 0;
}
