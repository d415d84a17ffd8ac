// The text dialogs: TEXTENTER (the text tool, editing a text, a dimension's
// label), TEXTREFERENCE (Tools > Fonts: font, justification and height) and
// DIMENSION (the kind the dimension tool measures).

#include "resources/dialogs/count_dialog_parts.h"
#include "resources/dialogs/program_dialogs.h"
#include "resources/dialogs/text_dialog_ids.h"

namespace fg {

namespace {

using K = ControlKind;
using namespace text_ids;
// For the first radio of a set and for edits. The other radios get 0, so Tab enters a set once and
// the group flag keeps neighbouring sets apart.
constexpr unsigned kFirstInGroup = kControlTabStop | kControlGroupStart;

}  // namespace

// The text, font and height lines start empty but have numbers, so whoever opens the dialog can
// fill them in. The label is numbered too, which lets its wording change with the use.
DialogTemplate dialog_textenter() {
    DialogTemplate d;
    d.name = "TEXTENTER";
    d.caption = "Text";
    d.rect = {0, 0, 230, 84};
    d.controls.push_back(dialog_control(K::Static, kTextLabel, "&Enter Text:", {8, 6, 80, 10}));
    d.controls.push_back(dialog_control(K::Edit, kText, "", {8, 18, 214, 12}, kFirstInGroup, kTextLimit));
    d.controls.push_back(dialog_control(K::Static, kFontLine, "", {8, 36, 140, 10}));
    d.controls.push_back(dialog_control(K::Static, kHeightLine, "", {8, 48, 140, 10}));
    ok_cancel_add(d, 64);
    return d;
}

// Font and justification are separate radio groups, and the height edit opens a third group that
// ends the second.
DialogTemplate dialog_textreference() {
    DialogTemplate d;
    d.name = "TEXTREFERENCE";
    d.caption = "Text";
    d.rect = {0, 0, 196, 150};
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Style:", {6, 4, 88, 122}));
    const char* fonts[] = {"Roman Light", "Roman",        "Roman Heavy",  "Greek Light", "Greek",
                           "Italic",      "Italic Heavy", "Script Light", "Script"};
    // Control number less kFontFirst is the stored font index, so the array must keep that order.
    // Script, k 8, is 109 at y 112. A tenth font would take the free 110, but an eleventh would
    // collide with kJustifyFirst.
    for (int k = 0; k < 9; ++k)
        d.controls.push_back(dialog_control(K::RadioButton, kFontFirst + k, fonts[k], {12, 16 + 12 * k, 78, 10},
                                            k == 0 ? kFirstInGroup : 0u));
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Justification:", {102, 4, 88, 50}));
    const char* justifications[] = {"Left", "Center", "Right"};
    // Right, k 2, becomes 113 at y 40 and ends at 50, inside the box that closes at 54.
    for (int k = 0; k < 3; ++k)
        d.controls.push_back(dialog_control(K::RadioButton, kJustifyFirst + k, justifications[k],
                                            {108, 16 + 12 * k, 78, 10}, k == 0 ? kFirstInGroup : 0u));
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Height:", {102, 60, 88, 30}));
    d.controls.push_back(dialog_control(K::Edit, kHeight, "", {108, 72, 76, 12}, kFirstInGroup, 12));
    ok_cancel_add(d, 130);
    return d;
}

// The kind is read back from the radio's offset, so reordering the kinds would change the meaning
// of stored values.
DialogTemplate dialog_dimension() {
    DialogTemplate d;
    d.name = "DIMENSION";
    d.caption = "Dimension";
    d.rect = {0, 0, 120, 96};
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Kind:", {6, 4, 108, 62}));
    const char* kinds[] = {"&Horizontal", "&Vertical", "&Aligned", "A&ngled"};
    // The k in the number and in the position is the same: Angled is 104 at y 52. Its access key
    // is N because Aligned already uses A.
    for (int k = 0; k < 4; ++k)
        d.controls.push_back(dialog_control(K::RadioButton, kDimensionKindFirst + k, kinds[k],
                                            {12, 16 + 12 * k, 96, 10}, k == 0 ? kFirstInGroup : 0u));
    ok_cancel_add(d, 74);
    return d;
}

}  // namespace fg
