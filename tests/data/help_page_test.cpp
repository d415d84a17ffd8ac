// The four help pages are generated under the names the help viewer maps
// the program's help file names to, link to each other, and carry the
// values of the data files with their sources.

#include <regex>

#include "data_fixture.h"

namespace fg {
namespace {

TEST(HelpPages, AllFourExistAndTheirLinksResolve) {
    for (const char* name : {"ZERUV7.html", "BODYINFO.html", "ANTHROPO.html", "NIOSH.html"}) {
        SCOPED_TRACE(name);
        const std::string html = test::file_text(test::generated_dir() / name);
        ASSERT_NE(html.find("<html"), std::string::npos);
        EXPECT_NE(html.find("</html>"), std::string::npos);
        const std::regex link("href=\"([A-Za-z0-9]+\\.html)");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(std::filesystem::exists(test::generated_dir() / (*it)[1].str())) << (*it)[1].str();
    }
}

TEST(HelpPages, TablesShowTheDataWithSources) {
    const std::string anthropo = test::file_text(test::generated_dir() / "ANTHROPO.html");
    EXPECT_NE(anthropo.find("<td>175.6</td>"), std::string::npos);  // U.S.A. men, 50th percentile
    EXPECT_NE(anthropo.find("NASA-STD-3000"), std::string::npos);
    EXPECT_NE(anthropo.find("not the standard's own values"), std::string::npos);
    const std::string body = test::file_text(test::generated_dir() / "BODYINFO.html");
    EXPECT_NE(body.find("38 CFR"), std::string::npos);
    EXPECT_NE(body.find("<td>hip</td><td>flexion</td><td>122</td>"), std::string::npos);
}

}  // namespace
}  // namespace fg
