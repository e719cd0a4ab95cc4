/*
 * Loads and saves typed preferences, with a Codec for each value type hiding how that type is
 * stored. Plain entries go through the store's own int, float or string calls. Scrambled ones are
 * always strings: the value becomes text, then Encrypt output, and loading undoes both steps. The
 * constructor loads once; after that the value in memory and the store meet only in GetFromFile
 * and Save.
 */
#include "persistence/prefs/BasePlayerPref.h"

#include <charconv>
#include <optional>
#include <strings.h>

#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace rt {
namespace {

// How each value type sits in the store: its plain entry and its text inside a scrambled entry.
template <typename T>
struct Codec;

// Decimal text must be taken whole: "12abc" is damage, not 12.
template <typename N>
std::optional<N> ParseNumber(const std::string& text) {
    N value{};
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and ignores the locale; a number too big for
    // N sets ec, so it is rejected rather than clamped.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

template <>
struct Codec<bool> {
    // Only 1 counts as true.
    static bool ReadPlain(const std::string& key, bool def) { return Prefs::GetInt(key, def ? 1 : 0) == 1; }
    static void WritePlain(const std::string& key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }
    static std::string ToText(bool value) { return value ? "True" : "False"; }
    static std::optional<bool> FromText(const std::string& text) {
        // Case is ignored here, although ToText writes only "True" and "False"; other text, "1"
        // included, is unreadable.
        if (strcasecmp(text.c_str(), "true") == 0) return true;
        if (strcasecmp(text.c_str(), "false") == 0) return false;
        return std::nullopt;
    }
};

template <>
struct Codec<int> {
    static int ReadPlain(const std::string& key, int def) { return Prefs::GetInt(key, def); }
    static void WritePlain(const std::string& key, int value) { Prefs::SetInt(key, value); }
    static std::string ToText(int value) { return std::to_string(value); }
    static std::optional<int> FromText(const std::string& text) { return ParseNumber<int>(text); }
};

template <>
struct Codec<float> {
    static float ReadPlain(const std::string& key, float def) { return Prefs::GetFloat(key, def); }
    static void WritePlain(const std::string& key, float value) { Prefs::SetFloat(key, value); }
    // Shortest text that reads back to the same float.
    static std::string ToText(float value) {
        char buffer[32];
        const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        // to_chars writes no terminator, so the string is built from the pointer range.
        return std::string(buffer, ec == std::errc() ? ptr : buffer);
    }
    static std::optional<float> FromText(const std::string& text) { return ParseNumber<float>(text); }
};

template <>
struct Codec<std::string> {
    static std::string ReadPlain(const std::string& key, const std::string& def) {
        return Prefs::GetString(key, def);
    }
    static void WritePlain(const std::string& key, const std::string& value) { Prefs::SetString(key, value); }
    static std::string ToText(const std::string& value) { return value; }
    // Each text is a valid string, so for this type only a failed Decrypt leads to the default.
    static std::optional<std::string> FromText(const std::string& text) { return text; }
};

}  // namespace

// The key has been moved from by the time _storedKey is set, so that initializer reads _key. It
// relies on _key being declared before _storedKey. The load waits for the body because it needs
// _storedKey, _isUsingCrypt and _default.
template <typename T>
BasePlayerPref<T>::BasePlayerPref(std::string key, bool useCrypt, T defaultValue)
    : _key(std::move(key)),
      _isUsingCrypt(useCrypt),
      _default(std::move(defaultValue)),
      _storedKey(useCrypt ? Encrypt(_key) : _key) {
    _value = GetFromFile();
}

template <typename T>
T BasePlayerPref<T>::GetFromFile() const {
    if (!_isUsingCrypt) return Codec<T>::ReadPlain(_storedKey, _default);
    // The fallback is scrambled too, so a missing entry takes the same decoding path as a stored
    // one: a default of 5 becomes "5", is encrypted, decrypted and parsed back to 5, with no
    // warning.
    const std::string stored = Prefs::GetString(_storedKey, Encrypt(Codec<T>::ToText(_default)));
    std::optional<T> value;
    if (const std::optional<std::string> text = Decrypt(stored)) value = Codec<T>::FromText(*text);
    if (value) return *value;
    // A hand-edited or damaged entry must not stop the game; the next save overwrites it.
    Log::Warning("Preference \"" + _key + "\" holds an unreadable scrambled value; using the default");
    return _default;
}

template <typename T>
void BasePlayerPref<T>::Save() {
    if (_isUsingCrypt)
        Prefs::SetString(_storedKey, Encrypt(Codec<T>::ToText(_value)));
    else
        Codec<T>::WritePlain(_storedKey, _value);
    Prefs::Save();
}

// Codec is visible only in this file, so the members must be instantiated here. A new value type
// needs a Codec, a line here and the matching extern line in the header.
template class BasePlayerPref<bool>;
template class BasePlayerPref<int>;
template class BasePlayerPref<float>;
template class BasePlayerPref<std::string>;

}  // namespace rt
