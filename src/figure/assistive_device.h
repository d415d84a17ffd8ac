#pragma once
// Figures placed with an assistive device: ready-made drawings (a figure
// posed with a wheelchair, walker, crutch or cane and the device's solids)
// beside the program, one per device and sex, merged into the drawing.
// The drawings face -X, the way a figure facing Left does.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/drawing.h"
#include "figure/body_selection.h"

namespace fg {

// The devices by the posture code that stands for them in the body selection.
enum class AssistiveDevice : int { Wheelchair = 101, Walker = 102, Crutch = 103, Cane = 104 };

// The device a posture code stands for; none outside 101-104.
std::optional<AssistiveDevice> assistive_device_of_posture(int posture_code);

// "wchairm.___", "walkerf.___", ...
std::string_view assistive_device_file_name(AssistiveDevice device, Sex sex);

// The turn about the vertical axis that brings a device drawing (facing
// Left) to the facing chosen: Left 0, Right 180, Front 90, Back -90 degrees.
double assistive_device_turn(Facing facing);

// Reads the device drawing of the data directory and merges its records
// into the drawing (the figure renumbered after the drawing's), turned by
// the facing about the vertical axis through the middle of their box; their
// floor-lock bits become `floor_lock_bits`.
// Returns the first record appended; none, with the drawing unchanged and
// `error` saying why, when the file cannot be read.
ObjectRecord* assistive_device_merge(Drawing& drawing, const std::filesystem::path& data_dir, AssistiveDevice device,
                                     Sex sex, Facing facing, std::uint8_t floor_lock_bits, std::string& error);

// Moves every record from `first` on, as one, so that the lowest of them
// stands on the floor: a device drawing keeps its figure seated or standing
// in the device wherever it was merged.
void assistive_device_stand_on_floor(ObjectRecord* first);

}  // namespace fg
