#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>

#include "app/dialogs/message_format.h"
#include "app/dialogs/radio_group.h"
#include "app/dialogs/system_queries.h"
#include "dialog_fixture.h"
#include "platform/headless/headless_platform.h"

namespace fg {
namespace {

TEST(RadioChecked, LowestCheckedButtonOrZero) {
    test::HelperDialog d;
    EXPECT_EQ(radio_checked(d.dialog, test::kRadioFirst, test::kRadioLast), 0);
    ASSERT_TRUE(d.dialog.click(22));
    EXPECT_EQ(radio_checked(d.dialog, test::kRadioFirst, test::kRadioLast), 22);
    // Numbers without a control in the range are passed over.
    EXPECT_EQ(radio_checked(d.dialog, 15, 30), 22);
    EXPECT_EQ(radio_checked(d.dialog, test::kRadioFirst, 21), 0);
    // Checked from code, two buttons may be on at once: the lowest wins.
    d.dialog.set_checked(21, true);
    EXPECT_EQ(radio_checked(d.dialog, test::kRadioFirst, test::kRadioLast), 21);
}

// Notes how many keystroke discards had happened when each box was shown.
class DiscardOrderMessages final : public MessageService {
public:
    explicit DiscardOrderMessages(const HeadlessInputPoll& input) : input_(input) {}
    MessageAnswer message_show(const MessageRequest& request) override {
        shown.push_back(request);
        discards_when_shown.push_back(input_.key_discards);
        return MessageAnswer::No;
    }
    void beep() override {}
    std::vector<MessageRequest> shown;
    std::vector<int> discards_when_shown;

private:
    const HeadlessInputPoll& input_;
};

TEST(MessageFormat, DiscardsPendingKeysBeforeTheBoxShows) {
    DialogTemplateRegistry registry;
    HeadlessPlatform headless(registry);
    DiscardOrderMessages messages(headless.input);
    Platform platform = headless.platform();
    Platform with_recorder{messages,        platform.dialogs,  platform.files,    platform.colors,
                           platform.timers, platform.cursors,  platform.input,    platform.screen,
                           platform.help,   platform.printing, platform.clipboard};

    MessageRequest request;
    request.caption = "Recording";
    request.text = "Save the recording ?";
    request.buttons = MessageButtons::YesNoCancel;
    request.icon = MessageIcon::Question;
    request.system_modal = true;
    EXPECT_EQ(message_format(with_recorder, request), MessageAnswer::No);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.discards_when_shown[0], 1);
    EXPECT_EQ(messages.shown[0].caption, "Recording");
    EXPECT_EQ(messages.shown[0].text, "Save the recording ?");
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
    EXPECT_TRUE(messages.shown[0].system_modal);
}

TEST(MessageFormat, CutsLongTextTo255CharactersWithoutSplittingACharacter) {
    DialogTemplateRegistry registry;
    HeadlessPlatform headless(registry);
    Platform platform = headless.platform();
    headless.messages.answers.push_back(MessageAnswer::Cancel);

    const auto show = [&](std::string text) {
        MessageRequest request;
        request.caption = kProgramCaption;
        request.text = std::move(text);
        return message_format(platform, request);
    };
    EXPECT_EQ(show(std::string(300, 'x')), MessageAnswer::Cancel);
    // 254 characters and a two-byte "é" that would straddle the limit.
    show(std::string(254, 'y') + "\xC3\xA9 and more");
    show(std::string(255, 'z'));

    ASSERT_EQ(headless.messages.shown.size(), 3u);
    EXPECT_EQ(headless.messages.shown[0].text, std::string(255, 'x'));
    EXPECT_EQ(headless.messages.shown[1].text, std::string(254, 'y'));
    EXPECT_EQ(headless.messages.shown[2].text, std::string(255, 'z'));
    EXPECT_EQ(headless.input.key_discards, 3);
}

TEST(SystemQueries, FileExistsAndFreeSpace) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fg_queries_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "a.rec") << "x";

    EXPECT_TRUE(file_exists(dir / "a.rec"));
    EXPECT_FALSE(file_exists(dir));  // a directory is not a file
    EXPECT_FALSE(file_exists(dir / "missing.rec"));

    const auto free_bytes = disk_free_bytes(dir);
    ASSERT_TRUE(free_bytes.has_value());
    EXPECT_GT(*free_bytes, 0u);
    EXPECT_FALSE(disk_free_bytes(dir / "missing" / "deeper").has_value());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fg
