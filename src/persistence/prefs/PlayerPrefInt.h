/*
 * Lets an int preference count in memory, down as well with a negative argument; Save must follow
 * to store the total.
 */
#pragma once
#include <string>
#include <utility>

#include "persistence/prefs/BasePlayerPref.h"

namespace rt {

class PlayerPrefInt final : public BasePlayerPref<int> {
public:
    PlayerPrefInt(std::string key, bool useCrypt, int defaultValue)
        : BasePlayerPref(std::move(key), useCrypt, std::move(defaultValue)) {}
    // In memory only, like Set.
    void Add(int value) { _value += value; }
};

}  // namespace rt
