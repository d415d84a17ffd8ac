// FigurantoPRO entry point.
#include <cstdio>

#include "drawing/drawing.h"

int main(int argc, char** argv) {
    fg::Drawing drawing;
    std::printf("FigurantoPRO %s: core libraries built (geometry, drawing list with %zu records).\n",
                FIGURANTO_VERSION, static_cast<std::size_t>(fg::count_of_type(drawing, fg::ObjectType::Any)));
    std::printf("The main window is not built yet.\n");
    if (argc > 1) std::printf("Drawing to open once drawing files exist: %s\n", argv[1]);
    return 0;
}
