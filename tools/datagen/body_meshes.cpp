#include "body_meshes.h"

#include "body_file.h"
#include "body_style.h"

namespace fg::datagen {

std::vector<BodyMeshFile> body_mesh_files_build(const Anthropometry& a, const std::filesystem::path& data_dir,
                                                double detail) {
    std::vector<BodyMeshFile> files;
    for (const bool male : {true, false}) {
        const BodySkeleton skeleton = body_skeleton_build(a, data_dir, male);
        for (const BodyStyle style :
             {BodyStyle::Human, BodyStyle::Robot, BodyStyle::Stick, BodyStyle::Skeleton, BodyStyle::Humanoid}) {
            const std::vector<BodyFilePiece> pieces = body_file_pieces(skeleton, style_meshes(skeleton, style, detail));
            BodyMeshFile f{body_file_name(male, style), body_file_bytes(pieces), 0};
            for (const BodyFilePiece& p : pieces) f.faces += static_cast<int>(p.faces.size());
            files.push_back(std::move(f));
        }
    }
    return files;
}

}  // namespace fg::datagen
