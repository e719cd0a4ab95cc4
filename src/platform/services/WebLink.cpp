#include "platform/services/WebLink.h"

#include <cctype>
#include <string>

namespace rt {

bool IsWebLink(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon + 3 >= url.size()) return false;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    // Control characters have no place in a link and would reach the launcher's own parsing.
    for (const char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace rt
