#include "test_dir.h"
#include "app/recording_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "app/axis_symbol.h"
#include "app/headless_shell.h"
#include "resources/dialogs/recording_dialog_ids.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// The shell with a drawing directory of its own, where recordings go.
struct Recordings : test::HeadlessShell {
    fs::path dir;

    void SetUp() override {
        dir = test::fresh_test_dir("fg_recordings_");
        start_shell();
        app.settings.drawing_dir = dir.string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Puts a patch of colours that tells `seed` apart onto the head view.
    void paint_screen(int seed) {
        Bitmap patch = bitmap_make(60, 40, rgb_pack(static_cast<std::uint8_t>(seed * 50), 90, 200));
        bitmap_set(patch, seed, seed, kRgbBlack);
        surface_canvas(*views_head(app.views)->surface).draw_bitmap_at(patch, {10, 10}, BlitMode::Copy);
    }
    Bitmap screen() { return drawing_area_picture(app).pixels; }

    void type_name(const std::string& name) {
        headless.dialogs.push_script([name](HeadlessDialog& d) {
            d.type_text(kNewRecordingName, name);
            d.click(kIdOk);
        });
    }
    void new_recording(const std::string& name) {
        type_name(name);
        dispatch_command(app, Command::NewRecording);
    }
    // Runs the editor with one script per dialog shown.
    void edit(std::vector<HeadlessDialogHost::Script> scripts) {
        for (auto& s : scripts) headless.dialogs.push_script(std::move(s));
        dispatch_command(app, Command::EditRecording);
        EXPECT_EQ(headless.dialogs.scripts_left(), 0u);
    }
    static HeadlessDialogHost::Script press(int id) {
        return [id](HeadlessDialog& d) { d.click(id); };
    }
    Bitmap frame_file(const std::string& name) {
        FramePicture p;
        EXPECT_TRUE(frame_picture_read(dir / name, p).ok) << name;
        return p.pixels;
    }
};

TEST_F(Recordings, NewAsksForFourLettersAndOpensTheEditingItems) {
    for (Command c : {Command::EditRecording, Command::SaveRecording, Command::SaveRecordingAs})
        EXPECT_FALSE(menu_is_enabled(app.menu, c));
    std::ofstream(dir / "TAKN.REC") << "x";
    // A digit and a short name beep and keep the dialog; a name in use
    // beeps and opens it again, empty.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        for (const char* bad : {"ab1d", "abc"}) {
            d.type_text(kNewRecordingName, bad);
            d.click(kIdOk);
            EXPECT_FALSE(d.ended()) << bad;
        }
        d.type_text(kNewRecordingName, "takn");
        d.click(kIdOk);
    });
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kNewRecordingName), "");
        d.type_text(kNewRecordingName, "abcd");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::NewRecording);
    EXPECT_EQ(headless.messages.beeps, 3);
    EXPECT_EQ(app.recording.name, dir / "ABCD");
    for (Command c : {Command::EditRecording, Command::SaveRecording, Command::SaveRecordingAs})
        EXPECT_TRUE(menu_is_enabled(app.menu, c));

    // Cancel opens nothing.
    recording_discard(app);
    headless.dialogs.push_script([](HeadlessDialog& d) { d.press_escape(); });
    dispatch_command(app, Command::NewRecording);
    EXPECT_FALSE(app.recording.open);
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::EditRecording));
}

TEST_F(Recordings, CaptureLeavesTheOverlaysOutAndOnTheScreen) {
    new_recording("abcd");
    paint_screen(1);
    const Bitmap drawing_alone = screen();
    axis_symbol_toggle(app);
    const Bitmap with_axis = screen();
    ASSERT_NE(with_axis, drawing_alone) << "the axis symbol is on the screen";
    palette_click(app, PaletteButton::AddFrame);
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::AddFrame));
    EXPECT_EQ(frame_file("ABCD1.PCX"), drawing_alone);
    EXPECT_EQ(screen(), with_axis);
    EXPECT_EQ(app.recording.frame_list, (std::vector<std::int32_t>{1}));

    // Without an open recording the button only flips.
    recording_discard(app);
    palette_click(app, PaletteButton::AddFrame);
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::AddFrame));
    EXPECT_FALSE(fs::exists(dir / "ABCD1.PCX")) << "discarded";
}

TEST_F(Recordings, EditorBrowsesInsertsBeforeWithShiftAndPutsTheDrawingBack) {
    new_recording("abcd");
    std::vector<Bitmap> shots;
    for (int seed = 1; seed <= 4; ++seed) {
        paint_screen(seed);
        shots.push_back(screen());
        if (seed < 4) {
            ASSERT_TRUE(recording_capture(app));
        }
    }
    // Now the screen shows the fourth picture: the editor shows frames over
    // it and puts it back when it closes.
    edit({[&](HeadlessDialog& d) {
              EXPECT_EQ(d.scroll_pos(kEditScroll), 3);
              EXPECT_EQ(d.text(kEditPlace), "3");
              EXPECT_EQ(d.scroll_max(kEditScroll), 3);
              d.scroll(kEditScroll, ScrollAction::LineUp);  // to frame 2: the dialog ends to show it
          },
          [&](HeadlessDialog& d) {
              EXPECT_EQ(screen(), shots[1]);
              EXPECT_EQ(app.status.lines[0].substr(0, 9), "Frame # 2");
              headless.input.shift_pressed_since_reset = true;
              d.click(kEditLeave);
          }});
    EXPECT_EQ(app.recording.insert_mode, InsertMode::Before);
    EXPECT_EQ(screen(), shots[3]);
    ASSERT_TRUE(recording_capture(app));
    EXPECT_EQ(app.recording.frame_list, (std::vector<std::int32_t>{1, 4, 2, 3}));
    EXPECT_EQ(app.recording.position, 3);

    // Saving renumbers the files in play order and closes.
    dispatch_command(app, Command::SaveRecording);
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::EditRecording));
    const std::vector<std::size_t> order{0, 3, 1, 2};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(frame_file("ABCD" + std::to_string(k + 1) + ".PCX"), shots[order[k]]) << "frame " << k + 1;
    }
    EXPECT_EQ(fs::file_size(dir / "ABCD.REC"), kRecordingMarkerSize);
}

TEST_F(Recordings, ScrollingAndTypingAPlaceStayWithinTheFrames) {
    new_recording("abcd");
    for (int seed = 1; seed <= 5; ++seed) {
        paint_screen(seed);
        ASSERT_TRUE(recording_capture(app));
    }
    struct Case {
        const char* what;
        int from;
        std::function<void(HeadlessDialog&)> act;
        int to;
    };
    const std::vector<Case> cases{
        {"page up by two", 5, [](HeadlessDialog& d) { d.scroll(kEditScroll, ScrollAction::PageUp); }, 3},
        {"page up stops at 1", 2, [](HeadlessDialog& d) { d.scroll(kEditScroll, ScrollAction::PageUp); }, 1},
        {"page down stops at the end", 4, [](HeadlessDialog& d) { d.scroll(kEditScroll, ScrollAction::PageDown); }, 5},
        {"to the start", 4, [](HeadlessDialog& d) { d.scroll(kEditScroll, ScrollAction::Top); }, 1},
        {"the thumb let go", 1, [](HeadlessDialog& d) { d.scroll(kEditScroll, ScrollAction::ThumbPosition, 4); }, 4},
        {"a typed place", 1,
         [](HeadlessDialog& d) {
             d.type_text(kEditPlace, "2");
             d.click(kEditGo);
         },
         2},
        {"a typed place beyond the end", 1,
         [](HeadlessDialog& d) {
             d.type_text(kEditPlace, "99");
             d.click(kEditGo);
             EXPECT_EQ(d.text(kEditPlace), "5");
         },
         5},
    };
    for (const Case& c : cases) {
        app.recording.position = c.from;
        edit({[&](HeadlessDialog& d) {
                  c.act(d);
                  EXPECT_TRUE(d.ended()) << c.what;
              },
              press(kEditLeave)});
        EXPECT_EQ(app.recording.position, c.to) << c.what;
        EXPECT_EQ(app.recording.insert_mode, InsertMode::After);
    }
    // A line step at the end changes nothing and keeps the dialog open.
    app.recording.position = 5;
    edit({[&](HeadlessDialog& d) {
        d.scroll(kEditScroll, ScrollAction::LineDown);
        EXPECT_FALSE(d.ended());
        d.click(kEditLeave);
    }});
    EXPECT_EQ(app.recording.position, 5);
}

TEST_F(Recordings, DeleteAsksAndNeverTakesTheLastFrame) {
    new_recording("abcd");
    std::vector<Bitmap> shots;
    for (int seed = 1; seed <= 2; ++seed) {
        paint_screen(seed);
        shots.push_back(screen());
        ASSERT_TRUE(recording_capture(app));
    }
    app.recording.position = 2;
    headless.messages.answers = {MessageAnswer::No, MessageAnswer::Yes};
    edit({press(kEditDelete), press(kEditDelete),
          [&](HeadlessDialog& d) {
              EXPECT_EQ(screen(), shots[0]) << "the frame before the deleted last one";
              d.click(kEditDelete);  // one frame left: nothing is asked
          },
          press(kEditLeave)});
    // No, then Yes; the press with one frame left asked nothing.
    ASSERT_EQ(headless.messages.shown.size(), 2u);
    EXPECT_EQ(headless.messages.shown[0].text, kMsgDeleteFrame);
    EXPECT_EQ(headless.messages.shown[0].caption, "FigurantoPRO:");
    EXPECT_EQ(app.recording.frame_list, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(app.recording.position, 1);
}

TEST_F(Recordings, PlaybackLoopsUntilStoppedAndPausesOnSpace) {
    new_recording("abcd");
    std::vector<Bitmap> shots;
    for (int seed = 1; seed <= 3; ++seed) {
        paint_screen(seed);
        shots.push_back(screen());
        ASSERT_TRUE(recording_capture(app));
    }
    app.recording.frame_time = 0;
    struct Case {
        const char* what;
        int start;
        int stop_after_polls;
        std::vector<int> space_at;
        int position;
    };
    const std::vector<Case> cases{
        // From the last frame playback starts again at the first: 1 2 3 1 2.
        {"loops round", 3, 4, {}, 2},
        {"from the middle", 1, 1, {}, 3},
        {"paused then going on", 3, 3, {1, 3}, 3},
        {"paused then stopped", 3, 1, {1}, 1},
    };
    for (const Case& c : cases) {
        app.recording.position = c.start;
        headless.input.polls = 0;
        headless.input.pause_polls = 0;
        headless.input.interrupt_after_polls = c.stop_after_polls;
        headless.input.space_pressed_at_polls = c.space_at;
        recording_play(app);
        EXPECT_EQ(app.recording.position, c.position) << c.what;
        EXPECT_EQ(screen(), shots[static_cast<std::size_t>(c.position - 1)]) << c.what;
        EXPECT_EQ(app.status.lines[0].find_first_not_of(' '), std::string::npos) << c.what << ": status cleared";
    }
    headless.input.interrupt_after_polls = -1;
}

TEST_F(Recordings, FrameTimeTakesNonNegativeNumbers) {
    new_recording("abcd");
    paint_screen(1);
    ASSERT_TRUE(recording_capture(app));
    edit({press(kEditTime),
          [&](HeadlessDialog& d) {
              EXPECT_EQ(d.text(kFrameTimeEdit), "0.5");
              for (const char* bad : {"abc", "-1", "1,5", "2x"}) {
                  d.type_text(kFrameTimeEdit, bad);
                  d.click(kIdOk);
                  EXPECT_FALSE(d.ended()) << bad;
              }
              d.type_text(kFrameTimeEdit, " 0.25 ");
              d.click(kIdOk);
          },
          press(kEditTime),
          [&](HeadlessDialog& d) {
              EXPECT_EQ(d.text(kFrameTimeEdit), "0.25");
              d.type_text(kFrameTimeEdit, "");
              d.click(kIdOk);
          },
          press(kEditLeave)});
    EXPECT_EQ(headless.messages.beeps, 4);
    EXPECT_EQ(app.recording.frame_time, 0.0f);
}

TEST_F(Recordings, SaveAsRefusesBadNamesAndAsksAgain) {
    new_recording("abcd");
    paint_screen(1);
    ASSERT_TRUE(recording_capture(app));
    for (const char* name : {"AB1C.rec", "ABC.rec", "WXYZ.txt"}) headless.files.answers.push_back({true, dir / name, 0});
    headless.files.answers.push_back({true, dir / "wxyz.rec", 0});
    dispatch_command(app, Command::SaveRecordingAs);
    ASSERT_EQ(headless.messages.shown.size(), 3u);
    EXPECT_EQ(headless.messages.shown[0].text, kMsgNoNumber);
    EXPECT_EQ(headless.messages.shown[1].text, kMsgFourCharacters);
    EXPECT_EQ(headless.messages.shown[2].text, kMsgInvalidExtension);
    EXPECT_EQ(headless.files.requests.back().initial_name, "*.rec");
    EXPECT_TRUE(fs::exists(dir / "wxyz1.PCX"));
    EXPECT_TRUE(fs::exists(dir / "wxyz.REC"));
    EXPECT_FALSE(fs::exists(dir / "ABCD1.PCX")) << "a new recording's frames moved";
    EXPECT_FALSE(app.recording.open);
}

TEST_F(Recordings, LoadOpensTheEditorAndShutDownOffersToSave) {
    new_recording("abcd");
    paint_screen(1);
    ASSERT_TRUE(recording_capture(app));
    ASSERT_TRUE(recording_save(app));

    headless.files.answers.push_back({true, dir / "ABCD.REC", 0});
    const int runs = headless.dialogs.modal_runs();
    dispatch_command(app, Command::EditRecording);
    EXPECT_EQ(headless.dialogs.modal_runs(), runs) << "no recording open: no editor";
    headless.dialogs.push_script(press(kEditLeave));
    dispatch_command(app, Command::LoadRecording);
    EXPECT_EQ(headless.files.requests.back().initial_name, "*.REC");
    EXPECT_TRUE(app.recording.open);
    EXPECT_EQ(app.recording.saved_frames, 1);

    paint_screen(2);
    ASSERT_TRUE(recording_capture(app));
    headless.messages.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(shell_close(app));
    EXPECT_FALSE(window.destroyed);
    EXPECT_EQ(headless.messages.shown.back().text, kMsgSaveRecording);
    EXPECT_TRUE(app.recording.open);

    headless.messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(shell_close(app));
    EXPECT_TRUE(fs::exists(dir / "ABCD1.PCX"));
    EXPECT_FALSE(fs::exists(dir / "ABCD2.PCX")) << "discarded";
}

TEST_F(Recordings, EditingWithoutFramesSaysSo) {
    new_recording("abcd");
    dispatch_command(app, Command::EditRecording);
    EXPECT_EQ(last_message(), kMsgNoFrame);
}

}  // namespace
}  // namespace fg
