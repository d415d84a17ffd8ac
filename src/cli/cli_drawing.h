#pragma once
// Reading and writing drawing files for the subcommands, with the messages
// the GUI shows for the same failures.

#include <filesystem>
#include <vector>

#include "cli/cli_command.h"
#include "drawing/drawing.h"
#include "drawing/drawing_file.h"

namespace fg {

// Errors the object store and the figure code report go to the error stream.
void cli_report_errors_to(Drawing& drawing, CliIo& io);

// Opens a drawing file into an empty drawing as File > Open does; its views
// are kept for writing back. A file that cannot be read is reported with
// the GUI's "Cannot open ..." message and false is returned.
bool cli_drawing_read(CliIo& io, const std::filesystem::path& path, Drawing& drawing, std::vector<StoredView>& views);

// cli_drawing_read for a file that exists; for one that does not yet, an
// empty drawing with a new drawing's view, to be written as a new file.
bool cli_drawing_read_or_new(CliIo& io, const std::filesystem::path& path, Drawing& drawing,
                             std::vector<StoredView>& views);

// Saves every record as File > Save does (the old file kept as .BAK).
bool cli_drawing_write(CliIo& io, const std::filesystem::path& path, const Drawing& drawing,
                       const std::vector<StoredView>& views);

// The figure numbered `number` with all of its segments, for a command
// that moves it; none, reported ("FILE holds no figure N." or "The figure
// ... is incomplete and cannot " + what), when it is missing or cut short.
ObjectRecord* cli_figure_to_move(CliIo& io, const std::filesystem::path& file, Drawing& drawing, int number,
                                 std::string_view what);

// The one FRONT view, in Frame mode, of a new drawing's window.
StoredView cli_new_drawing_view();

}  // namespace fg
