#pragma once
// A map that keeps insertion order, as the stored dictionaries enumerate; keys are unique.
#include <algorithm>
#include <utility>
#include <vector>

namespace rt {

template <class K, class V>
using OrderedMap = std::vector<std::pair<K, V>>;

template <class K, class V, class Key>
const V* FindValue(const OrderedMap<K, V>& map, const Key& key) {
    for (const auto& [k, v] : map)
        if (k == key) return &v;
    return nullptr;
}

// Sorting rather than hashing: keys may come from an untrusted file.
template <class K, class V>
bool HasDuplicateKeys(const OrderedMap<K, V>& map) {
    std::vector<const K*> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(&entry.first);
    std::sort(keys.begin(), keys.end(), [](const K* a, const K* b) { return *a < *b; });
    return std::adjacent_find(keys.begin(), keys.end(), [](const K* a, const K* b) { return *a == *b; }) != keys.end();
}

// Replaces the value of an existing key, otherwise appends.
template <class K, class V>
void SetValue(OrderedMap<K, V>& map, K key, V value) {
    for (auto& [k, v] : map)
        if (k == key) { v = std::move(value); return; }
    map.emplace_back(std::move(key), std::move(value));
}

}  // namespace rt
