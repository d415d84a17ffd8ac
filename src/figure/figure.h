#pragma once
// A human figure in the drawing: one figure record followed by its 46
// segment records in piece order. Segment vertices are held in world
// coordinates; each segment's matrix maps its reference pose to where it is
// now, and its reference point is its joint centre in the reference pose.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"
#include "figure/figure_context.h"

namespace fg {

// Figure numbers run from 1; every segment name must hold one, and names
// of 11 characters leave room for four digits after the longest stem.
inline constexpr int kMaxFigureNumber = 9999;
inline constexpr std::string_view kFigureNameStem = "FIGURANTO";
inline constexpr std::string_view kMsgNoHumanData = "Cannot open HUMAN DATA file.";
inline constexpr std::string_view kMsgNoMoreFigures = "No more figures can be added: figure numbers end at 9999.";

using FigureSegments = std::array<ObjectRecord*, kPieceCount>;

FigurePayload& figure_payload(ObjectRecord& figure);
const FigurePayload& figure_payload(const ObjectRecord& figure);
// The 46 segment records that follow a figure record; false when the block
// is cut short, holds something else or a piece lacks its joint vertices.
bool figure_segments(ObjectRecord& figure, FigureSegments& out);
MeshPayload& segment_mesh(ObjectRecord& segment);

// One more than the largest figure number in the drawing (1 when none).
int figure_next_number(const Drawing& drawing);
// The first record named piece name + figure number, or none.
ObjectRecord* figure_segment(const Drawing& drawing, int figure_number, int piece);
// The piece a segment name stands for (kWholeFigure when its stem is no piece name);
// the figure its number names, compared in full, becomes the current figure.
int piece_of_segment(Drawing& drawing, std::string_view segment_name);

// A segment's name as the user reads it: its piece and its figure ("RARM4"
// is "Right Upper Arm of FIGURANTO4"); a name whose stem is no piece, or
// that has no figure number, as it stands.
std::string segment_display_name(std::string_view segment_name);
// The pieces of one figure as a list for a message: "Right Upper Arm" or
// "Left Thigh and Right Thigh", followed by " of FIGURANTO" and the number.
std::string pieces_display_names(const std::vector<int>& pieces, int figure_number);

// Reads the body data file of body_kind. With no figure, appends a new
// figure record and its 46 segments and makes it the current figure; with a
// figure, puts the file's meshes back into its segments (matrices identity).
// A file that cannot be read is reported and nothing changes; a failure
// while appending removes everything appended. Returns the figure or none.
ObjectRecord* figure_load_meshes(FigureContext& ctx, int body_kind, ObjectRecord* figure);

// Fits every segment's box and makes the figure's box their union.
void figure_update_box(ObjectRecord& figure);
void figure_transform_whole(ObjectRecord& figure, const Matrix4& W, bool update_boxes);
void figure_move_by(ObjectRecord& figure, const Vec3& offset, bool update_boxes);
// Turns the whole figure about its reference point, one world axis after
// the other for each angle that is not zero (X, then Y, then Z).
void figure_rotate_whole(ObjectRecord& figure, double angle_x, double angle_y, double angle_z);

using JointRooms = std::array<JointRoomDegrees, kPieceCount>;

// Fills the joint room of every piece from the limit file.
bool figure_fill_joint_room(FigureContext& ctx, FigurePayload& payload);
// Reads the limit file of the data directory into a room table; false,
// without a word and with the table untouched, when it cannot be read.
bool read_joint_limits(const std::filesystem::path& data_dir, JointRooms& out);

struct FigureBuildRequest {
    int body_kind = 3;
    Sex sex = Sex::Male;
    int population = 1;
    int size_index = 2;
    BodyType body_type = BodyType::Average;
    RangeMode range_mode = RangeMode::Normal;
    SizeMode size_mode = SizeMode::Population;
    int posture = 0;                     // a posture code (figure/posture.h)
    std::filesystem::path posture_file;  // the user posture file of code 99
    Facing facing = Facing::Front;
};

// Builds a complete figure in the reference pose at the file's position
// and makes it current. None, with nothing left in the drawing, on failure.
ObjectRecord* figure_build(FigureContext& ctx, const FigureBuildRequest& request);
// The build request the current body selection stands for.
FigureBuildRequest figure_request_from_selection(const BodySelection& selection);
// Builds a figure from the current selection and moves its reference point
// to the point; with drop_to_floor a floor-locked figure then stands on the floor.
ObjectRecord* figure_place(FigureContext& ctx, const Vec3& point, bool drop_to_floor);
// A figure placed by a click stands on the floor below the clicked point:
// moves it up or down until its lowest point is at height 0.
void figure_stand_on_floor(ObjectRecord& figure);
// Back to the reference pose at the same place, keeping the user's scaling.
bool figure_reset_shape(FigureContext& ctx, ObjectRecord& figure);

}  // namespace fg
