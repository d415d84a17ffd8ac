// The body-mesh data files (one per body kind) read by the figure builder.
#include "datafiles/body_mesh_data.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fg::BodyMeshes meshes;
    fg::body_meshes_read(fg::fuzz::scratch_file("body.dat", data, size), meshes);
    return 0;
}
