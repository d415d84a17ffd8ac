#pragma once
// Dialog templates: declarative records close to a Windows DIALOG resource.
//
// A template names a dialog, gives its caption, size and font, and lists its
// controls in tab order, each with its kind, number, text, rectangle and
// flags. Positions and sizes are dialog units: a quarter of the dialog
// font's average character width horizontally and an eighth of its height
// vertically, so a layout keeps its proportions whatever font is used.
// The Qt factory and the headless builder both build any template; neither
// needs to know which dialog it is.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace fg {

enum class ControlKind {
    Static,       // a text label
    Edit,         // a one-line (or multi-line) text field
    RadioButton,  // checks itself and unchecks the rest of its group
    CheckBox,     // flips on every click
    PushButton,
    DefaultPushButton,  // the button Enter presses
    GroupBox,           // a labelled frame around other controls
    ComboBox,           // a drop-down list: the user picks, never types
    ListBox,            // a single-selection list
    HScrollBar,
    VScrollBar,
    BitmapButton,  // a push button showing the bitmap its text names
    Frame,         // a rectangle the program paints itself
    Meter,         // a progress meter with a range and a position
};

// Control flags; combine with |.
enum ControlFlag : unsigned {
    kControlGroupStart = 1u << 0,  // starts a group (radio buttons, arrow keys)
    kControlTabStop = 1u << 1,
    kControlDisabled = 1u << 2,    // disabled when the dialog opens
    kControlReadOnly = 1u << 3,    // edit: shown but not editable
    kControlMultiLine = 1u << 4,   // edit: several lines; Enter stays in it
    kControlNumberOnly = 1u << 5,  // edit: the user can type digits only
    kControlSorted = 1u << 6,      // combo/list: added strings are kept sorted
    kControlHidden = 1u << 7,      // hidden when the dialog opens
};

// A rectangle in dialog units: origin and size, as a DIALOG resource writes it.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const DialogRect&, const DialogRect&) = default;
};

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int id = 0;        // the control's number; statics may share -1
    std::string text;  // label or initial text; a bitmap button's bitmap name
    DialogRect rect;
    unsigned flags = 0;  // ControlFlag bits
    int text_limit = 0;  // edit: most characters the user may type; 0 = no limit
};

// One control of a template; flags and the edit limit default to none.
ControlTemplate dialog_control(ControlKind kind, int id, std::string text, DialogRect rect, unsigned flags = 0,
                               int text_limit = 0);

struct DialogFont {
    std::string face = "MS Sans Serif";
    int point_size = 8;
};

struct DialogTemplate {
    std::string name;  // the name open_dialog looks it up by
    std::string caption;
    DialogRect rect;  // x and y place the dialog; width and height size it
    DialogFont font;
    std::vector<ControlTemplate> controls;  // in tab order
};

// The pixel size of one average character of the dialog font; one dialog
// unit is a quarter of the width and an eighth of the height.
struct DialogBaseUnits {
    int width = 6;  // an 8-point sans serif at 96 dots per inch
    int height = 13;
};

// Dialog units to pixels, rounded to the nearest pixel as Windows does.
int dialog_x_to_pixels(int x, const DialogBaseUnits& base);
int dialog_y_to_pixels(int y, const DialogBaseUnits& base);
ScreenRect dialog_rect_to_pixels(const DialogRect& rect, const DialogBaseUnits& base);

const ControlTemplate* dialog_control(const DialogTemplate& dialog, int id);
bool control_is_button(ControlKind kind);  // push, default push and bitmap buttons
// The radio buttons of the group that holds id: from the control with the
// group-start flag at or before it up to the next one, in template order.
// Empty when id is not a radio button.
std::vector<int> radio_group_of(const DialogTemplate& dialog, int id);
// The button Enter presses: the template's default push button, else OK (1).
int dialog_default_button(const DialogTemplate& dialog);

// What is wrong with a template, one line per fault (empty when sound): a
// missing name, two controls with one number (statics with -1 excepted), a
// control outside the dialog, a negative text limit.
std::vector<std::string> dialog_template_check(const DialogTemplate& dialog);

// The templates the program knows, looked up by name (letter case ignored,
// as resource names are).
class DialogTemplateRegistry {
public:
    // Adds a template; refuses (returns false) one that fails
    // dialog_template_check or whose name is taken.
    bool add(DialogTemplate dialog);
    // A deque, so a template found once keeps its address as others are added.
    const std::deque<DialogTemplate>& all() const { return templates_; }

private:
    std::deque<DialogTemplate> templates_;
};

const DialogTemplate* dialog_template_find(const DialogTemplateRegistry& registry, std::string_view name);

}  // namespace fg
