/*
 * Opens the protected base constructor for bool values, so creating one loads its stored value at
 * once.
 */
#pragma once
#include <string>
#include <utility>

#include "persistence/prefs/BasePlayerPref.h"

namespace rt {

class PlayerPrefBool final : public BasePlayerPref<bool> {
public:
    PlayerPrefBool(std::string key, bool useCrypt, bool defaultValue)
        : BasePlayerPref(std::move(key), useCrypt, std::move(defaultValue)) {}
};

}  // namespace rt
