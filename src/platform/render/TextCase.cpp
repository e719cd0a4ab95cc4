/*
 * Reads and writes UTF-8 one code point at a time and upper-cases letters by range arithmetic,
 * without a locale. Decode does the validation for both readers: on failure NextCodePoint reports
 * U+FFFD, while ToUpperUtf8 copies the byte unchanged. Both then move on by one byte, so a loop
 * over broken text still ends.
 */
#include "platform/render/TextCase.h"

namespace rt {
namespace {

// Length of a valid UTF-8 sequence at i (1..4) with its code point, or 0 when broken.
int Decode(const std::string& s, size_t i, char32_t& cp) {
    // Through unsigned char, as plain char may be signed and turn bytes from 0x80 up negative.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    int len = 0;
    // Smallest code point that needs this length. It rejects overlong forms: C0 80 decodes to 0,
    // below 0x80.
    char32_t min = 0;
    if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07, min = 0x10000;
    else return 0;
    // Must come before the continuation bytes are read, or a sequence cut off by the end of the
    // text would be read past it.
    if (i + len > s.size()) return 0;
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Maps one code point to one, so U+00DF, whose full capital form is two letters, stays as it is.
char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x39C;  // micro sign
    // 0xF7 is the division sign, sitting among the letters.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: pairs of upper (even) and lower (odd), with two runs the other way round.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // Here the odd code is the capital: 0x13A becomes 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c == 0x131) return 'I';
    // Greek.
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 32;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

}  // namespace

// Does not check cp, so callers pass a valid code point. 0xE9 becomes the bytes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t NextCodePoint(const std::string& text, size_t& i) {
    char32_t cp = 0;
    const int len = Decode(text, i, cp);
    i += len > 0 ? len : 1;
    return len > 0 ? cp : 0xFFFD;
}

std::string ToUpperUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const int len = Decode(text, i, cp);
        if (len == 0) {
            out += text[i++];
            continue;
        }
        AppendUtf8(out, Upper(cp));
        // Steps by the input length, as the capital may be shorter: two-byte U+0131 becomes the
        // single byte 'I'.
        i += len;
    }
    return out;
}

}  // namespace rt
