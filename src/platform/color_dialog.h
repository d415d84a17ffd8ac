#pragma once
// The system's colour chooser, with the user's 16 custom colours kept by the
// program between uses (and saved with the settings).

#include <array>
#include <optional>

#include "platform/types.h"

namespace fg {

using CustomColors = std::array<Rgb, 16>;

class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // The chosen colour, or none when cancelled. custom is shown and updated.
    virtual std::optional<Rgb> color_choose(Rgb initial, CustomColors& custom) = 0;
};

}  // namespace fg
