#pragma once
// A running shell over the headless platform and the generated data files,
// with helpers to answer the body dialogs and place a figure.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure/figure.h"
#include "headless_shell.h"
#include "view/view_layout.h"

namespace fg::test {

struct FigureShell : HeadlessShell {
    using Script = HeadlessDialogHost::Script;

    FigureShell() : HeadlessShell(FIGURANTO_TEST_DATA_DIR) {}
    std::vector<std::string> captions;

    void SetUp() override { start_shell(); }
    // Each script records the dialog's caption before acting.
    void script(Script s) {
        headless.dialogs.push_script([this, s](HeadlessDialog& d) {
            captions.push_back(d.caption());
            s(d);
        });
    }
    static Script ok() {
        return [](HeadlessDialog& d) { d.click(kIdOk); };
    }
    ObjectRecord* add_figure(Script body_select) {
        script(std::move(body_select));
        script(ok());  // Body Information
        script(ok());  // Body Postures: the natural stand, facing front
        palette_click(app, PaletteButton::AddFigure);
        click_head_view();
        return app.drawing.current_figure;
    }
    // The placement tool takes the next click in the head view.
    void click_head_view() {
        if (app.tool.current != kToolPlaceFigure) return;
        WindowSurface& s = *views_head(app.views)->surface;
        const ScreenPoint centre{surface_width(s) / 2, surface_height(s) / 2};
        surface_send_mouse(s, MouseEvent{MouseAction::Down, centre, MouseButton::Left, kMouseLeftHeld, {}});
    }
    const FigurePayload& current() const { return figure_payload(*app.drawing.current_figure); }
};

}  // namespace fg::test
