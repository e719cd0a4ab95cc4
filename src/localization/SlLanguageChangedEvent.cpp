/*
 * Keeps listeners in the order they were added, each under an id that grows by one and is not
 * reused, even after Clear.
 */
#include "localization/SlLanguageChangedEvent.h"

#include <algorithm>

namespace rt {

int SlLanguageChangedEvent::Add(Handler handler) {
    const int id = _nextId++;
    _handlers.emplace_back(id, std::move(handler));
    return id;
}

void SlLanguageChangedEvent::Remove(int id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

void SlLanguageChangedEvent::Raise(const SlLanguage& language) const {
    std::vector<int> ids;
    // Handlers may add or remove listeners and so move the vector's entries; the raise walks a
    // copy of the ids and looks each one up again.
    for (const auto& entry : _handlers) ids.push_back(entry.first);
    for (const int id : ids) {
        const auto it = std::find_if(_handlers.begin(), _handlers.end(),
                                     [id](const auto& entry) { return entry.first == id; });
        if (it == _handlers.end()) continue;  // removed by an earlier handler of this raise
        const Handler handler = it->second;   // the handler may remove itself
        handler(language);
    }
}

}  // namespace rt
