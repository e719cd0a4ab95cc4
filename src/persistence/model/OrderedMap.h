#pragma once
// A map that keeps insertion order, as the stored dictionaries enumerate; keys are unique.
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

// Replaces the value of an existing key, otherwise appends.
template <class K, class V>
void SetValue(OrderedMap<K, V>& map, K key, V value) {
    for (auto& [k, v] : map)
        if (k == key) { v = std::move(value); return; }
    map.emplace_back(std::move(key), std::move(value));
}

}  // namespace rt
