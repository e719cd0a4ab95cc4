#pragma once
// The system language, from the locale environment. The game tells apart the languages its texts
// exist in (Chinese) and those that would switch to a Russian table (Russian, Ukrainian, Belarusian).
#include <string>
#include <string_view>

namespace rt {

enum class SystemLanguage {
    Unknown = 0,
    English = 1,
    ChineseSimplified = 2,
    ChineseTraditional = 3,
    Russian = 4,
    Ukrainian = 5,
    Belarusian = 6,
};

struct SystemLocale {
    SystemLanguage Language = SystemLanguage::Unknown;
    std::string Code;  // as found, e.g. "zh_CN.UTF-8"; empty when nothing is set
};

// "zh_CN.UTF-8" -> ChineseSimplified, "en_US" -> English, "C" or a language not listed -> Unknown.
SystemLanguage LanguageFromLocale(std::string_view code);

// The first set of LC_ALL, LC_MESSAGES and LANG, the order in which the C library picks the
// language of messages.
SystemLocale GetSystemLocale();

}  // namespace rt
