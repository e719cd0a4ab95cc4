#pragma once
#include <string_view>

namespace rt {

// An http:// or https:// link with something after the scheme and no control characters: the only
// links the game fetches or hands to the system browser.
bool IsWebLink(std::string_view url);

}  // namespace rt
