/*
 * Exercises one language's table of texts by itself, with no registry around it. Lookups go from a
 * key to its text, or from a key and a number to one of the comma-separated forms in that text. A
 * missing key comes back as its own text with a warning, so a gap in a translation shows up
 * without stopping anything.
 */
#include <gtest/gtest.h>

#include <climits>

#include "localization/SlLanguage.h"
#include "platform/core/Log.h"

namespace rt {
namespace {

// The forms stand in the order many, one, few. An ending of 1 takes one and 2 to 4 take few, but
// 11 and 12 take many: 21 gives "one", 111 gives "many". The sign is ignored. If the form is
// absent the first is used, as with "many,one" for 2, while a form that is present but empty stays
// empty, as in "a,,c" for 1.
TEST(SlLanguage, NumberFormFollowsTheLastDigitsOfTheNumber) {
    const struct {
        const char* text;
        int number;
        const char* expected;
    } cases[] = {
        {"many,one,few", 1, "one"},    {"many,one,few", 21, "one"},   {"many,one,few", 101, "one"},
        {"many,one,few", -1, "one"},   {"many,one,few", 2, "few"},    {"many,one,few", 22, "few"},
        {"many,one,few", -22, "few"},  {"many,one,few", 34, "few"},   {"many,one,few", 0, "many"},
        {"many,one,few", 5, "many"},   {"many,one,few", 11, "many"},  {"many,one,few", 12, "many"},
        {"many,one,few", 25, "many"},  {"many,one,few", 100, "many"}, {"many,one,few", 111, "many"},
        {"many,one,few", -12, "many"}, {"many,one,few", INT_MIN, "many"},  // INT_MIN ends in 48
        {"many,one", 2, "many"},       {"many,one", 1, "one"},        {"many,one", 31, "one"},
        {"only", 1, "only"},           {"only", 3, "only"},           {"", 1, ""},
        {",one,", 1, "one"},           {",one,", 3, ""},              {"a,,c", 1, ""},
    };
    for (const auto& c : cases) {
        SlLanguage language("xx", "Test");
        language.SetValue("k", c.text);
        EXPECT_EQ(language.GetValue("k", c.number), c.expected) << c.text << " for " << c.number;
    }
}

TEST(SlLanguage, MissingKeyShowsTheKeyAndWarns) {
    SlLanguage language("xx", "Test");
    language.SetValue("present", "text");
    LogCapture log;
    EXPECT_EQ(language.GetValue("Present"), "Present") << "keys are case-sensitive";
    EXPECT_EQ(language.GetValue("absent", 3), "absent");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language xx doesn't contain key Present"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language xx doesn't contain key absent"));
}

TEST(SlLanguage, KeysKeepTheirFirstOrderThroughReplaceAndRemove) {
    SlLanguage language("xx", "Test");
    language.SetValue("b", "1");
    language.SetValue("a", "2");
    language.SetValue("c", "3");
    // Setting an existing key replaces its text but keeps its place, so b stays ahead of c.
    language.SetValue("b", "4");
    language.RemoveKey("a");
    language.RemoveKey("missing");
    EXPECT_EQ(language.GetKeys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(language.GetValue("b"), "4");
    LogCapture log;
    EXPECT_EQ(language.GetValue("a"), "a");
}

}  // namespace
}  // namespace rt
