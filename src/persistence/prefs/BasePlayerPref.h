#pragma once
// One entry of the preference store as a typed value: a key, a default and an in-memory copy that
// reads never refresh. Scrambled entries keep both the key and the value in PlayerPrefCrypt form, so
// a plain and a scrambled value with the same key are different entries.
#include <string>

#include "persistence/prefs/PlayerPrefCrypt.h"

namespace rt {

template <typename T>
class BasePlayerPref : public PlayerPrefCrypt {
public:
    const std::string& Key() const { return _key; }
    const T& Value() const { return _value; }
    const T& Default() const { return _default; }
    bool IsUsingCrypt() const { return _isUsingCrypt; }

    // In memory only.
    void Set(const T& value) { _value = value; }
    // The stored value, or Default when there is none or a scrambled one cannot be read back.
    T GetFromFile() const;
    // Writes Value in the stored form and flushes the whole store, so it is on disk on return.
    void Save();
    void Revert() { _value = GetFromFile(); }
    void SetAndSave(const T& value) {
        Set(value);
        Save();
    }

protected:
    // Creating a value reads the store.
    BasePlayerPref(std::string key, bool useCrypt, T defaultValue);

    T _value{};

private:
    std::string _key;
    bool _isUsingCrypt;
    T _default;
    std::string _storedKey;  // Key, or its scrambled form
};

extern template class BasePlayerPref<bool>;
extern template class BasePlayerPref<int>;
extern template class BasePlayerPref<float>;
extern template class BasePlayerPref<std::string>;

}  // namespace rt
