// Command lines checked in process: the option tables, the value readers,
// the usage errors every subcommand gives before touching a file, and the
// help texts.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/cli_args.h"
#include "base/number_text.h"
#include "cli/cli_command.h"
#include "cli/json_writer.h"

namespace fg {
namespace {

std::vector<std::string> split(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

constexpr CliOption kTestOptions[] = {
    {"--out", "FILE", "", true},
    {"--angle", "DEG", ""},
    {"--free", "", ""},
};

TEST(CliParse, GoodCommandLines) {
    const struct {
        const char* line;
        int positional;
        std::vector<std::string> expect_positional;
        std::vector<std::pair<std::string, std::string>> expect_options;
    } cases[] = {
        {"--out a.fgp", 0, {}, {{"--out", "a.fgp"}}},
        {"--out=a.fgp --free", 0, {}, {{"--out", "a.fgp"}, {"--free", ""}}},
        {"in.fgp --angle -30 --out b.fgp", 1, {"in.fgp"}, {{"--angle", "-30"}, {"--out", "b.fgp"}}},
        {"--angle=-5.5 --out b in", 1, {"in"}, {{"--angle", "-5.5"}, {"--out", "b"}}},
        {"--out b -- --free", 1, {"--free"}, {{"--out", "b"}}},
        {"- --out b", 1, {"-"}, {{"--out", "b"}}},
        {"-5 --out b", 1, {"-5"}, {{"--out", "b"}}},
        {"--out b -0.5", 1, {"-0.5"}, {{"--out", "b"}}},
        {"-.5 --out b", 1, {"-.5"}, {{"--out", "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CliArgs args;
        std::string error;
        const auto words = split(c.line);
        ASSERT_TRUE(cli_parse(words, kTestOptions, c.positional, args, error)) << error;
        EXPECT_EQ(args.positional, c.expect_positional);
        EXPECT_EQ(args.options, c.expect_options);
        EXPECT_FALSE(args.help);
    }
}

TEST(CliParse, BadCommandLines) {
    const struct {
        const char* line;
        int positional;
        const char* message;
    } cases[] = {
        {"", 0, "missing option '--out'"},
        {"--out", 0, "option '--out' needs a value (FILE)"},
        {"--out=", 0, "option '--out' needs a value (FILE)"},
        {"--out a --out b", 0, "option '--out' given twice"},
        {"--out a --speed 3", 0, "unknown option '--speed'"},
        {"--out a -x", 0, "unknown option '-x'"},
        {"--out a --free=yes", 0, "option '--free' takes no value"},
        {"--out a", 1, "missing the drawing file"},
        {"x.fgp y.fgp --out a", 1, "unexpected argument 'y.fgp'"},
        {"x.fgp --out a", 0, "unexpected argument 'x.fgp'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CliArgs args;
        std::string error;
        EXPECT_FALSE(cli_parse(split(c.line), kTestOptions, c.positional, args, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(CliParse, HelpSkipsEveryOtherCheck) {
    CliArgs args;
    std::string error;
    ASSERT_TRUE(cli_parse(split("--bogus --help x y"), kTestOptions, 0, args, error));
    EXPECT_TRUE(args.help);
}

TEST(CliValues, NumbersPointsSizesInTheCLocale) {
    EXPECT_EQ(cli_read_number("12.5"), 12.5);
    EXPECT_EQ(cli_read_number("-0.25"), -0.25);
    EXPECT_EQ(cli_read_number("+3"), 3.0);
    for (const char* bad : {"", "12,5", "1e3", "nan", "inf", "3x", " 3", "+", "--3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(cli_read_number(bad).has_value());
    }
    EXPECT_EQ(cli_read_int("42"), 42);
    EXPECT_FALSE(cli_read_int("4.2").has_value());
    EXPECT_FALSE(cli_read_int("99999999999").has_value());

    const auto p = cli_read_point("1.5,-2,30");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, 1.5f);
    EXPECT_EQ(p->y, -2.0f);
    EXPECT_EQ(p->z, 30.0f);
    for (const char* bad : {"1,2", "1,2,3,4", "1,,3", "1,2,", "a,b,c", "1;2;3", "0,0,2e9", "0,0,9999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(cli_read_point(bad).has_value());
    }

    EXPECT_EQ(cli_read_size("640x480", 8192), (std::pair{640, 480}));
    for (const char* bad : {"640", "640x", "x480", "0x10", "10x-1", "9000x10", "640X480", "6 40x480"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(cli_read_size(bad, 8192).has_value());
    }
}

TEST(CliValues, NumbersFormattedWithoutTrailingZeros) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {12.5, 4, "12.5"},  {-3, 4, "-3"},          {0.001, 4, "0.001"}, {0.00004, 4, "0"},
        {-0.00004, 4, "0"}, {175.6049, 1, "175.6"}, {1e6, 2, "1000000"}, {2.25, 1, "2.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number_text(c.value, c.decimals), c.text);
    }
}

TEST(JsonWriterTest, EscapesAndNestsIntoValidJson) {
    EXPECT_EQ(json_quote("plain"), "\"plain\"");
    EXPECT_EQ(json_quote("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(json_quote("line\nnext\ttab"), "\"line\\nnext\\ttab\"");
    EXPECT_EQ(json_quote(std::string("\x01\x7f\xe9", 3)), "\"\\u0001\\u007f\\u00e9\"");

    std::ostringstream out;
    JsonWriter j(out);
    j.begin_object();
    j.key("name");
    j.string("FIG\"1\xb0");
    j.key("list");
    j.begin_array();
    j.integer(-7);
    j.number(2.5);
    j.boolean(false);
    j.begin_object();
    j.end_object();
    j.point({1, 2.25f, -3});
    j.number(std::numeric_limits<double>::infinity());
    j.end_array();
    j.key("empty");
    j.begin_array();
    j.end_array();
    j.end_object();
    EXPECT_EQ(out.str(), R"({"name":"FIG\"1\u00b0","list":[-7,2.5,false,{},[1,2.25,-3],null],"empty":[]})");
    // Read back by a JSON library the program does not use. The name's
    // 8-bit byte 0xB0 is the character U+00B0, which the library gives in
    // UTF-8.
    const auto parsed = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    EXPECT_EQ(parsed.at("name").get<std::string>(), "FIG\"1\xc2\xb0");
    EXPECT_EQ(parsed.at("list").at(4).at(1).get<double>(), 2.25);
}

struct RunResult {
    int code;
    std::string out, err;
};

RunResult run(std::string_view line) {
    std::ostringstream out, err;
    CliIo io{out, err, "/nonexistent-data-dir"};
    const auto words = split(line);
    const int code = cli_run(words, io);
    return {code, out.str(), err.str()};
}

// Every one of these is refused before any file is opened (none exists).
// Names may be UTF-8 (new drawings) or Windows-1252 (older ones): the JSON
// is valid UTF-8 either way and each character comes out as itself.
TEST(JsonWriterTest, KeepsUtf8AndConvertsOtherBytesAsWindows1252) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},                                      // UTF-8 é kept as it is
        {"\xe2\x82\xac \xf0\x9f\x98\x80", "\"\xe2\x82\xac \xf0\x9f\x98\x80\""},  // three and four bytes
        {"caf\xe9", "\"caf\\u00e9\""},                                           // Windows-1252 é
        {"\x80\x99", "\"\\u20ac\\u2122\""},                                      // euro, trade mark
        {"\xc3", "\"\\u00c3\""},                                                 // a sequence cut short
        {"\xc0\xaf", "\"\\u00c0\\u00af\""},                                      // an overlong '/'
        {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u20ac\""},                           // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(json_quote(c.text), c.quoted) << c.text;
}

TEST(CliRun, UsageErrorsExitTwoWithAMessage) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"", "Usage: figuranto-cli COMMAND"},
        {"paint x.fgp", "figuranto-cli: unknown command 'paint'"},
        {"figure --population 1 --percentile 50 --body-type average --out a", "figure: missing option '--sex'"},
        {"figure --sex x --population 1 --percentile 50 --body-type average --out a", "--sex must be m or f"},
        {"figure --sex m --population 14 --percentile 50 --body-type average --out a",
         "no population has the code '14'"},
        {"figure --sex m --population USA --percentile 50 --body-type average --out a",
         "no population has the code 'USA'"},
        {"figure --sex f --population 37 --percentile 50 --body-type average --out a", "for boys only"},
        {"figure --sex m --population 1 --percentile 60 --body-type average --out a", "--percentile must be"},
        {"figure --sex m --population 13 --percentile 97.5 --body-type average --out a", "5th to the 95th"},
        {"figure --sex m --population 1 --percentile 50 --body-type fat --out a", "--body-type must be"},
        {"figure --sex m --population 1 --percentile 50 --body-type thin --style cartoon --out a", "--style must be"},
        {"figure --sex m --population 1 --percentile 50 --body-type thin --at 1,2 --out a", "--at must be"},
        {"figure --sex m --population 1 --percentile 50 --body-type thin --facing up --out a", "--facing must be"},
        {"pose --figure 1 --piece LARM --axis x --angle 10 --out b", "pose: missing the drawing file"},
        {"pose a --figure 0 --piece LARM --axis x --angle 10 --out b", "--figure must be"},
        {"pose a --figure 1 --piece ELBOW --axis x --angle 10 --out b", "no body piece is called 'ELBOW'"},
        {"pose a --figure 1 --piece LARM --axis w --angle 10 --out b", "--axis must be"},
        {"pose a --figure 1 --piece LARM --axis x --angle ten --out b", "--angle must be"},
        {"pose a --figure 1 --piece LARM --axis x --angle 400 --out b", "--angle must be"},
        {"info", "info: missing the drawing file"},
        {"info a --csv", "unknown option '--csv'"},
        {"render a --view side --mode frame --out p.png", "--view must be"},
        {"render a --view user:1,2 --mode frame --out p.png", "--view must be"},
        {"render a --view front:1,2,3 --mode frame --out p.png", "--view must be"},
        {"render a --view front --mode wire --out p.png", "--mode must be"},
        {"render a --view front --mode frame --size 10x0 --out p.png", "--size must be"},
        {"render a --view front --mode best --smooth maybe --out p.png", "--smooth must be on or off"},
        {"render a --view front --mode quick --smooth off --out p.png", "--smooth goes with --mode best"},
        {"render a --view front --mode best --edges-out e.json --out p.png", "--edges-out goes with --mode hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const RunResult r = run(c.line);
        EXPECT_EQ(r.code, kExitUsage);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliRun, HelpNamesEveryCommandAndEveryOption) {
    const RunResult top = run("--help");
    EXPECT_EQ(top.code, kExitOk);
    for (const CliCommand* c : cli_commands()) {
        SCOPED_TRACE(std::string(c->name));
        EXPECT_NE(top.out.find("  " + std::string(c->name) + " "), std::string::npos);
        const RunResult own = run(std::string(c->name) + " --help");
        EXPECT_EQ(own.code, kExitOk);
        EXPECT_EQ(own.err, "");
        EXPECT_EQ(own.out.rfind("Usage: figuranto-cli " + std::string(c->name) + " ", 0), 0u);
        EXPECT_NE(own.out.find(std::string(c->description)), std::string::npos);
        for (const CliOption& o : c->options) EXPECT_NE(own.out.find("  " + std::string(o.name)), std::string::npos);
    }
}

}  // namespace
}  // namespace fg
