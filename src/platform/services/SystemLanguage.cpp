/*
 * Turns a locale name from the environment into a SystemLanguage by lower-casing it, cutting off
 * the language part and, for Chinese, looking at what follows.
 */
#include "platform/services/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace rt {
namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower() is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Traditional script is named outright ("zh_Hant", "zh@hant") or implied by the region.
SystemLanguage ChineseScript(const std::string& rest) {
    // Expects lower-case text. The script is tested before the region, so "zh-Hans-HK" is
    // Simplified although "hk" alone means Traditional. "zh_TW.UTF-8" arrives as "tw.utf-8" and is
    // Traditional; an empty rest is Simplified.
    if (rest.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
    if (rest.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    for (const char* region : {"tw", "hk", "mo"}) {
        if (rest.compare(0, 2, region) == 0) return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::ChineseSimplified;
}
}  // namespace

SystemLanguage LanguageFromLocale(std::string_view code) {
    // language[_territory][.codeset][@modifier], also with "-" as in "zh-Hant-TW".
    const std::string lower = Lower(code);
    const size_t end = lower.find_first_of("_-.@");
    const std::string language = lower.substr(0, end);
    const std::string rest = end == std::string::npos ? "" : lower.substr(end + 1);

    if (language == "en") return SystemLanguage::English;
    if (language == "ru") return SystemLanguage::Russian;
    if (language == "uk") return SystemLanguage::Ukrainian;
    if (language == "be") return SystemLanguage::Belarusian;
    if (language == "zh") return ChineseScript(rest);
    return SystemLanguage::Unknown;
}

SystemLocale GetSystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first non-empty one decides even when its
        // language is Unknown: LC_ALL=C hides LANG=ru_RU.
        if (value && *value) return {LanguageFromLocale(value), value};
    }
    return {};
}

}  // namespace rt
