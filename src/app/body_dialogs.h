#pragma once
// The body dialogs' logic. Each runs its template modally and returns
// whether it ended with OK; what the user chose goes into the figure
// context (selection, custom template) or, for Modify Body, into the figure.

#include <string>

namespace fg {

struct AppContext;
class Dialog;
struct FigurePayload;

// Lengths in inches and masses in pounds for the inch and foot units.
bool units_imperial(const AppContext& app);

bool body_select_dialog(AppContext& app);
bool child_age_dialog(AppContext& app);
bool height_weight_dialog(AppContext& app);
bool custom_size_dialog(AppContext& app);
bool body_information_dialog(AppContext& app);
// Modify Body on the selected figure; OK runs Change Body. False when
// nothing is selected (a beep) or the dialog was cancelled.
bool modify_body_dialog(AppContext& app);
// Body Size Information of the first selected figure.
void body_size_info_dialog(AppContext& app);

// The figure description of the information dialogs (controls 201-204):
// sex, population, percentile or size mode, age.
void figure_description_show(Dialog& d, const FigurePayload& p);

}  // namespace fg
