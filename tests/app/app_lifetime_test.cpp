// The context owns the surfaces its child windows show; the main window
// outlives it. Going, the context must take every child window off the main
// window, or a real window's widgets would outlive the surfaces they paint.
#include <gtest/gtest.h>

#include <memory>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/shell.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {
namespace {

TEST(AppLifetime, TheContextTakesItsChildWindowsOffTheMainWindowAsItGoes) {
    DialogTemplateRegistry templates;
    ASSERT_TRUE(program_dialogs_add(templates));
    HeadlessPlatform headless{templates};
    HeadlessMainWindow window{1000, 700};
    auto app = std::make_unique<AppContext>(headless.platform(), window, templates, ShellOptions{0, {}});
    app->picture_source = [](const std::string&) { return bitmap_make(8, 8, rgb_pack(192, 192, 192)); };
    shell_start(*app, "");
    palette_click(*app, PaletteButton::FourViews);
    ASSERT_EQ(window.placed.size(), 6u);
    app.reset();
    EXPECT_TRUE(window.placed.empty());
}

}  // namespace
}  // namespace fg
