/*
 * Stores texts in a hash map beside a key list that keeps the adding order; SetValue and RemoveKey
 * change both together, so each key is in the list once.
 */
#include "localization/SlLanguage.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace rt {

void SlLanguage::SetValue(const std::string& key, const std::string& value) {
    const auto [it, added] = _data.insert_or_assign(key, value);
    if (added) _keys.push_back(key);
}

const std::string* SlLanguage::Find(const std::string& key) const {
    const auto it = _data.find(key);
    if (it != _data.end()) return &it->second;
    Log::Warning("Language " + Id + " doesn't contain key " + key);
    return nullptr;
}

std::string SlLanguage::GetValue(const std::string& key) const {
    const std::string* text = Find(key);
    return text ? *text : key;
}

std::string SlLanguage::GetValue(const std::string& key, int number) const {
    const std::string* text = Find(key);
    return text ? SelectNumberForm(*text, number) : key;
}

void SlLanguage::RemoveKey(const std::string& key) {
    if (_data.erase(key) == 0) return;
    // The key was in the map, so the list has it too and find cannot return end().
    _keys.erase(std::find(_keys.begin(), _keys.end(), key));
}

// With "a,b,c", 21 has last digit 1 and gives b, 22 gives c, and 11 falls in 5..20 and gives a.
// Negative numbers go by their absolute value: -3 gives c. With two pieces, 2 to 4 also take the
// first.
std::string SelectNumberForm(const std::string& text, int number) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(text.substr(start, comma - start));
    pieces.push_back(text.substr(start));
    if (pieces.size() == 1) return pieces[0];

    const int n = number % 100;  // keeps the sign of number
    const int d = std::abs(n) % 10;
    if (d == 0 || (std::abs(n) >= 5 && std::abs(n) <= 20)) return pieces[0];
    if (d == 1) return pieces[1];
    if (d >= 2 && d <= 4 && pieces.size() >= 3) return pieces[2];
    return pieces[0];
}

}  // namespace rt
