#pragma once
// What the drawing reader must say about each damaged file in drawing/: a
// part of the refusal that names the record (or the part of the file) and
// the fault. A file in the folder without an entry here fails the tests.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fg::bad_drawings {

inline std::filesystem::path folder() { return FIGURANTO_BAD_DRAWINGS_DIR; }

inline const std::map<std::string, std::string>& expected() {
    static const std::map<std::string, std::string> table{
        {"truncated_header.fgp", "it is not a FigurantoPRO drawing"},
        {"not_a_drawing.fgp", "it is not a FigurantoPRO drawing"},
        {"bad_version.fgp", "the version is damaged"},
        {"negative_view_count.fgp", "the view list is damaged"},
        {"view_count_beyond_file.fgp", "the view list is damaged"},
        {"bad_view_type.fgp", "view 1 is damaged"},
        {"bad_render_mode.fgp", "view 1 is damaged"},
        {"truncated_record_header.fgp", "record 2: the record header is cut short"},
        {"truncated_record.fgp", "record 50: the record is cut short"},
        {"size_below_152.fgp", "record 2: the record size is impossible"},
        {"size_absurd.fgp", "record 2: the record size is impossible"},
        {"size_beyond_file.fgp", "record 2: the record is cut short"},
        {"flat_count_mismatch.fgp", "record 1: the flat shape's size does not match its point count"},
        {"mesh_count_mismatch.fgp", "record 2: the mesh's size does not match its vertex and face counts"},
        {"lines_count_mismatch.fgp", "record 3: the line set's size does not match its count"},
        {"negative_face_count.fgp", "record 2: the mesh has a negative vertex or face count"},
        {"face_index_out_of_range.fgp", "record 2: a mesh face names a vertex that does not exist"},
        {"face_index_negative.fgp", "record 2: a mesh face names a vertex that does not exist"},
        {"nan_coordinate.fgp", "record 1: the flat shape has a point that is not a number or too large"},
        {"infinite_vertex.fgp", "record 2: the mesh has a vertex that is not a number or too large"},
        {"nan_in_header.fgp", "record 3: a point of the record header is not a number or too large"},
        {"nan_in_matrix.fgp", "record 2: the record matrix holds a value that is not a number or too large"},
        {"nan_in_figure.fgp", "record 4: the figure record holds a value that is not a number or too large"},
        {"unterminated_name.fgp", "record 1: the record name is not terminated"},
        {"unknown_type.fgp", "record 1: the record type is unknown"},
        {"figure_wrong_size.fgp", "record 4: the figure record has the wrong size"},
        {"figure_missing_segments.fgp", "record 4: the figure is missing some of its body segments"},
        {"figure_number_damaged.fgp", "record 4: the figure's number is damaged"},
        {"segment_outside_figure.fgp", "record 2: a body segment stands outside its figure"},
        {"segment_of_another_figure.fgp", "record 14: the figure is missing some of its body segments"},
        {"old_mesh_larger_than_record.fgp", "record 1: the mesh is larger than its record"},
        {"old_unknown_type.fgp", "record 1: the record type is unknown"},
    };
    return table;
}

// Every file of the folder, by name, sorted.
inline std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        if (entry.is_regular_file() && entry.path().extension() == ".fgp")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace fg::bad_drawings
