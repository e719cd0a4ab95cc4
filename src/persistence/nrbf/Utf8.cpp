/*
 * Walks text one character at a time to check or repair it. Utf8CharLength decides whether a
 * well-formed character starts at a position, and its zero means there is none. The validator
 * stops at the first zero, while the repairer writes a replacement and goes on.
 */
#include "persistence/nrbf/Utf8.h"

namespace rt::nrbf {

size_t Utf8CharLength(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    const uint8_t c = p[0];
    if (c < 0x80) return 1;
    auto cont = [&](size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (n < 2) return 0;
        // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
        if (c == 0xE0 && p[1] < 0xA0) return 0;
        if (c == 0xED && p[1] > 0x9F) return 0;
        return cont(1) && cont(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (n < 2) return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0;
        // F4 90 would already be past U+10FFFF, the last code point.
        if (c == 0xF4 && p[1] > 0x8F) return 0;
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

bool IsValidUtf8(const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        // Plain ASCII runs are the common case: skip them eight bytes at a time.
        while (i + 8 <= n) {
            uint64_t w;
            // Copying avoids an unaligned read through a cast pointer.
            __builtin_memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        if (p[i] < 0x80) { ++i; continue; }
        const size_t len = Utf8CharLength(p + i, n - i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string RepairUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const size_t len = Utf8CharLength(p + i, s.size() - i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            // Step over one byte only, so E2 41 keeps its "A" after the replacement.
            ++i;
        } else {
            out.append(s.data() + i, len);
            i += len;
        }
    }
    return out;
}

}  // namespace rt::nrbf
