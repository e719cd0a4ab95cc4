/*
 * Copies a tree in two passes and then puts it in place. The first pass creates objects and
 * components and records which copy stands for which original; the second copies component fields
 * and redirects references through that record. Two passes are needed because a field may refer to
 * something that comes later in the tree. Placing and waking are separate steps, so a copy can be
 * finished before its components wake.
 */
#include <unordered_map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/TreeBuilder.h"

namespace rt {
namespace {

using ObjectMap = std::unordered_map<const Object*, Object*>;
using Pairs = std::vector<std::pair<Component*, Component*>>;

std::unique_ptr<GameObject> CloneNode(const GameObject& src, ObjectMap& map, Pairs& pairs) {
    auto dst = GameObject::CreateDetached(src.Name());
    TreeBuilder::SetActiveSelf(*dst, src.ActiveSelf());
    dst->SetLayer(src.Layer());
    dst->SetTag(src.Tag());
    const Transform& st = src.GetTransform();
    // The new object already has a transform, so its values are copied by hand and the component
    // loop skips the original's.
    Transform& dt = dst->GetTransform();
    dt.SetLocalPosition(st.LocalPosition());
    dt.SetLocalRotation(st.LocalRotation());
    dt.SetLocalScale(st.LocalScale());
    map[&src] = dst.get();
    map[&st] = &dt;
    for (const auto& c : src.Components()) {
        if (c.get() == &st || c->IsDestroyPending()) continue;
        auto copy = ComponentRegistry::Create(c->TypeName());
        if (!copy) {
            Log::Error(std::string("Cannot copy component ") + c->TypeName() + " of '" + src.Name() +
                       "': the type is not registered");
            // A component left out here is missing from the map, so references to it keep pointing
            // at the original.
            continue;
        }
        TreeBuilder::SetEnabledDetached(*copy, c->Enabled());
        map[c.get()] = copy.get();
        pairs.emplace_back(c.get(), copy.get());
        TreeBuilder::AddDetached(*dst, std::move(copy));
    }
    for (const auto& child : src.Children()) {
        if (child->IsDestroyPending()) continue;
        TreeBuilder::AddChildDetached(*dst, CloneNode(*child, map, pairs));
    }
    return dst;
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
    ObjectMap map;
    Pairs pairs;
    auto root = CloneNode(original, map, pairs);
    const auto remap = [&map](Object* target) -> Object* {
        const auto it = map.find(target);
        // A target outside the tree, or null, is not in the map and comes back unchanged, so the
        // copy shares outside objects with the original.
        return it == map.end() ? target : it->second;
    };
    for (auto& [src, dst] : pairs) CopyFields(*src, *dst, remap);
    TreeBuilder::FinishDetached(*root);
    return root;
}

GameObject* TreeBuilder::Place(std::unique_ptr<GameObject> tree, GameObject* parent) {
    GameObject* raw = tree.get();
    if (parent) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(tree));
        raw->SetSceneRecursive(parent->_scene);
        // Recomputed here because the copy was built without knowing whether its new parent is
        // active.
        raw->SetActiveFlags(parent->_activeInHierarchy);
    } else {
        Scene& scene = Engine::Current().ActiveScene();
        raw->_parent = nullptr;
        scene._roots.push_back(std::move(tree));
        raw->SetSceneRecursive(&scene);
        raw->SetActiveFlags(true);
    }
    return raw;
}

void TreeBuilder::WakeIfLive(GameObject& go) {
    if (go._scene && Engine::Exists()) Engine::Current().Wake(go);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = CloneDetached(original);
    copy->SetName(original.Name() + "(Clone)");
    GameObject* raw = TreeBuilder::Place(std::move(copy), parent);
    TreeBuilder::WakeIfLive(*raw);
    return raw;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
    auto copy = CloneDetached(original);
    copy->SetName(original.Name() + "(Clone)");
    GameObject* raw = TreeBuilder::Place(std::move(copy), parent);
    // Set after Place, since the world position depends on the parent, and before waking, so that
    // hooks already see the final spot.
    raw->GetTransform().SetPosition(position);
    raw->GetTransform().SetRotation(rotation);
    TreeBuilder::WakeIfLive(*raw);
    return raw;
}

}  // namespace rt
