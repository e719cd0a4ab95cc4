/*
 * Checks FormatText against a table: numbered placeholders may repeat and come in any order,
 * doubled braces give single literal ones, and a placeholder with no matching argument, no number
 * or no closing brace stays as written.
 */
#include <gtest/gtest.h>

#include "localization/FormatText.h"

namespace rt {
namespace {

TEST(FormatText, FillsNumberedPlaceholdersAndKeepsTheRest) {
    const struct {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"\xE5\xBC\x95\xE7\x88\x86{0}TNT", {"3"}, "\xE5\xBC\x95\xE7\x88\x86" "3TNT"},
        {"{1} and {0} and {1}", {"a", "b"}, "b and a and b"},
        {"{{0}} {0}", {"x"}, "{0} x"},
        {"{2} {0}", {"x"}, "{2} x"},
        {"{} {x} {0", {"x"}, "{} {x} {0"},
        {"}", {}, "}"},
        {"no placeholder", {"x"}, "no placeholder"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.expected) << c.format;
}

}  // namespace
}  // namespace rt
