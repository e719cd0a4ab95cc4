#pragma once
// The language registry: every shown text is looked up here by key. Created on first use with the
// built-in table as base and current language; lives for the whole process.
#include <string>
#include <vector>

#include "localization/SlLanguage.h"
#include "localization/SlLanguageChangedEvent.h"

namespace rt {

class SlItem;

class Sl {
public:
    // Sets, registers and selects the base language once; later calls do nothing.
    static void Init(SlLanguage baseLanguage);
    // An id that is already registered keeps its first language.
    static void AddLanguage(SlLanguage language);
    // The next registered language after the current one, wrapping to the first.
    static void ChangeLanguage();
    // Ignored for the current or an unregistered id. Refreshes every registered element, then
    // raises LanguageChanged.
    static void ChangeLanguage(const std::string& languageId);
    // In registration order.
    static std::vector<const SlLanguage*> GetLanguages();
    static bool IsLanguageExist(const std::string& languageId);

    static const SlLanguage& BaseLanguage();
    static const SlLanguage& CurrentLanguage();
    static SlLanguageChangedEvent& LanguageChanged();

    // No fallback to the base language: a missing key shows the key itself.
    static std::string GetValue(const std::string& key);
    static std::string GetValue(const std::string& key, int number);
    // An unregistered id logs a warning and gives the key.
    static std::string GetValue(const std::string& languageId, const std::string& key);
    static std::string GetValue(const std::string& languageId, const std::string& key, int number);

    // Each element at most once, refreshed on switches in registration order.
    static void AddItem(SlItem* item);
    static void RemoveItem(SlItem* item);

    // Back to the state of first use: only the built-in table, no elements, no listeners (tests).
    static void Reset();
};

}  // namespace rt
