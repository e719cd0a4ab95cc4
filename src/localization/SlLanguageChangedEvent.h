#pragma once
// Listeners of a language switch, added and removed by the id Add returns. Stands in until the
// engine's own event type exists.
#include <functional>
#include <utility>
#include <vector>

namespace rt {

class SlLanguage;

class SlLanguageChangedEvent {
public:
    using Handler = std::function<void(const SlLanguage&)>;

    int Add(Handler handler);
    // Ignored for an id that is not listening.
    void Remove(int id);
    bool HasListeners() const { return !_handlers.empty(); }
    // A listener removed by a handler is not called afterwards; one added is called from the next raise.
    void Raise(const SlLanguage& language) const;
    void Clear() { _handlers.clear(); }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 1;
};

}  // namespace rt
