#pragma once
// One language: key-to-text pairs. Keys are case-sensitive; a missing key shows the key itself.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

class SlLanguage {
public:
    SlLanguage(std::string id, std::string name) : Id(std::move(id)), Name(std::move(name)) {}

    std::string Id;
    std::string Name;

    // Adds the pair, or replaces the text of an existing key.
    void SetValue(const std::string& key, const std::string& value);
    std::string GetValue(const std::string& key) const;
    // The form of a comma-separated text for a number: general, ending in 1, ending in 2..4.
    std::string GetValue(const std::string& key, int number) const;
    // In the order the keys were added.
    const std::vector<std::string>& GetKeys() const { return _keys; }
    void RemoveKey(const std::string& key);

private:
    const std::string* Find(const std::string& key) const;

    std::unordered_map<std::string, std::string> _data;
    std::vector<std::string> _keys;
};

// The piece of a comma-separated text that goes with number (the Russian noun rule).
std::string SelectNumberForm(const std::string& text, int number);

}  // namespace rt
