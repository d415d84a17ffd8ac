// The desktop files against the program: the file type's magic is the
// header the drawing reader accepts, the desktop entry opens that type, and
// the installed icons are the main window's own icon.

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/drawing_file.h"
#include "platform/raster/png_io.h"
#include "resources/pictures/picture_painters.h"
#include "resources/pictures/pictures.h"

namespace fg {
namespace {

std::string file_text(const char* path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> all_matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

constexpr std::string_view kMimeType = "application/x-figuranto-drawing";

TEST(MimeType, MagicIsTheHeaderTheReaderAccepts) {
    const std::string xml = file_text(FIGURANTO_MIME_FILE);
    ASSERT_NE(xml.find("type=\"" + std::string(kMimeType) + "\""), std::string::npos);
    EXPECT_EQ(all_matches(xml, std::regex(R"(<glob pattern="([^"]*)\")")), std::vector<std::string>{"*.fgp"});
    const auto magics = all_matches(xml, std::regex(R"re(<match type="string" offset="0" value="([^"]*)")re"));
    ASSERT_FALSE(magics.empty());

    const std::vector<std::uint8_t> saved = drawing_file_encode(Drawing{}, {}, DrawingWriteMode::Save);
    DrawingFileContents contents;
    std::string error;
    ASSERT_TRUE(drawing_file_decode(saved, contents, error)) << error;
    // What the program writes is recognised by one of the strings...
    const std::string head(saved.begin(), saved.begin() + 24);
    EXPECT_TRUE(std::any_of(magics.begin(), magics.end(), [&](const std::string& m) { return head.rfind(m, 0) == 0; }))
        << head;
    // ...and every string marks a file the reader opens, while a header
    // with none of them is refused by the reader too.
    for (const std::string& magic : magics) {
        SCOPED_TRACE(magic);
        std::vector<std::uint8_t> bytes = saved;
        std::fill(bytes.begin(), bytes.begin() + 24, std::uint8_t(0));
        std::copy(magic.begin(), magic.end(), bytes.begin());
        EXPECT_TRUE(drawing_file_decode(bytes, contents, error)) << error;
        bytes[0] = 'X';
        EXPECT_FALSE(drawing_file_decode(bytes, contents, error));
    }
}

TEST(DesktopEntry, OpensTheDrawingTypeWithOneFile) {
    const std::string entry = file_text(FIGURANTO_DESKTOP_FILE);
    EXPECT_NE(entry.find("\nMimeType=" + std::string(kMimeType) + ";\n"), std::string::npos);
    // The program opens the first file it is given, so it asks for one (%f).
    EXPECT_NE(entry.find("\nExec=figuranto %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=figuranto\n"), std::string::npos);
    const std::string metainfo = file_text(FIGURANTO_METAINFO_FILE);
    EXPECT_NE(metainfo.find("<mediatype>" + std::string(kMimeType) + "</mediatype>"), std::string::npos);
    EXPECT_NE(metainfo.find("<icon type=\"stock\">figuranto</icon>"), std::string::npos);
}

TEST(DesktopIcon, EverySizeIsTheWindowIconPaintedAtThatSize) {
    const std::vector<int> sizes = [] {
        std::vector<int> out;
        std::istringstream words(FIGURANTO_ICON_SIZES);
        for (int s; words >> s;) out.push_back(s);
        return out;
    }();
    ASSERT_FALSE(sizes.empty());
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        Bitmap icon;
        const FileResult read = bitmap_read_png(
            std::filesystem::path(FIGURANTO_ICON_DIR) / (side + "x" + side) / "apps/figuranto.png", icon);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_TRUE(icon == paint_window_icon(size));
    }
    // The sizes the window itself shows are among them, pixel for pixel.
    for (const auto& [name, size] : {std::pair{"FGWIN", 32}, std::pair{"FGWIN16", 16}}) {
        ASSERT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << name;
        const auto window_icon = picture_find(name);
        ASSERT_TRUE(window_icon.has_value()) << name;
        EXPECT_TRUE(*window_icon == paint_window_icon(size)) << name;
    }
}

}  // namespace
}  // namespace fg
