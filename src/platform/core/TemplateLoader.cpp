#include "platform/core/TemplateLoader.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/AssetRoot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/TreeBuilder.h"

namespace rt {
namespace {

using json = nlohmann::json;

struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PendingRef {
    RefBase* ref;
    std::string value;
    std::string where;
};

class Builder {
public:
    explicit Builder(std::string file) : _file(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw TemplateError(_file + ": " + where + ": " + what);
    }

    std::unique_ptr<GameObject> Node(const json& j, const std::string& where) {
        if (!j.is_object()) Fail(where, "an object node must be a JSON object");
        std::unique_ptr<GameObject> go;
        std::string name;
        const bool instance = j.contains("template");
        if (auto it = j.find("name"); it != j.end()) {
            if (!it->is_string()) Fail(where, "\"name\" must be a string");
            name = it->get<std::string>();
        }
        if (auto it = j.find("template"); it != j.end()) {
            if (!it->is_string()) Fail(where, "\"template\" must be a resource path");
            GameObject* base = Resources::Load(it->get<std::string>());
            if (!base) Fail(where, "template '" + it->get<std::string>() + "' cannot be loaded");
            go = CloneDetached(*base);
            if (!name.empty()) go->SetName(name);
        } else {
            go = GameObject::CreateDetached(name.empty() ? "GameObject" : name);
        }
        const std::string here = where.empty() ? "'" + go->Name() + "'" : where + "/" + go->Name();
        ObjectKeys(*go, j, here, instance ? InstanceRoot : Plain);
        if (auto it = j.find("overrides"); it != j.end()) {
            if (!instance) Fail(here, "\"overrides\" belong to a template instance");
            if (!it->is_object()) Fail(here, "\"overrides\" must map paths inside the instance to changes");
            for (const auto& [path, entry] : it->items()) {
                GameObject* target = path.empty() ? go.get() : go->FindChild(path);
                if (!target) Fail(here, "no object '" + path + "' in the instance of '" + j["template"].get<std::string>() + "'");
                if (!entry.is_object()) Fail(here + " overrides '" + path + "'", "expected an object");
                ObjectKeys(*target, entry, here + "/" + path, Override);
            }
        }
        return go;
    }

private:
    // Instance roots and override targets change what the template made; plain nodes make it.
    enum NodeRole { Plain, InstanceRoot, Override };

    void ObjectKeys(GameObject& obj, const json& j, const std::string& here, NodeRole role) {
        GameObject* go = &obj;
        for (const auto& [key, value] : j.items()) {
            if (key == "components" || key == "children") continue;
            if (role != Override && (key == "name" || key == "template" || key == "overrides")) continue;
            if (key == "active") {
                if (!value.is_boolean()) Fail(here, "\"active\" must be true or false");
                TreeBuilder::SetActiveSelf(*go, value.get<bool>());
            } else if (key == "position") {
                go->GetTransform().SetLocalPosition(ReadVector3(value, here + " position"));
            } else if (key == "rotation") {
                go->GetTransform().SetLocalRotation(ReadRotation(value, here + " rotation"));
            } else if (key == "scale") {
                go->GetTransform().SetLocalScale(ReadVector3(value, here + " scale"));
            } else if (key == "layer") {
                go->SetLayer(ReadLayer(value, here));
            } else if (key == "tag") {
                if (!value.is_string()) Fail(here, "\"tag\" must be a string");
                go->SetTag(value.get<std::string>());
            } else if (role == Override) {
                Fail(here, "unknown key \"" + key + "\" in an override");
            } else {
                Log::Warning(_file + ": " + here + ": unknown key \"" + key + "\" ignored");
            }
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) Fail(here, "\"components\" must be an array");
            for (const auto& cj : *it) ComponentNode(*go, cj, here, role);
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) Fail(here, "\"children\" must be an array");
            for (const auto& child : *it) TreeBuilder::AddChildDetached(*go, Node(child, here));
        }
    }

public:
    void ResolveRefs(const std::function<GameObject*(const std::string&)>& inFile) {
        for (const auto& p : _refs) {
            GameObject* go = nullptr;
            if (!p.value.empty() && p.value[0] == '@') {
                go = inFile(p.value.substr(1));
                if (!go) Fail(p.where, "no object at '" + p.value + "' in this file");
            } else {
                go = Resources::Load(p.value);
                if (!go) Fail(p.where, "resource '" + p.value + "' cannot be loaded");
            }
            Object* target = p.ref->WantsComponent() ? p.ref->PickFrom(*go) : go;
            if (!target || !p.ref->SetObject(target))
                Fail(p.where, "'" + p.value + "' has no component of the referenced type");
        }
    }

private:
    // Keys of a component entry that are about the entry, not fields.
    static bool EntryKey(std::string_view key) {
        return key == "type" || key == "enabled" || key == "index" || key == "add";
    }

    void ComponentNode(GameObject& go, const json& cj, const std::string& here, NodeRole role) {
        if (!cj.is_object()) Fail(here, "a component must be a JSON object");
        const auto t = cj.find("type");
        if (t == cj.end() || !t->is_string()) Fail(here, "a component needs a \"type\" string");
        const std::string type = t->get<std::string>();
        int index = -1;
        if (auto i = cj.find("index"); i != cj.end()) {
            if (role == Plain) Fail(here + " " + type, "\"index\" picks a component of a template instance");
            if (!i->is_number_integer() || i->get<int>() < 0) Fail(here + " " + type, "\"index\" must be a whole number from 0");
            index = i->get<int>();
        }
        bool add = false;
        if (auto a = cj.find("add"); a != cj.end()) {
            if (!a->is_boolean()) Fail(here + " " + type, "\"add\" must be true or false");
            add = a->get<bool>();
        }
        if (add && index >= 0) Fail(here + " " + type, "a component is either added or picked by \"index\"");
        Component* target = nullptr;
        if (type == "Transform") {
            target = &go.GetTransform();
        } else if (role != Plain && !add) {
            // An instance changes the fields of a component it already has: the index-th of the type.
            int seen = 0;
            for (const auto& c : go.Components()) {
                if (type == c->TypeName() && seen++ == std::max(index, 0)) {
                    target = c.get();
                    break;
                }
            }
            const bool mustExist = role == Override || index >= 0;
            if (!target && mustExist)
                Fail(here, "no component " + type + (index > 0 ? " number " + std::to_string(index) : "") +
                               " to override (\"add\": true adds one)");
        }
        if (!target) {
            auto made = ComponentRegistry::Create(type);
            if (!made) Fail(here, "unknown component type '" + type + "'");
            target = made.get();
            TreeBuilder::AddDetached(go, std::move(made));
        }
        if (auto e = cj.find("enabled"); e != cj.end()) {
            if (!e->is_boolean()) Fail(here + " " + type, "\"enabled\" must be true or false");
            TreeBuilder::SetEnabledDetached(*target, e->get<bool>());
        }
        // A misspelt override would silently change nothing: it fails the load instead.
        _strict = role != Plain;
        ReadFields(*target, cj, here + " " + type);
        _strict = false;
    }

    template <class Owner>
    void ReadFields(Owner& owner, const json& j, const std::string& where) {
        struct Reader final : FieldVisitor {
            Builder* b;
            const json* j;
            const std::string* where;
            std::set<std::string> used;
            bool component = true;
            void Visit(const char* name, FieldRef f) override {
                // "type" and "enabled" name the component itself, never a field.
                if (component && EntryKey(name)) return;
                const auto it = j->find(name);
                if (it == j->end()) return;
                used.insert(name);
                b->ReadValue(f, *it, *where + " field '" + name + "'");
            }
        } reader;
        reader.b = this;
        reader.j = &j;
        reader.where = &where;
        reader.component = std::is_base_of_v<Component, Owner>;
        owner.Fields(reader);
        for (const auto& [key, value] : j.items()) {
            if ((reader.component && EntryKey(key)) || reader.used.count(key)) continue;
            if (_strict) Fail(where, "no field '" + key + "'");
            Log::Warning(_file + ": " + where + ": unknown field '" + key + "' ignored");
        }
    }

    float Number(const json& v, const std::string& where) const {
        if (!v.is_number()) Fail(where, "expected a number");
        const double d = v.get<double>();
        if (!std::isfinite(d)) Fail(where, "expected a finite number");
        return static_cast<float>(d);
    }

    std::vector<float> Numbers(const json& v, size_t minCount, size_t maxCount, const std::string& where) const {
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
            Fail(where, "expected an array of " + std::to_string(minCount) +
                            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        std::vector<float> out;
        for (const auto& e : v) out.push_back(Number(e, where));
        return out;
    }

    Vector3 ReadVector3(const json& v, const std::string& where) const {
        const auto n = Numbers(v, 2, 3, where);
        return {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
    }

    Quaternion ReadRotation(const json& v, const std::string& where) const {
        if (v.is_number()) return Quaternion::Euler(0, 0, Number(v, where));
        const auto n = Numbers(v, 3, 4, where);
        if (n.size() == 3) return Quaternion::Euler(n[0], n[1], n[2]);
        return Quaternion(n[0], n[1], n[2], n[3]).Normalized();
    }

    int ReadLayer(const json& v, const std::string& where) const {
        if (v.is_number_integer()) {
            const int l = v.get<int>();
            if (l < 0 || l >= Layers::kCount) Fail(where, "layer out of range 0..31");
            return l;
        }
        if (v.is_string()) {
            const int l = Layers::NameToLayer(v.get<std::string>());
            if (l < 0) Fail(where, "unknown layer '" + v.get<std::string>() + "'");
            return l;
        }
        Fail(where, "\"layer\" must be a layer name or number");
    }

public:
    void ReadValue(const FieldRef& field, const json& v, const std::string& where) {
        WriteField(field, [&](const FieldRef& f) { ReadInPlace(f, v, where); });
    }

    void ReadInPlace(const FieldRef& f, const json& v, const std::string& where) {
        switch (f.kind) {
            case FieldKind::Bool:
                if (!v.is_boolean()) Fail(where, "expected true or false");
                *static_cast<bool*>(f.ptr) = v.get<bool>();
                break;
            case FieldKind::Int:
            case FieldKind::Enum: {
                const float n = Number(v, where);
                if (std::floor(n) != n || std::fabs(n) > 2147483520.0f) Fail(where, "expected a whole number");
                *static_cast<int*>(f.ptr) = static_cast<int>(n);
                break;
            }
            case FieldKind::Float: *static_cast<float*>(f.ptr) = Number(v, where); break;
            case FieldKind::String:
                if (!v.is_string()) Fail(where, "expected a string");
                *static_cast<std::string*>(f.ptr) = v.get<std::string>();
                break;
            case FieldKind::Vector2: {
                const auto n = Numbers(v, 2, 2, where);
                *static_cast<Vector2*>(f.ptr) = {n[0], n[1]};
                break;
            }
            case FieldKind::Vector3: *static_cast<Vector3*>(f.ptr) = ReadVector3(v, where); break;
            case FieldKind::Quaternion: *static_cast<Quaternion*>(f.ptr) = ReadRotation(v, where); break;
            case FieldKind::Color: {
                Color c;
                if (v.is_string()) {
                    if (!Color::FromHex(v.get<std::string>().c_str(), c)) Fail(where, "expected a colour \"#RRGGBB\"");
                } else {
                    const auto n = Numbers(v, 3, 4, where);
                    c = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
                }
                *static_cast<Color*>(f.ptr) = c;
                break;
            }
            case FieldKind::Rect: {
                const auto n = Numbers(v, 4, 4, where);
                *static_cast<Rect*>(f.ptr) = {n[0], n[1], n[2], n[3]};
                break;
            }
            case FieldKind::ObjectRef:
                if (v.is_null()) {
                    static_cast<RefBase*>(f.ptr)->SetObject(nullptr);
                } else if (v.is_string() && !v.get<std::string>().empty()) {
                    _refs.push_back({static_cast<RefBase*>(f.ptr), v.get<std::string>(), where});
                } else {
                    Fail(where, "expected a reference (\"@path\", a resource path or null)");
                }
                break;
            case FieldKind::AssetRef:
                if (v.is_null()) break;
                if (!v.is_string()) Fail(where, "expected an asset path");
                if (!static_cast<AssetRefBase*>(f.ptr)->Load(v.get<std::string>()))
                    Log::Warning(_file + ": " + where + ": asset '" + v.get<std::string>() + "' cannot be loaded");
                break;
            case FieldKind::List: {
                if (!v.is_array()) Fail(where, "expected an array");
                const auto* ops = static_cast<const ListOps*>(f.ops);
                ops->resize(f.ptr, v.size());
                for (size_t i = 0; i < v.size(); ++i)
                    ReadValue(ops->at(f.ptr, i), v[i], where + "[" + std::to_string(i) + "]");
                break;
            }
            case FieldKind::Struct: {
                if (!v.is_object()) Fail(where, "expected an object");
                struct Wrapper {
                    const FieldRef* f;
                    void Fields(FieldVisitor& vis) const { static_cast<const StructOps*>(f->ops)->fields(f->ptr, vis); }
                } w{&f};
                ReadFields(w, v, where);
                break;
            }
        }
    }

private:
    std::string _file;
    std::vector<PendingRef> _refs;
    bool _strict = false;
};

bool Parse(const std::string& text, const std::string& fileName, json& out, std::string& error) {
    try {
        out = json::parse(text, nullptr, true, true);
        return true;
    } catch (const json::exception& e) {
        error = fileName + ": not valid JSON: " + e.what();
        return false;
    }
}

}  // namespace

TemplateResult TemplateLoader::LoadText(const std::string& text, const std::string& fileName) {
    TemplateResult result;
    json j;
    if (!Parse(text, fileName, j, result.error)) return result;
    try {
        Builder b(fileName);
        auto root = b.Node(j, "");
        GameObject* r = root.get();
        b.ResolveRefs([r](const std::string& path) { return path.empty() ? r : r->FindChild(path); });
        TreeBuilder::FinishDetached(*root);
        result.root = std::move(root);
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

TemplateResult TemplateLoader::LoadFile(const std::string& assetPath) {
    std::string text;
    if (!ReadAssetText(assetPath, text)) return {nullptr, assetPath + ": file not found"};
    return LoadText(text, assetPath);
}

bool TemplateLoader::LoadSceneText(const std::string& text, const std::string& fileName,
                                   std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
    json j;
    if (!Parse(text, fileName, j, error)) return false;
    try {
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
            throw TemplateError(fileName + ": a scene needs an \"objects\" array");
        Builder b(fileName);
        std::vector<std::unique_ptr<GameObject>> built;
        for (const auto& node : j["objects"]) built.push_back(b.Node(node, ""));
        b.ResolveRefs([&built](const std::string& path) -> GameObject* {
            const size_t slash = path.find('/');
            const std::string first = path.substr(0, slash);
            for (auto& r : built)
                if (r->Name() == first) return slash == std::string::npos ? r.get() : r->FindChild(path.substr(slash + 1));
            return nullptr;
        });
        for (auto& r : built) TreeBuilder::FinishDetached(*r);
        roots = std::move(built);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace rt
