#pragma once
// A one-off effect recorded during a run, replayed by calling a named handler.
#include <string>
#include <variant>

namespace rt {

// A float, a string or nothing.
using ReplayParameter = std::variant<std::monostate, float, std::string>;

struct ReplayEvent {
    float Time = 0;  // seconds since the recording started
    std::string ObjectPath;
    std::string MethodName;
    ReplayParameter MethodParameter;
    bool operator==(const ReplayEvent&) const = default;
};

}  // namespace rt
