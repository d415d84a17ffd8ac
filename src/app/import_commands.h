#pragma once
// File > Import: a drawing file chosen in the "File Import" dialog is merged
// where the user clicks next in the head view (tool 27).

#include "geometry/vec3.h"

namespace fg {

struct AppContext;


// The "File Import" dialog: a drawing file starts the import tool, a DXF
// file is turned down plainly. Then the menu states follow.
void file_import(AppContext& app);
// A click of the import tool at a world point: the remembered file is
// merged there. A file that cannot be read is reported and nothing changes.
// The tool stays, so each further click merges another copy.
bool import_click(AppContext& app, const Vec3& point);

}  // namespace fg
