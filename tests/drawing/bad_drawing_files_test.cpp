// Every committed damaged drawing file goes through the decoder: each is
// refused with its expected reason and yields nothing.
#include <gtest/gtest.h>

#include "base/file_io.h"
#include "data/bad/bad_drawings.h"
#include "drawing/drawing_file.h"

namespace fg {
namespace {

TEST(BadDrawingFiles, EveryFileInTheFolderHasAnExpectation) {
    const auto names = bad_drawings::files();
    EXPECT_GE(names.size(), bad_drawings::expected().size());
    for (const auto& name : names)
        EXPECT_EQ(bad_drawings::expected().count(name), 1u) << name << " has no expected message";
    for (const auto& [name, message] : bad_drawings::expected())
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end())
            << name << " is missing from the folder";
}

TEST(BadDrawingFiles, EachIsRefusedWholeWithItsReason) {
    for (const auto& name : bad_drawings::files()) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(file_read_all(bad_drawings::folder() / name, kDrawingFileMaxBytes, bytes).ok);
        DrawingFileContents out;
        std::string error;
        EXPECT_FALSE(drawing_file_decode(bytes, out, error));
        const auto expected = bad_drawings::expected().find(name);
        if (expected == bad_drawings::expected().end()) continue;  // reported by the test above
        EXPECT_NE(error.find(expected->second), std::string::npos) << error;
        EXPECT_TRUE(out.records.empty());
        EXPECT_TRUE(out.views.empty());
    }
}

}  // namespace
}  // namespace fg
