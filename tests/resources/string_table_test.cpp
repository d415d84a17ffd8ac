#include <gtest/gtest.h>

#include "resources/strings/string_table.h"

namespace fg {
namespace {

TEST(StringTable, HasEveryPromptTheToolsShow) {
    // The prompt numbers the mouse tools show, step by step.
    const int prompts[] = {
        5001, 5002, 5003, 5011, 5012, 5013, 5014, 5015, 5016, 5021, 5022, 5023, 5031, 5032, 5033, 5041, 5051, 5052,
        5053, 5061, 5062, 5071, 5072, 5073, 5081, 5082, 5091, 5092, 5101, 5102, 5103, 5104, 5111, 5112, 5131, 5132,
        5133, 5141, 5142, 5143, 5144, 5151, 5152, 5153, 5161, 5162, 5163, 5164, 5171, 5172, 5173, 5174, 5181, 5182,
        5183, 5191, 5192, 5193, 5194, 5201, 5202, 5203, 5211, 5212, 5213, 5221, 5222, 5223, 5231, 5232, 5233, 5234,
        5241, 5251, 5261, 5271, 5281, 5291, 5301, 5311, 5312, 5321, 5322, 5331, 5332, 5333, 5334, 5341, 5342, 5351,
        5352, 5361, 5371, 5372, 5381, 5391, 5392, 5393, 5401, 5402, 5403, 5411, 5421, 5422, 5423,
    };
    for (int id : prompts) {
        const auto text = string_table_find(id);
        ASSERT_TRUE(text.has_value()) << id;
        EXPECT_FALSE(text->empty()) << id;
        EXPECT_LE(text->size(), 131u) << id;  // fits the status line
    }
}

TEST(StringTable, KeepsTheProgramsFixedTexts) {
    EXPECT_EQ(string_table_find(8001), "Cannot create dialog box ");
    EXPECT_EQ(string_table_find(8004), "Cannot load bitmap ");
    EXPECT_EQ(string_table_find(5425), "Female skeleton meshes are not currently available.");
    EXPECT_EQ(string_table_find(5151), "BOX: Select first corner.");
    EXPECT_EQ(string_table_find(4001), "Opens an existing drawing");
}

TEST(StringTable, UnknownNumbersHaveNoText) {
    for (int id : {0, -1, 4007, 4999, 5000, 5427, 9999}) EXPECT_FALSE(string_table_find(id).has_value()) << id;
}

}  // namespace
}  // namespace fg
