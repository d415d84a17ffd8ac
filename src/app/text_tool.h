#pragma once
// The text tool (17), Tools > Fonts (TEXTREFERENCE) and editing a picked
// text with F3 in the select tool; the dialog that takes the text is
// TEXTENTER.

#include <optional>
#include <string>
#include <string_view>

#include "app/app_context.h"

namespace fg {

// TEXTENTER: the text typed (as the bytes a text stores) or none on
// Cancel. An empty text beeps and keeps the dialog. When editing, the
// dialog opens with the text and shows its font and height; otherwise it
// opens with `offered` (a dimension's measured value, as bytes).
std::optional<std::string> text_enter_dialog(AppContext& app, const TextPayload* editing,
                                             std::string_view offered = {});

// The text tool's press was released at the head-view point: the crosshair
// goes, TEXTENTER asks for the text, OK builds it there.
void text_tool_place(AppContext& app, View& head, const Vec3& view_point);

// A text with the current font, justification and height at a head-view
// point; none when it cannot be built.
ObjectRecord* text_create_at(AppContext& app, View& head, const Vec3& view_point, const std::string& bytes);

// Tools > Fonts: font, justification and height. A height that is not a
// number, or outside 1-255, beeps and keeps the dialog.
void text_reference_dialog(AppContext& app);

// F3 on a selected text: TEXTENTER with its string; OK puts the new string
// in place (one step of Undo) and repaints where it was and is.
void text_edit(AppContext& app, ObjectRecord& text);

}  // namespace fg
