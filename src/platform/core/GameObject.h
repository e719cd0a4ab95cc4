#pragma once
// Game objects: a name, an own active flag, a parent, children and components.
// A tree lives in a scene (its components get hooks) or outside any scene as a template that is
// only ever copied.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace rt {

class Scene;

class GameObject final : public Object {
public:
    // A new active object: a root of the active scene, or a child of parent (in parent's place).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // A new object outside every scene (template building, tests).
    static std::unique_ptr<GameObject> CreateDetached(const std::string& name);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Physics layer (0..31, names in assets/ProjectSettings/Layers.json) and a free tag.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }

    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* Root();
    // Child by "/"-joined names below this object; null when any step is missing.
    GameObject* FindChild(const std::string& path) const;
    // The "/"-joined names from below `root` down to this object ("" for root itself); the names
    // of every object up to the scene root when root is null.
    std::string PathFrom(const GameObject* root) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // In a scene (hooks run) rather than a template.
    bool InScene() const { return _scene != nullptr; }
    Scene* GetScene() const { return _scene; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Adds a component made by the registry; null (logged) for an unknown type name.
    Component* AddComponentByName(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyPending()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->_parent)
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Calls the named handler on every component of this object that declares it.
    bool SendMessage(const std::string& handler);
    bool SendMessage(const std::string& handler, float value);
    bool SendMessage(const std::string& handler, const std::string& value);

    // Finds an object by "/"-joined names from a scene root (the active scene, then the
    // process-wide objects). Only active objects, like a player would see them.
    static GameObject* Find(const std::string& path);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend struct TreeBuilder;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetActiveFlags(bool parentActive);
    void Deactivate();
    void SetSceneRecursive(Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyPending()) out.push_back(t);
        for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> DetachFromParent();

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
bool Ref<T>::WantsComponent() const {
    return !std::is_same_v<T, GameObject>;
}

template <class T>
Object* Ref<T>::PickFrom(GameObject& go) const {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &go;
    } else {
        return go.GetComponent<T>();
    }
}

// Deep copy of a tree into the active scene (or under parent). The copy is named
// original name + "(Clone)"; references that point inside the copied tree point at the copy.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
template <class T>
T* Instantiate(const T& originalComponent, GameObject* parent = nullptr) {
    const GameObject& src = originalComponent.GetGameObject();
    GameObject* copy = Instantiate(src, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
// The same copy, kept outside every scene (for building templates from templates).
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

// Takes effect at the end of the frame: hooks stop at once, OnDisable and OnDestroy then run.
void Destroy(Object* object);
// Keeps a root object (and its tree) across scene switches.
void DontDestroyOnLoad(GameObject& root);

}  // namespace rt
