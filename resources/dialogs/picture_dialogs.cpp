#include "resources/dialogs/picture_dialog_ids.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

using namespace picture_ids;
using K = ControlKind;
constexpr unsigned kTab = kControlTabStop;
constexpr unsigned kFirst = kControlTabStop | kControlGroupStart;

// Save As, raster pictures: colours, size and outline.
DialogTemplate dialog_convertpaint() {
    DialogTemplate d;
    d.name = "CONVERTPAINT";
    d.caption = "Paint Image Conversion Configures:";
    d.rect = {0, 0, 250, 150};
    d.controls = {
        dialog_control(K::GroupBox, 100, "Format", {6, 4, 74, 52}),
        dialog_control(K::RadioButton, kFormatColour, "Color", {12, 16, 60, 10}, kFirst),
        dialog_control(K::RadioButton, kFormatBlackWhite, "B && W", {12, 28, 60, 10}, kTab),
        dialog_control(K::RadioButton, kFormatGrey, "Grayscale", {12, 40, 60, 10}, kTab),
        dialog_control(K::GroupBox, kInversionGroup, "Color Inversion", {6, 60, 74, 52}),
        dialog_control(K::RadioButton, kInversionNormal, "Normal", {12, 72, 64, 10}, kFirst),
        dialog_control(K::RadioButton, kInversionNormal + 1, "Invert", {12, 84, 64, 10}, kTab),
        dialog_control(K::RadioButton, kInversionLast, "Reverse B && W", {12, 96, 64, 10}, kTab),
        dialog_control(K::GroupBox, 110, "Size", {86, 4, 100, 88}),
        dialog_control(K::RadioButton, kSizeCga, "CGA (320x200)", {92, 16, 90, 10}, kFirst),
        dialog_control(K::RadioButton, kSizeEga, "EGA (640x350)", {92, 28, 90, 10}, kTab),
        dialog_control(K::RadioButton, 113, "VGA (640x480)", {92, 40, 90, 10}, kTab),
        dialog_control(K::RadioButton, 114, "    (720x348)", {92, 52, 90, 10}, kTab),
        dialog_control(K::RadioButton, 115, "    (960x432)", {92, 64, 90, 10}, kTab),
        dialog_control(K::RadioButton, kSizeLast, "    (2400x1800)", {92, 76, 90, 10}, kTab),
        dialog_control(K::GroupBox, 117, "Output Types", {86, 96, 100, 40}),
        dialog_control(K::RadioButton, kPaintNormal, "Normal", {92, 108, 80, 10}, kFirst),
        dialog_control(K::RadioButton, kPaintOutline, "Outline", {92, 120, 80, 10}, kTab),
        dialog_control(K::DefaultPushButton, 1, "OK", {196, 8, 48, 14}, kFirst),
        dialog_control(K::PushButton, 2, "Cancel", {196, 28, 48, 14}, kTab),
    };
    return d;
}

// Save As, line pictures: colours, units and outline.
DialogTemplate dialog_convertdraw() {
    DialogTemplate d;
    d.name = "CONVERTDRAW";
    d.caption = "2D Drawing Conversion Configures:";
    d.rect = {0, 0, 250, 150};
    d.controls = {
        dialog_control(K::GroupBox, 100, "Format", {6, 4, 74, 40}),
        dialog_control(K::RadioButton, kFormatColour, "Color", {12, 16, 60, 10}, kFirst),
        dialog_control(K::RadioButton, kFormatBlackWhite, "B && W", {12, 28, 60, 10}, kTab),
        dialog_control(K::GroupBox, kInversionGroup, "Color Inversion", {6, 48, 74, 52}),
        dialog_control(K::RadioButton, kInversionNormal, "Normal", {12, 60, 64, 10}, kFirst),
        dialog_control(K::RadioButton, kInversionNormal + 1, "Invert", {12, 72, 64, 10}, kTab),
        dialog_control(K::RadioButton, kInversionLast, "Reverse B && W", {12, 84, 64, 10}, kTab),
        dialog_control(K::GroupBox, 110, "Units", {86, 4, 100, 76}),
        dialog_control(K::RadioButton, kUnitFirst, "Inches", {92, 16, 90, 10}, kFirst),
        dialog_control(K::RadioButton, 112, "Feet", {92, 28, 90, 10}, kTab),
        dialog_control(K::RadioButton, 113, "Millimeters", {92, 40, 90, 10}, kTab),
        dialog_control(K::RadioButton, 114, "Centimeters", {92, 52, 90, 10}, kTab),
        dialog_control(K::RadioButton, kUnitLast, "Meters", {92, 64, 90, 10}, kTab),
        dialog_control(K::GroupBox, kOutputGroup, "Output Types", {86, 84, 100, 40}),
        dialog_control(K::RadioButton, kDrawNormal, "Normal", {92, 96, 80, 10}, kFirst),
        dialog_control(K::RadioButton, kDrawOutline, "Outline", {92, 108, 80, 10}, kTab),
        dialog_control(K::DefaultPushButton, 1, "OK", {196, 8, 48, 14}, kFirst),
        dialog_control(K::PushButton, 2, "Cancel", {196, 28, 48, 14}, kTab),
    };
    return d;
}

// File > Page Setup: how the printed picture is coloured and fitted.
DialogTemplate dialog_pagesetup() {
    DialogTemplate d;
    d.name = "PAGESETUP";
    d.caption = "Page Setup";
    d.rect = {0, 0, 210, 100};
    d.controls = {
        dialog_control(K::GroupBox, 104, "Format:", {6, 4, 74, 52}),
        dialog_control(K::RadioButton, kPageColour, "Color", {12, 16, 60, 10}, kFirst),
        dialog_control(K::RadioButton, kPageColour + 1, "B && W", {12, 28, 60, 10}, kTab),
        dialog_control(K::RadioButton, kPageGrey, "Grayscale", {12, 40, 60, 10}, kTab),
        dialog_control(K::GroupBox, 108, "Fit:", {86, 4, 64, 88}),
        dialog_control(K::RadioButton, kFitStage, "Fit to Stage", {92, 16, 56, 10}, kFirst),
        dialog_control(K::RadioButton, kFitExtents, "Fit to Extents", {92, 28, 56, 10}, kTab),
        dialog_control(K::RadioButton, kFitUser, "User Scale", {92, 40, 56, 10}, kTab),
        dialog_control(K::Edit, kScaleEdit, "", {92, 54, 50, 12}, kFirst, 20),
        dialog_control(K::DefaultPushButton, 1, "OK", {156, 8, 48, 14}, kFirst),
        dialog_control(K::PushButton, 2, "Cancel", {156, 28, 48, 14}, kTab),
    };
    return d;
}

// The window of a running print job: its Cancel (or any command) stops it.
DialogTemplate dialog_printdlgbox() {
    DialogTemplate d;
    d.name = "PrintDlgBox";
    d.caption = "Print";
    d.rect = {0, 0, 140, 56};
    d.controls = {
        dialog_control(K::Static, kPrintingText, "Printing...", {10, 8, 120, 10}),
        dialog_control(K::DefaultPushButton, 2, "Cancel", {46, 32, 48, 14}, kFirst),
    };
    return d;
}

}  // namespace fg
