/*
 * Builds and changes trees in which a parent or the scene's root list owns objects, while plain
 * pointers lead back up. Changes go through shared steps: relink ownership, pass the scene pointer
 * down, recompute the active flags, then wake components through the engine. The order matters,
 * because hooks can look at the tree as soon as they run. Outside a scene the same links and flags
 * are kept, but this code starts no hooks.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/HookCall.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

namespace rt {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    // The transform is an ordinary entry of the component list, always added first; _transform
    // only points to it.
    auto t = std::unique_ptr<Transform>(new Transform());
    t->_gameObject = this;
    _transform = t.get();
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, so that nothing below sees a half-gone parent.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = go.get();
    // A child takes scene and active state from its parent, so under a template it stays outside
    // any scene.
    if (parent) {
        raw->_parent = parent;
        raw->_scene = parent->_scene;
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(go));
    } else {
        Engine::Current().ActiveScene().AddRoot(std::move(go));
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
    return std::unique_ptr<GameObject>(new GameObject(name));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    // Components of an inactive object or a template are not woken here; that waits until the
    // object becomes active or enters a scene.
    if (_scene && _activeInHierarchy && Engine::Exists()) Engine::Current().Wake(*this);
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Error("Unknown component type '" + typeName + "' on '" + _name + "'");
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root counts as having an active parent. Under an inactive parent, switching this object on
    // only stores its own flag: false && true is still false, so nothing further happens.
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    if (now == _activeInHierarchy) return;  // nothing below changes either
    if (now) {
        // Flags first for the whole subtree, so that every Awake sees the final state.
        SetActiveFlags(true);
        if (_scene && Engine::Exists()) Engine::Current().Wake(*this);
    } else {
        Deactivate();
    }
}

void GameObject::SetActiveFlags(bool parentActive) {
    _activeInHierarchy = parentActive && _activeSelf;
    for (auto& child : _children) child->SetActiveFlags(_activeInHierarchy);
}

void GameObject::Deactivate() {
    // An inactive object has no active descendants, so the walk can stop here.
    if (!_activeInHierarchy) return;
    _activeInHierarchy = false;
    if (_scene && Engine::Exists()) {
        for (auto& c : _components) {
            if (c->_enableCalled) {
                // Cleared before the hook, so the state is settled if the hook changes activity
                // itself. Children follow later and still count as active while this hook runs.
                c->_enableCalled = false;
                CallHook(*c, "OnDisable", [&] { c->OnDisable(); });
            }
            if (c->_awoken) Engine::Current().StopRoutines(*c);
        }
    }
    for (auto& child : _children) child->Deactivate();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

// Moves the owning pointer out to the caller but leaves _parent and _scene as they were, so the
// caller must set them. Gives null for a template root, which no list holds.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it == list.end()) return nullptr;
        auto owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    // The parent is tried first, since a child in a scene has _scene set too but is not among its
    // roots.
    if (_parent) return take(_parent->_children);
    if (_scene) return take(_scene->_roots);
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Starts at the new parent itself, so an object is also refused as its own parent.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("Cannot make '" + _name + "' a child of its own descendant");
            return;
        }
    }
    // Read before relinking, while the old parent still determines these values.
    const Vector3 worldPos = _transform->Position();
    const Quaternion worldRot = _transform->Rotation();
    const Vector3 worldScale = _transform->LossyScale();
    auto owned = DetachFromParent();
    if (!owned) {
        Log::Error("SetParent on '" + _name + "', which belongs to no tree");
        return;
    }
    // Kept because SetSceneRecursive overwrites _scene, and the final check must know whether the
    // tree came from outside a scene.
    Scene* const oldScene = _scene;
    _parent = parent;
    if (parent) {
        parent->_children.push_back(std::move(owned));
        SetSceneRecursive(parent->_scene);
    } else {
        Scene& target = oldScene ? *oldScene : Engine::Current().ActiveScene();
        target._roots.push_back(std::move(owned));
        SetSceneRecursive(&target);
    }
    if (worldPositionStays) {
        _transform->SetPosition(worldPos);
        _transform->SetRotation(worldRot);
        // Treats world scale as the parent's times the local one on each axis: 2 under a parent of
        // 4 gives a local 0.5. Where the parent's axis is 0, the world value is used as it is to
        // avoid dividing by zero.
        const Vector3 ps = parent ? parent->_transform->LossyScale() : Vector3::One();
        _transform->SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                   ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    }
    _transform->Touch();
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    // UpdateActiveInHierarchy wakes only when the flag changes. A template child is flagged active
    // by default, so moving it under an active parent changes nothing there and needs this call.
    if (_scene && !oldScene && _activeInHierarchy && Engine::Exists()) Engine::Current().Wake(*this);
}

GameObject* GameObject::Root() {
    GameObject* go = this;
    while (go->_parent) go = go->_parent;
    return go;
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* at = this;
    size_t start = 0;
    // For "a/b" the first round takes "a" and moves start to 2, the second takes "b" and ends.
    // Empty names are skipped, so "a//b" gives the same result and "" gives this object.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!name.empty()) {
            const GameObject* next = nullptr;
            for (const auto& c : at->_children) {
                // The first live child with the name is followed; later ones with the same name
                // are not tried if the rest of the path fails.
                if (c->_name == name && !c->_destroyPending) {
                    next = c.get();
                    break;
                }
            }
            if (!next) return nullptr;
            at = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::PathFrom(const GameObject* root) const {
    std::vector<const std::string*> names;
    // Collected from this object upwards, then joined in reverse. If root is not an ancestor, the
    // walk reaches the top and gives the full path.
    for (const GameObject* go = this; go && go != root; go = go->_parent) names.push_back(&go->_name);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

// An object counts as a child of itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* go = this; go; go = go->_parent)
        if (go == &ancestor) return true;
    return false;
}

namespace {
bool Send(GameObject& go, const std::string& handler, const HandlerArg& arg) {
    bool any = false;
    // Copy: a handler may add components.
    std::vector<Component*> list;
    for (const auto& c : go.Components()) list.push_back(c.get());
    // The call stands before || so that an earlier success does not keep the remaining components
    // from being called.
    for (Component* c : list) any = CallHandler(*c, handler, arg) || any;
    return any;
}
}  // namespace

bool GameObject::SendMessage(const std::string& handler) { return Send(*this, handler, std::monostate{}); }
bool GameObject::SendMessage(const std::string& handler, float value) { return Send(*this, handler, value); }
bool GameObject::SendMessage(const std::string& handler, const std::string& value) {
    return Send(*this, handler, value);
}

GameObject* GameObject::Find(const std::string& path) {
    if (!Engine::Exists()) return nullptr;
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (Scene* s : {&Engine::Current().ActiveScene(), &Engine::Current().PersistentScene()}) {
        for (const auto& root : s->Roots()) {
            if (root->_name != first || root->_destroyPending) continue;
            GameObject* found = rest.empty() ? root.get() : root->FindChild(rest);
            // An inactive match does not end the search; a later root of the same name, or one in
            // the persistent scene, may still lead to an active object.
            if (found && found->ActiveInHierarchy()) return found;
        }
    }
    return nullptr;
}

void Destroy(Object* object) {
    if (!object || object->IsDestroyPending()) return;
    // A game object keeps a plain pointer to its transform for its whole life, so the two can only
    // go together.
    if (dynamic_cast<Transform*>(object)) {
        Log::Warning("A transform cannot be destroyed; destroy its game object");
        return;
    }
    Engine::Current().QueueDestroy(*object);
}

void DontDestroyOnLoad(GameObject& root) { Engine::Current().MakePersistent(root); }

}  // namespace rt
