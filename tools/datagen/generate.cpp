#include "generate.h"

#include <cstdio>

#include "body_meshes.h"
#include "devices.h"
#include "footprint.h"
#include "gait.h"
#include "hands.h"
#include "help_pages.h"
#include "joints.h"
#include "mass_model.h"
#include "population.h"
#include "postures.h"
#include "text_out.h"

namespace fg::datagen {

int generate_all(const std::filesystem::path& data_dir, const std::filesystem::path& out_dir) {
    int count = 0;
    const Anthropometry anthropometry = anthropometry_load(data_dir);
    const std::vector<PopulationFile> populations = population_files_build(anthropometry, data_dir);
    for (const PopulationFile& f : populations) {
        save_bytes(out_dir, f.name, population_file_text(f));
        ++count;
    }
    const JointTable joints = joint_table_load(data_dir);
    save_bytes(out_dir, "limit.dat", limit_file_text(joints));
    ++count;
    save_bytes(out_dir, "perpost.dat", posture_file_text(postures_load(joints, data_dir)));
    ++count;
    for (const bool male : {true, false}) {
        const char* name = male ? "antro1.dat" : "antro1f.dat";
        const MassModel mass = mass_model_build(anthropometry, populations, data_dir, male);
        save_bytes(out_dir, name, mass_model_bytes(mass));
        std::printf("figuranto_datagen: %s inertia fits within %.0f %% of the segment model\n", name,
                    100.0 * mass.worst_inertia_error);
        ++count;
    }
    save_bytes(out_dir, "walk.dat", gait_file_text(gait_build(joints, data_dir)));
    ++count;
    save_bytes(out_dir, "footprn2.dat", footprints_bytes(footprints_build(anthropometry, data_dir)));
    ++count;
    const HandGrips grips = hand_grips_build(joints, anthropometry, data_dir);
    save_bytes(out_dir, "rhand.dat", hand_file_text("rhand.dat", grips.right));
    save_bytes(out_dir, "lhand.dat", hand_file_text("lhand.dat", grips.left));
    count += 2;
    for (const HelpPage& page : help_pages_build(populations, data_dir)) {
        save_bytes(out_dir, page.name, page.text);
        ++count;
    }
    for (const BodyMeshFile& f : body_mesh_files_build(anthropometry, data_dir, body_mesh_detail)) {
        save_bytes(out_dir, f.name, f.bytes);
        std::printf("figuranto_datagen: %s has %d faces\n", f.name.c_str(), f.faces);
        ++count;
    }
    // The device drawings are built from the body files just written.
    for (const DeviceDrawing& f : device_drawings_build(joints, data_dir, out_dir)) {
        save_bytes(out_dir, f.name, std::string(f.bytes.begin(), f.bytes.end()));
        std::printf("figuranto_datagen: %s has a figure and %d solids\n", f.name.c_str(), f.solids);
        ++count;
    }
    return count;
}

}  // namespace fg::datagen
