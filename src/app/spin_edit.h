#pragma once
// The spin edit of the program's count dialogs: an edit of up to three
// digits with an up and a down arrow. The arrows step by one within the
// range; OK takes the typed count clamped into the range, and a text that
// is no whole number beeps and keeps the dialog open.

#include <optional>
#include <string>

#include "platform/dialog.h"

namespace fg {

struct AppContext;

struct SpinEdit {
    int edit;
    int up;
    int down;
    int minimum;
    int maximum;
};

// Shows the value, clamped into the range.
void spin_edit_show(Dialog& d, const SpinEdit& spin, int value);

// A click on one of the arrows steps the count (a text that is no number
// steps from the least). False for any other control.
bool spin_edit_click(Dialog& d, const SpinEdit& spin, int id);

// The typed count clamped into the range; none for a text that is no whole number.
std::optional<int> spin_edit_read(const Dialog& d, const SpinEdit& spin);

// A whole number of decimal digits (a leading sign allowed); none otherwise.
std::optional<int> whole_number(const std::string& text);

// Runs a dialog of one spin edit starting at `value`; the count on OK,
// none on Cancel. A caption, when given, replaces the template's.
std::optional<int> spin_count_dialog(AppContext& app, const char* dialog, const SpinEdit& spin, int value,
                                     const char* caption = nullptr);

}  // namespace fg
