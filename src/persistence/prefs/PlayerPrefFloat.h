/*
 * Lets a float preference accumulate in memory; the sum reaches the store only through Save, and
 * Revert drops unsaved additions.
 */
#pragma once
#include <string>
#include <utility>

#include "persistence/prefs/BasePlayerPref.h"

namespace rt {

class PlayerPrefFloat final : public BasePlayerPref<float> {
public:
    PlayerPrefFloat(std::string key, bool useCrypt, float defaultValue)
        : BasePlayerPref(std::move(key), useCrypt, std::move(defaultValue)) {}
    // In memory only, like Set.
    void Add(float value) { _value += value; }
};

}  // namespace rt
