#include "figure/body_kind.h"

#include <array>

namespace fg {

namespace {
constexpr std::array<std::string_view, kBodyKindCount> kFiles = {
    "usa_f.per",  "usa_f1.per", "usa_f2.per", "usa_m.per",  "usa_m1.per",
    "usa_m2.per", "usa_m3.per", "usa_f3.per", "usa_m4.per", "usa_f4.per",
};
}  // namespace

std::string_view body_mesh_file(int body_kind) {
    if (body_kind < 0 || body_kind >= kBodyKindCount) return {};
    return kFiles[std::size_t(body_kind)];
}

std::optional<std::filesystem::path> body_mesh_file_name(const std::filesystem::path& data_dir, int body_kind) {
    const std::string_view file = body_mesh_file(body_kind);
    if (file.empty()) return std::nullopt;
    return data_dir / std::string(file);
}

int body_kind_for(Sex sex, BodyStyle style) {
    // By style: human, robot, stick, skeleton, humanoid.
    static constexpr int male[kBodyStyleCount] = {3, 4, 5, 6, 8};
    static constexpr int female[kBodyStyleCount] = {0, 1, 2, 7, 9};
    const int i = int(style);
    if (i >= kBodyStyleCount) return i;
    return sex_is_male(sex) ? male[i] : female[i];
}

bool body_kind_is_male(int k) { return k == 3 || k == 4 || k == 5 || k == 6 || k == 8; }

bool body_kind_is_human(int k) { return k == 0 || k == 3; }

int body_kind_other_sex(int k) {
    // The skeleton and humanoid codes 6 and 8 stay: the program has always
    // kept them on a change to female.
    static constexpr int other[] = {3, 4, 5, 0, 1, 2, 6, 3, 8, 3};
    if (k < 0 || k >= kBodyKindCount) return k;
    return other[k];
}

}  // namespace fg
