#include "figure/assistive_device.h"

#include "drawing/drawing_file.h"
#include "drawing/object_box.h"
#include "figure/figure.h"
#include "figure/posture.h"

namespace fg {

namespace {

struct DeviceFiles {
    AssistiveDevice device;
    std::string_view male;
    std::string_view female;
};

constexpr DeviceFiles kDeviceFiles[] = {
    {AssistiveDevice::Wheelchair, "wchairm.___", "wchairf.___"},
    {AssistiveDevice::Walker, "walkerm.___", "walkerf.___"},
    {AssistiveDevice::Crutch, "crutchm.___", "crutchf.___"},
    {AssistiveDevice::Cane, "canem.___", "canef.___"},
};

}  // namespace

std::optional<AssistiveDevice> assistive_device_of_posture(int posture_code) {
    for (const DeviceFiles& f : kDeviceFiles)
        if (int(f.device) == posture_code) return f.device;
    return std::nullopt;
}

std::string_view assistive_device_file_name(AssistiveDevice device, Sex sex) {
    for (const DeviceFiles& f : kDeviceFiles)
        if (f.device == device) return sex == Sex::Female ? f.female : f.male;
    return {};
}

double assistive_device_turn(Facing facing) { return facing_angle(facing) - facing_angle(Facing::Left); }

ObjectRecord* assistive_device_merge(Drawing& drawing, const std::filesystem::path& data_dir, AssistiveDevice device,
                                     Sex sex, Facing facing, std::uint8_t floor_lock_bits, std::string& error) {
    const std::filesystem::path path = data_dir / assistive_device_file_name(device, sex);
    DrawingFileContents contents;
    if (!drawing_file_read(path, contents, error)) {
        error = drawing_open_failed_text(path, error);
        return nullptr;
    }
    ObjectRecord* first = drawing_append_records(drawing, contents, DrawingMerge::Merge, floor_lock_bits);
    if (!first) {
        error = drawing_open_failed_text(path, "it holds nothing that can be added to this drawing");
        return nullptr;
    }
    drawing.modified = true;
    const double turn = assistive_device_turn(facing);
    if (turn == 0) return first;
    const Vec3 c = records_box_centre(first);
    Matrix4 W, R, T;
    matrix_translation(Vec3{-c.x, -c.y, -c.z}, W);
    matrix_rotation_y(turn, R);
    matrix_multiply(W, R, W);
    matrix_translation(c, T);
    matrix_multiply(W, T, W);
    records_transform(first, W);
    return first;
}

void assistive_device_stand_on_floor(ObjectRecord* first) {
    Vec3 lo, hi;
    if (!records_bounds(first, lo, hi)) return;
    Matrix4 T;
    matrix_translation(Vec3{0, kFloorHeight - lo.y, 0}, T);
    records_transform(first, T);
}

}  // namespace fg
