#pragma once
// The program's shell over the headless platform, as the app tests drive it:
// the real dialog templates, a 1000 x 700 main window, grey squares for the
// pictures, no start-up picture wait.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/shell.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "resources/dialogs/program_dialogs.h"
#include "resources/menus/generic_menu.h"

namespace fg::test {

struct HeadlessShell : ::testing::Test {
    explicit HeadlessShell(std::filesystem::path data_dir = {})
        : app{headless.platform(), window, templates, ShellOptions{0, std::move(data_dir)}} {}

    DialogTemplateRegistry templates;
    HeadlessPlatform headless{templates};
    HeadlessMainWindow window{1000, 700};
    AppContext app;

    // Registers the templates and the pictures; the shell is not started yet.
    void prepare() {
        ASSERT_TRUE(program_dialogs_add(templates));
        app.picture_source = [](const std::string&) { return bitmap_make(8, 8, rgb_pack(192, 192, 192)); };
    }
    // Starts the shell with no file, as the program starts.
    void start_shell() {
        prepare();
        shell_start(app, "");
    }
    std::string last_message() const {
        return headless.messages.shown.empty() ? std::string() : headless.messages.shown.back().text;
    }
};

}  // namespace fg::test
