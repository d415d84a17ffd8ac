#pragma once
// The posing dialogs: the custom joint ranges chosen while a figure is
// placed, hiding body pieces of the current figure and the current figure's
// joint centres.

namespace fg {

struct AppContext;

// Custom Joint Ranges: the limit file's ranges, edited piece by piece into
// the figure context's custom range table. True on OK; Cancel ends the
// placing of the figure.
bool joint_range_dialog(AppContext& app);
// Hide Bodypart on the current figure; a beep without one.
void hide_bodypart_dialog(AppContext& app);
// Body Joints Information (People > Information > Joints) of the current figure; a beep without one.
void joint_info_dialog(AppContext& app);

}  // namespace fg
