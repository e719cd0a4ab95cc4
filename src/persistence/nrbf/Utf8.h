#pragma once
// UTF-8 checks. Stored strings must be well-formed UTF-8 (the reference reader rejects anything else).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt::nrbf {

bool IsValidUtf8(const uint8_t* data, size_t size);
inline bool IsValidUtf8(std::string_view s) { return IsValidUtf8(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

// Length in bytes of the one well-formed UTF-8 character at data (0 when there is none).
size_t Utf8CharLength(const uint8_t* data, size_t size);

// The text with every ill-formed sequence replaced by U+FFFD, as the reference writer does.
std::string RepairUtf8(std::string_view s);

}  // namespace rt::nrbf
