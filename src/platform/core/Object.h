#pragma once
// Base of game objects and components: a life token that weak references watch.
#include <memory>
#include <type_traits>

namespace rt {

struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object() : _life(std::make_shared<ObjectLife>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->alive = false; }

    // True from Destroy() on; the object itself goes at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    friend class Engine;
    friend class GameObject;
    bool _destroyPending = false;

private:
    std::shared_ptr<ObjectLife> _life;
};

// Type-erased face of Ref<T>, for reflection (templates, copying, remapping).
class RefBase {
public:
    virtual ~RefBase() = default;
    virtual Object* GetObject() const = 0;
    // Sets the target when it is of the right type (or null); false otherwise.
    virtual bool SetObject(Object* target) = 0;
    // True when the reference points at components (it is then filled from a game object's component).
    virtual bool WantsComponent() const = 0;
    // Picks the matching component of a game object for component references.
    virtual Object* PickFrom(class GameObject& go) const = 0;
};

// A weak reference: it reads as null once its target is destroyed.
template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(T* target) { Set(target); }  // NOLINT: implicit by design, like a pointer
    Ref(std::nullptr_t) {}           // NOLINT

    T* Get() const {
        if (!_ptr) return nullptr;
        const auto life = _life.lock();
        return (life && life->alive) ? _ptr : nullptr;
    }
    void Set(T* target) {
        _ptr = target;
        _life = target ? static_cast<const Object*>(target)->Life() : std::weak_ptr<ObjectLife>();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }

    Object* GetObject() const override { return Get(); }
    bool SetObject(Object* target) override {
        if (!target) {
            Set(nullptr);
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        Set(typed);
        return true;
    }
    bool WantsComponent() const override;
    Object* PickFrom(GameObject& go) const override;

private:
    T* _ptr = nullptr;
    std::weak_ptr<ObjectLife> _life;
};

}  // namespace rt
