/*
 * Filters a UTF-8 text one code point at a time: CorrectName decodes, asks IsNameCharacter and
 * re-encodes what passes. ASCII is decided by fixed ranges, the rest by the C library's Unicode
 * tables or, when that locale cannot be created, by a short range table.
 */
#include "app/CorrectName.h"

#include <locale.h>

#include <cwctype>

#include "platform/render/TextCase.h"

namespace rt {
namespace {

// glibc's built-in C.UTF-8 locale classifies all of Unicode; the ranges below are the fallback
// for a C library without it.
locale_t UnicodeLocale() {
    // Created once and never freed. A null result is kept too, so the range table then serves for
    // the rest of the run.
    static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

bool FallbackLetter(char32_t c) {
    struct Range {
        char32_t from, to;
    };
    static constexpr Range kLetters[] = {
        {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x024F}, {0x0370, 0x03FF}, {0x0400, 0x052F},
        {0x05D0, 0x05EA}, {0x0620, 0x064A}, {0x0660, 0x0669}, {0x3041, 0x3096}, {0x30A1, 0x30FA},
        {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFF10, 0xFF19},
        {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0x20000, 0x2FA1F}};
    for (const Range& r : kLetters)
        if (c >= r.from && c <= r.to) return true;
    return false;
}

}  // namespace

bool IsNameCharacter(char32_t c) {
    if (c == U' ') return true;
    if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    // The Unicode replacement character marks undecodable input, so it is refused before either
    // classifier is asked.
    if (c == 0xFFFD) return false;
    if (const locale_t loc = UnicodeLocale())
        return iswalnum_l(static_cast<wint_t>(c), loc) != 0;
    return FallbackLetter(c);
}

// Refused characters are dropped, not replaced: "a/b: c" becomes "ab c", and different texts can
// end up equal.
std::string CorrectName(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // NextCodePoint moves i past what it decoded, hence no increment here.
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (IsNameCharacter(c)) AppendUtf8(out, c);
    }
    return out;
}

}  // namespace rt
