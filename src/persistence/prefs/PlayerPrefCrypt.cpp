/*
 * Scrambles text by Base64 encoding it, reversing the result and encoding that again; decoding
 * runs the same steps backwards. The helpers work on raw bytes, so text of any content survives
 * the round trip. The decoder reports malformed input as an empty optional, which Decrypt passes
 * on from either layer.
 */
#include "persistence/prefs/PlayerPrefCrypt.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rt {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t chunk = 0;
        // The cast to uint8_t stops a negative char from spreading its sign bits over the chunk;
        // missing bytes count as zero.
        for (size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        // n bytes need n + 1 characters: "a" gives "YQ" and two padding signs.
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? ALPHABET[(chunk >> (18 - 6 * k)) & 63u] : '=';
    }
    return out;
}

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict RFC 4648: whole quads, "=" only as the last one or two characters.
std::optional<std::string> FromBase64(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        uint32_t chunk = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int sextet = 0;
            // An "=" anywhere else falls through to SextetOf, which rejects it.
            if (c == '=' && last && k >= 2) {
                ++padding;
            } else {
                if (padding > 0) return std::nullopt;  // data after padding
                sextet = SextetOf(c);
                if (sextet < 0) return std::nullopt;
            }
            chunk = (chunk << 6) | static_cast<uint32_t>(sextet);
        }
        // Each padding sign drops one byte: "YQ==" fills the chunk with 0x610000, and only 0x61,
        // "a", is kept.
        for (int k = 0; k < 3 - padding; ++k) out += static_cast<char>((chunk >> (16 - 8 * k)) & 0xFFu);
    }
    return out;
}

}  // namespace

std::string PlayerPrefCrypt::Encrypt(const std::string& plainText) {
    std::string inner = ToBase64(plainText);
    // Any padding now leads, as in "==QY", so Decrypt must reverse before it decodes the inner
    // layer.
    std::reverse(inner.begin(), inner.end());
    return ToBase64(inner);
}

std::optional<std::string> PlayerPrefCrypt::Decrypt(const std::string& base64EncodedData) {
    std::optional<std::string> inner = FromBase64(base64EncodedData);
    if (!inner) return std::nullopt;
    std::reverse(inner->begin(), inner->end());
    return FromBase64(*inner);
}

}  // namespace rt
