/*
 * Keeps the process-wide set of languages, the elements to refresh and the switch listeners in one
 * lazily built state. Every public call goes through State(), whose first use registers the base
 * language, so base and current are set before a caller sees them. A switch moves current first,
 * then updates the elements, then raises the event. Text lookups go to the chosen language, which
 * decides what a missing key gives.
 */
#include "localization/Sl.h"

#include <algorithm>
#include <memory>

#include "localization/BaseLanguage.h"
#include "localization/SlItem.h"
#include "platform/core/Log.h"

namespace rt {
namespace {

struct SlState {
    std::vector<std::unique_ptr<SlLanguage>> languages;  // registration order; addresses stay put
    const SlLanguage* base = nullptr;
    const SlLanguage* current = nullptr;
    std::vector<SlItem*> items;
    SlLanguageChangedEvent languageChanged;
};

void Register(SlState& state, SlLanguage language);
void InitState(SlState& state, SlLanguage baseLanguage);

// The helpers take the state as a parameter because the initializer runs them while the static is
// still being built; calling State() from there would re-enter its own initialization, which is
// undefined.
SlState& State() {
    // Never destroyed: elements may unregister during static destruction at exit.
    static SlState* const state = [] {
        auto* created = new SlState();
        InitState(*created, CreateBaseLanguage());
        return created;
    }();
    return *state;
}

const SlLanguage* Find(const SlState& state, const std::string& languageId) {
    for (const auto& language : state.languages)
        if (language->Id == languageId) return language.get();
    return nullptr;
}

void Register(SlState& state, SlLanguage language) {
    if (Find(state, language.Id)) return;
    state.languages.push_back(std::make_unique<SlLanguage>(std::move(language)));
}

void InitState(SlState& state, SlLanguage baseLanguage) {
    if (state.base) return;
    const std::string id = baseLanguage.Id;
    Register(state, std::move(baseLanguage));
    // Looked up again because the argument was moved into the registry; both pointers refer to the
    // stored object.
    state.base = state.current = Find(state, id);
}

const SlLanguage* FindOrWarn(const std::string& languageId) {
    const SlLanguage* language = Find(State(), languageId);
    if (!language) Log::Warning(languageId + " is not exist");
    return language;
}

}  // namespace

void Sl::Init(SlLanguage baseLanguage) { InitState(State(), std::move(baseLanguage)); }

void Sl::AddLanguage(SlLanguage language) { Register(State(), std::move(language)); }

void Sl::ChangeLanguage() {
    const std::vector<const SlLanguage*> languages = GetLanguages();
    const auto it = std::find(languages.begin(), languages.end(), &CurrentLanguage());
    // Found by address. With three languages and the last one current, (2 + 1) % 3 gives 0; with a
    // single language the result is the current one and the call below does nothing.
    const size_t next = it == languages.end() ? 0 : (it - languages.begin() + 1) % languages.size();
    ChangeLanguage(languages[next]->Id);
}

void Sl::ChangeLanguage(const std::string& languageId) {
    SlState& state = State();
    const SlLanguage* language = Find(state, languageId);
    if (!language || language == state.current) return;
    // Set before the refresh, so an element or listener that asks for the current language already
    // gets the new one.
    state.current = language;
    // A copy: an element may register or unregister others while it updates.
    const std::vector<SlItem*> items = state.items;
    for (SlItem* item : items) item->SetValue(language->Id, item->LocalizationKey());
    if (state.languageChanged.HasListeners()) state.languageChanged.Raise(*language);
}

std::vector<const SlLanguage*> Sl::GetLanguages() {
    std::vector<const SlLanguage*> result;
    for (const auto& language : State().languages) result.push_back(language.get());
    return result;
}

bool Sl::IsLanguageExist(const std::string& languageId) { return Find(State(), languageId) != nullptr; }

const SlLanguage& Sl::BaseLanguage() { return *State().base; }
const SlLanguage& Sl::CurrentLanguage() { return *State().current; }
SlLanguageChangedEvent& Sl::LanguageChanged() { return State().languageChanged; }

std::string Sl::GetValue(const std::string& key) { return CurrentLanguage().GetValue(key); }

std::string Sl::GetValue(const std::string& key, int number) { return CurrentLanguage().GetValue(key, number); }

std::string Sl::GetValue(const std::string& languageId, const std::string& key) {
    const SlLanguage* language = FindOrWarn(languageId);
    return language ? language->GetValue(key) : key;
}

std::string Sl::GetValue(const std::string& languageId, const std::string& key, int number) {
    const SlLanguage* language = FindOrWarn(languageId);
    return language ? language->GetValue(key, number) : key;
}

void Sl::AddItem(SlItem* item) {
    std::vector<SlItem*>& items = State().items;
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

// Does nothing for an element that is not registered, so a second removal has no effect.
void Sl::RemoveItem(SlItem* item) { std::erase(State().items, item); }

void Sl::Reset() {
    SlState& state = State();
    state.languages.clear();
    // Cleared before InitState, which returns early while base is set, and because both point into
    // the languages just destroyed.
    state.base = state.current = nullptr;
    state.items.clear();
    state.languageChanged.Clear();
    InitState(state, CreateBaseLanguage());
}

}  // namespace rt
