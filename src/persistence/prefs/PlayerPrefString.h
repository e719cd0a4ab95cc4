/*
 * Opens the protected base constructor for text values; the default is moved along rather than
 * copied again.
 */
#pragma once
#include <string>
#include <utility>

#include "persistence/prefs/BasePlayerPref.h"

namespace rt {

class PlayerPrefString final : public BasePlayerPref<std::string> {
public:
    PlayerPrefString(std::string key, bool useCrypt, std::string defaultValue)
        : BasePlayerPref(std::move(key), useCrypt, std::move(defaultValue)) {}
};

}  // namespace rt
