#pragma once
// What the headless runners' option parsers share: the value after an option, and numbers read
// whole (nothing left over, no overflow).
#include <cerrno>
#include <cstdlib>
#include <string>

namespace rt::cli {

// The next argument as the value of option `name`, or null with `error` set when it is missing or empty.
inline const char* NextValue(int argc, const char* const* argv, int& i, const char* name, std::string& error) {
    if (i + 1 >= argc || !*argv[i + 1]) {
        error = std::string(name) + " needs a value";
        return nullptr;
    }
    return argv[++i];
}

inline bool ToLong(const char* v, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(v, &end, 10);
    return !errno && end && !*end;
}

}  // namespace rt::cli
