#pragma once
// The scrambled text form of preference keys and values. It has no key: it only keeps the store from
// being read or edited as plain words and numbers.
#include <optional>
#include <string>
#include <utility>

namespace rt {

class PlayerPrefCrypt {
public:
    // Base64 of the bytes of Base64(UTF-8 of text), reversed: Encrypt("abc") == "akpXWQ==".
    static std::string Encrypt(const std::string& plainText);
    // The inverse; none when either Base64 layer is malformed (an entry edited by hand or damaged).
    static std::optional<std::string> Decrypt(const std::string& base64EncodedData);
};

}  // namespace rt
