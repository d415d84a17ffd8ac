// The body dialogs: choosing the next figure's body (BODYSELECT, CHILDAGE,
// HEIGHTWEIGHT, CUSTOM, BODYINFORMATION) and changing or showing an
// existing figure's (MODIBODY, BODYSIZEINFO).

#include <array>

#include "resources/dialogs/body_dialog_ids.h"
#include "resources/dialogs/body_dialog_parts.h"
#include "resources/dialogs/count_dialog_parts.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

using K = ControlKind;

ControlTemplate control(K kind, int id, std::string text, DialogRect r, unsigned flags = 0) {
    ControlTemplate t;
    t.kind = kind;
    t.id = id;
    t.text = std::move(text);
    t.rect = r;
    t.flags = flags;
    return t;
}

ControlTemplate label(std::string text, DialogRect r, int id = -1) {
    return control(K::Static, id, std::move(text), r);
}

// A group box with radio buttons one below the other.
void radio_column(std::vector<ControlTemplate>& out, const std::string& title, int x, int y, int width,
                  const std::vector<std::pair<int, std::string>>& buttons) {
    out.push_back(control(K::GroupBox, -1, title, {x, y, width, 14 + 12 * int(buttons.size())}, kControlGroupStart));
    for (std::size_t i = 0; i < buttons.size(); ++i)
        out.push_back(control(K::RadioButton, buttons[i].first, buttons[i].second,
                              {x + 6, y + 11 + 12 * int(i), width - 10, 10},
                              i == 0 ? kControlGroupStart | kControlTabStop : 0u));
}

void ok_cancel(std::vector<ControlTemplate>& out, int x, int y) {
    out.push_back(control(K::DefaultPushButton, 1, "OK", {x, y, 44, 14}, kControlGroupStart | kControlTabStop));
    out.push_back(control(K::PushButton, 2, "Cancel", {x, y + 18, 44, 14}, kControlTabStop));
}

const std::vector<std::pair<int, std::string>> kSexButtons = {{kIdMale, "Male"}, {kIdFemale, "Female"}};
const std::vector<std::pair<int, std::string>> kSizeButtons = {{167, "Extra Small (2.5%)"},
                                                               {168, "Small (5%)"},
                                                               {169, "Average (50%)"},
                                                               {170, "Large (95%)"},
                                                               {171, "Extra Large (97.5%)"}};
const std::vector<std::pair<int, std::string>> kTypeButtons = {{174, "Heavy"}, {175, "Average"}, {176, "Thin"}};
const std::vector<std::pair<int, std::string>> kDatabaseButtons = {
    {181, "U.S.A (1988 US Army)"}, {182, "Britain"}, {183, "Germany"},      {184, "France"},
    {185, "North Europe"},         {186, "Poland"},  {187, "South China"},  {188, "India"},
    {189, "Switzerland"},          {190, "Japan"},   {191, "NASA-STD-3000"}};

// The pieces' buttons in CUSTOM: the first nine characters name the part,
// the rest the side.
constexpr std::array<const char*, 16> kPieceButtons = {"Chest",        "Neck",         "Upper Arm L.", "Upper Arm R.",
                                                       "Abdomen",      "Thigh     L.", "Thigh     R.", "Fore Arm  L.",
                                                       "Fore Arm  R.", "Lower Leg L.", "Lower Leg R.", "Foot      L.",
                                                       "Hand      R.", "Hand      L.", "Foot      R.", "Head"};

// The 48 read-only dimension fields, height and weight, with their labels.
void dimension_table(std::vector<ControlTemplate>& out, int x, int y, bool weight_editable) {
    out.push_back(label("Width", {x + 62, y, 30, 8}));
    out.push_back(label("Length", {x + 96, y, 30, 8}));
    out.push_back(label("Depth", {x + 130, y, 30, 8}));
    for (int i = 0; i < 16; ++i) {
        const int row = y + 10 + 12 * i;
        out.push_back(label(kPieceButtons[std::size_t(i)], {x, row + 2, 58, 8}));
        for (int a = 0; a < 3; ++a)
            out.push_back(
                control(K::Edit, kIdDimensionFirst + 3 * i + a, "", {x + 62 + 34 * a, row, 32, 11}, kControlReadOnly));
    }
    const int bottom = y + 10 + 12 * 16 + 4;
    out.push_back(label("Height:", {x, bottom + 2, 40, 8}));
    out.push_back(label("", {x + 62, bottom + 2, 40, 8}, kIdBodyHeight));
    out.push_back(label("Weight:", {x, bottom + 16, 40, 8}));
    out.push_back(control(K::Edit, kIdBodyWeight, "", {x + 62, bottom + 14, 40, 11},
                          weight_editable ? unsigned(kControlTabStop) : unsigned(kControlReadOnly)));
    out.push_back(label("(cm)", {x + 106, bottom + 2, 30, 8}, kIdLengthUnit));
    out.push_back(label("(kg)", {x + 106, bottom + 16, 30, 8}, kIdMassUnit));
}

}  // namespace

const char* body_piece_button_text(int piece) { return kPieceButtons[std::size_t(piece)]; }

void body_piece_buttons_add(std::vector<ControlTemplate>& out, int x, int y) {
    for (int i = 0; i < 16; ++i)
        out.push_back(control(K::PushButton, kIdPieceButtonFirst + i, kPieceButtons[std::size_t(i)],
                              {x + 70 * (i % 2), y + 14 * (i / 2), 66, 12}, kControlTabStop));
}

void figure_description_add(std::vector<ControlTemplate>& out, int x, int y) {
    const std::pair<int, const char*> rows[] = {{kIdSizeInfoSex, "Sex:"},
                                                {kIdSizeInfoPopulation, "Population:"},
                                                {kIdSizeInfoPercentile, "Percentile:"},
                                                {kIdSizeInfoAge, "Age:"}};
    for (int i = 0; i < 4; ++i) {
        out.push_back(label(rows[i].second, {x, y + 14 * i, 50, 8}));
        out.push_back(label("", {x + 54, y + 14 * i, 60, 8}, rows[i].first));
    }
}

DialogTemplate dialog_bodyselect() {
    DialogTemplate d;
    d.name = "BODYSELECT";
    d.caption = "Body Selection";
    d.rect = {20, 20, 330, 232};
    auto& c = d.controls;
    radio_column(c, "Sex", 6, 4, 70, kSexButtons);
    radio_column(c, "Size", 6, 46, 100, kSizeButtons);
    radio_column(c, "Body Type", 6, 124, 70, kTypeButtons);
    radio_column(c, "Age", 6, 178, 70, {{kIdAdult, "Adult"}, {kIdChild, "Child"}});
    radio_column(c, "Database", 112, 4, 104, kDatabaseButtons);
    radio_column(c, "Joint Range", 112, 154, 104,
                 {{kIdRangeNormal, "Normal"}, {kIdRangeCustom, "Customize"}, {kIdRangeFree, "Free"}});
    radio_column(c, "Customize Size", 222, 4, 100,
                 {{kIdSizeNo, "No"}, {kIdSizeManual, "Manual"}, {kIdSizeAutomatic, "Automatic"}});
    radio_column(c, "Style", 222, 58, 100,
                 {{301, "Human"}, {302, "Robot"}, {303, "Stick Figure"}, {304, "Skeleton"}, {305, "Humanoid"}});
    ok_cancel(c, 250, 190);
    return d;
}

DialogTemplate dialog_childage() {
    DialogTemplate d;
    d.name = "CHILDAGE";
    d.caption = "Child Age";
    d.rect = {40, 40, 136, 56};
    // The shared spin edit of the count dialogs: typed ages are clamped
    // into 3-12 on OK, a text that is no number beeps.
    spin_edit_add(d, "Age (3..12):", kIdAge, kIdAgeUp, kIdAgeDown, 10);
    ok_cancel_add(d, 34);
    return d;
}

DialogTemplate dialog_heightweight() {
    DialogTemplate d;
    d.name = "HEIGHTWEIGHT";
    d.caption = "Height & Weight";
    d.rect = {40, 40, 170, 76};
    d.controls = {
        label("Height:", {6, 8, 34, 8}),
        control(K::Edit, kIdHeight, "", {44, 6, 50, 12}, kControlTabStop | kControlGroupStart),
        label("(cm)", {98, 8, 30, 8}, kIdHeightUnit),
        label("Weight:", {6, 26, 34, 8}),
        control(K::Edit, kIdWeight, "", {44, 24, 50, 12}, kControlTabStop),
        label("(kg)", {98, 26, 30, 8}, kIdWeightUnit),
    };
    ok_cancel(d.controls, 0, 0);
    d.controls[6].rect = {20, 52, 44, 14};
    d.controls[7].rect = {90, 52, 44, 14};
    return d;
}

DialogTemplate dialog_bodyinformation() {
    DialogTemplate d;
    d.name = "BODYINFORMATION";
    d.caption = "Body Information";
    d.rect = {40, 40, 190, 112};
    d.controls = {
        label("Population:", {6, 8, 50, 8}), label("", {60, 8, 120, 8}, kIdInfoPopulation),
        label("Sex:", {6, 20, 50, 8}),       label("", {60, 20, 120, 8}, kIdInfoSex),
        label("Age:", {6, 32, 50, 8}),       label("", {60, 32, 120, 8}, kIdInfoAge),
        label("Stature:", {6, 44, 50, 8}),   label("", {60, 44, 120, 8}, kIdInfoStature),
        label("Body mass:", {6, 56, 50, 8}), label("", {60, 56, 120, 8}, kIdInfoMass),
    };
    ok_cancel(d.controls, 0, 0);
    d.controls[10].rect = {30, 88, 44, 14};
    d.controls[11].rect = {110, 88, 44, 14};
    return d;
}

DialogTemplate dialog_custom() {
    DialogTemplate d;
    d.name = "CUSTOM";
    d.caption = "Customize";
    d.rect = {10, 10, 330, 250};
    auto& c = d.controls;
    dimension_table(c, 6, 4, true);
    body_piece_buttons_add(c, 182, 14);
    c.push_back(label("", {182, 134, 70, 8}, kIdPieceLabel));
    c.push_back(label("Width", {182, 148, 40, 8}));
    c.push_back(control(K::Edit, kIdPieceX, "", {226, 146, 40, 11}, kControlTabStop));
    c.push_back(label("Length", {182, 162, 40, 8}));
    c.push_back(control(K::Edit, kIdPieceY, "", {226, 160, 40, 11}, kControlTabStop));
    c.push_back(label("Depth", {182, 176, 40, 8}));
    c.push_back(control(K::Edit, kIdPieceZ, "", {226, 174, 40, 11}, kControlTabStop));
    c.push_back(control(K::CheckBox, kIdSymmetrical, "Symmetrical", {182, 192, 70, 10}, kControlTabStop));
    ok_cancel(c, 0, 0);
    c[c.size() - 2].rect = {200, 226, 44, 14};
    c[c.size() - 1].rect = {260, 226, 44, 14};
    return d;
}

DialogTemplate dialog_modibody() {
    DialogTemplate d;
    d.name = "MODIBODY";
    d.caption = "Modify Body";
    d.rect = {20, 20, 330, 200};
    auto& c = d.controls;
    radio_column(c, "Sex", 6, 4, 70, kSexButtons);
    radio_column(c, "Size", 6, 46, 100, kSizeButtons);
    radio_column(c, "Body Type", 6, 124, 70, kTypeButtons);
    radio_column(c, "Database", 112, 4, 104, kDatabaseButtons);
    radio_column(c, "Part", 222, 4, 100,
                 {{192, "Whole Body"},
                  {193, "Head"},
                  {194, "Neck"},
                  {195, "Chest"},
                  {196, "Upper Arm"},
                  {197, "Fore Arm"},
                  {198, "Hand"},
                  {199, "Abdomen"},
                  {200, "Upper Leg"},
                  {201, "Lower Leg"},
                  {202, "Foot"}});
    ok_cancel(c, 120, 160);
    c[c.size() - 1].rect = {170, 160, 44, 14};
    return d;
}

DialogTemplate dialog_bodysizeinfo() {
    DialogTemplate d;
    d.name = "BODYSIZEINFO";
    d.caption = "Body Size Information";
    d.rect = {10, 10, 300, 250};
    auto& c = d.controls;
    dimension_table(c, 6, 4, false);
    figure_description_add(c, 182, 14);
    c.push_back(control(K::PushButton, kIdPrint, "Print", {190, 226, 44, 14}, kControlTabStop | kControlGroupStart));
    c.push_back(control(K::DefaultPushButton, 2, "Cancel", {246, 226, 44, 14}, kControlTabStop));
    return d;
}

}  // namespace fg
