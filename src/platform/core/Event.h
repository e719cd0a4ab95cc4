/*
 * Keeps handlers in the order they were added and calls them in that order. A running call walks a
 * copy of the list, so entries sit behind shared pointers and stay alive even when they are
 * dropped meanwhile. Both ways of removing, by handle or by bound object, set the flag which that
 * walk checks.
 */
#pragma once
// Multicast events with explicit add and remove. Handlers added or removed while the event runs
// take effect from its next run, except that a removed handler is never called again.
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

struct EventHandle {
    // Ids start at 1, so 0 marks a handle that belongs to no handler.
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler handler) {
        auto e = std::make_shared<Entry>();
        e->id = ++_nextId;
        e->handler = std::move(handler);
        _entries.push_back(e);
        return {e->id};
    }
    // Bound member: removed again by Remove(object, method).
    template <class T>
    EventHandle Add(T* object, void (T::*method)(Args...)) {
        // The object is captured as a plain pointer, so the handler must be removed before the
        // object is destroyed. The entry just pushed is the last one, so back() is the one to
        // label.
        EventHandle h = Add([object, method](Args... args) { (object->*method)(args...); });
        Entry& e = *_entries.back();
        e.owner = object;
        e.method = MethodKey(method);
        return h;
    }
    void Remove(EventHandle handle) {
        RemoveIf([&](const Entry& e) { return e.id == handle.id; });
    }
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const auto key = MethodKey(method);
        RemoveIf([&](const Entry& e) { return e.owner == object && e.method == key; });
    }
    // Every handler bound to this object.
    void RemoveAll(const void* object) {
        RemoveIf([&](const Entry& e) { return e.owner == object; });
    }
    void Clear() {
        for (auto& e : _entries) e->removed = true;
        _entries.clear();
    }
    size_t Count() const { return _entries.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = _entries;
        for (const auto& e : snapshot)
            if (!e->removed) e->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        uint64_t id = 0;
        Handler handler;
        const void* owner = nullptr;
        std::vector<unsigned char> method;
        bool removed = false;
    };
    // Pointers to methods of different classes have different types, so their bytes serve as a
    // common form to compare.
    template <class M>
    static std::vector<unsigned char> MethodKey(M method) {
        std::vector<unsigned char> key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    template <class P>
    void RemoveIf(P pred) {
        // Marked before erasing, because a running Invoke holds its own copy of the list and sees
        // only the flag.
        for (auto& e : _entries)
            if (pred(*e)) e->removed = true;
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->removed; }),
                       _entries.end());
    }
    std::vector<std::shared_ptr<Entry>> _entries;
    uint64_t _nextId = 0;
};

}  // namespace rt
