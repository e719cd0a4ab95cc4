#pragma once
// Upper-casing of UTF-8 text for labels: Latin (with accents), Greek and Cyrillic letters change;
// everything else (CJK, digits, signs) is kept. Broken UTF-8 bytes are kept as they are.
#include <string>

namespace rt {

std::string ToUpperUtf8(const std::string& text);
// Decodes one code point at `i` and moves `i` past it; U+FFFD for a broken sequence (one byte).
char32_t NextCodePoint(const std::string& text, size_t& i);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace rt
