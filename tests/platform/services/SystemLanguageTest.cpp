/*
 * Compares the language found for a table of locale codes, then checks which of three environment
 * variables supplies the code. The second test changes the real variables of the process through
 * ScopedEnv, whose destructor puts the old values back before the next case.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/ScratchFolder.h"
#include "platform/services/SystemLanguage.h"

namespace rt {
namespace {

TEST(SystemLanguage, LocaleCodesMapToLanguages) {
    // Chinese splits by region or script: TW, HK and Hant are Traditional, while CN, SG, Hans and
    // a bare zh are Simplified. Letter case does not matter (EN_gb), and sharing the first two
    // letters is not enough (eng is Unknown).
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh-Hans-CN", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"en_US", SystemLanguage::English},
        {"EN_gb.utf8", SystemLanguage::English},
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"uk_UA", SystemLanguage::Ukrainian},
        {"be_BY@latin", SystemLanguage::Belarusian},
        {"de_DE.UTF-8", SystemLanguage::Unknown},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"eng", SystemLanguage::Unknown},
    };
    for (const auto& [code, language] : cases) {
        EXPECT_EQ(LanguageFromLocale(code), language) << code;
    }
}

TEST(SystemLanguage, EnvironmentOrderIsLcAllThenLcMessagesThenLang) {
    struct Case {
        // nullopt removes the variable, while an empty string sets it to nothing.
        std::optional<std::string> all, messages, lang;
        std::string code;
        SystemLanguage language;
    };
    // An empty LC_ALL counts as not set, so the second case falls through to en_US from
    // LC_MESSAGES.
    const Case cases[] = {
        {"ru_RU.UTF-8", "en_US", "zh_CN.UTF-8", "ru_RU.UTF-8", SystemLanguage::Russian},
        {std::string(), "en_US", "zh_CN.UTF-8", "en_US", SystemLanguage::English},
        {std::nullopt, std::nullopt, "zh_CN.UTF-8", "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {std::nullopt, std::nullopt, std::nullopt, "", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        const SystemLocale locale = GetSystemLocale();
        EXPECT_EQ(locale.Code, c.code);
        EXPECT_EQ(locale.Language, c.language) << c.code;
    }
}

}  // namespace
}  // namespace rt
