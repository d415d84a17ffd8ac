#pragma once
// Tools > Options > Auto Save: the autosave interval.

namespace fg {

struct AppContext;

inline constexpr int kAutosaveMaxMinutes = 120;

void autosave_dialog(AppContext& app);

}  // namespace fg
