#pragma once
// Field listings: each component names its serialised fields once, in Fields(FieldVisitor&).
// The same listing loads templates, copies objects, finds named float properties
// ("localPosition.x", "m_Color.r", "_score") and, with Handlers(HandlerList&), calls named handlers.
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rt {

class Component;
class GameObject;

// Shared resources (sprites, clips, fonts) referenced by path from templates.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;
    virtual const std::string& Path() const = 0;
    // Loads through the loader registered for the asset type; false when it cannot.
    virtual bool Load(const std::string& path) = 0;
    virtual void CopyFrom(const AssetRefBase& other) = 0;
};

template <class T>
class AssetRef final : public AssetRefBase {
public:
    AssetRef() = default;
    explicit AssetRef(std::shared_ptr<T> asset, std::string path = "") : _asset(std::move(asset)), _path(std::move(path)) {}
    T* Get() const { return _asset.get(); }
    const std::shared_ptr<T>& Shared() const { return _asset; }
    T* operator->() const { return _asset.get(); }
    explicit operator bool() const { return _asset != nullptr; }
    const std::string& Path() const override { return _path; }
    bool Load(const std::string& path) override;
    void CopyFrom(const AssetRefBase& other) override {
        const auto& o = static_cast<const AssetRef&>(other);
        _asset = o._asset;
        _path = o._path;
    }
    void Set(std::shared_ptr<T> asset, std::string path = "") {
        _asset = std::move(asset);
        _path = std::move(path);
    }

private:
    std::shared_ptr<T> _asset;
    std::string _path;
};

enum class FieldKind { Bool, Int, Float, String, Vector2, Vector3, Quaternion, Color, Rect, Enum, ObjectRef, AssetRef, List, Struct };

struct FieldRef;

struct ListOps {
    size_t (*size)(void*);
    void (*resize)(void*, size_t);
    FieldRef (*at)(void*, size_t);
};

class FieldVisitor;
struct StructOps {
    void (*fields)(void*, FieldVisitor&);
};

struct FieldRef;
using FieldWrite = std::function<void(const FieldRef&)>;

struct FieldRef {
    FieldKind kind;
    void* ptr;
    const void* ops = nullptr;  // ListOps or StructOps
    const std::type_info* assetType = nullptr;
    // Set for fields with side effects: every write goes through edit, which hands a copy of the
    // value to the writer and then the copy to the owner's setter. Reads use ptr.
    std::function<void(const FieldWrite&)> edit = {};
};

// Writes through edit when the field has one, else in place.
inline void WriteField(const FieldRef& f, const FieldWrite& write) {
    if (f.edit) f.edit(write);
    else write(f);
}

template <class T>
FieldRef MakeFieldRef(T& value);
template <class E>
FieldRef MakeFieldRef(std::vector<E>& list);

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, FieldRef field) = 0;
    template <class T>
    void operator()(const char* name, T& value) {
        Visit(name, MakeFieldRef(value));
    }
    // A field whose writes must go through a setter (a collider's radius rebuilds its shape):
    // v("radius", _radius, this, &SphereCollider::SetRadius).
    template <class T, class Self, class Owner, class Arg>
    void operator()(const char* name, T& value, Self* self, void (Owner::*setter)(Arg)) {
        static_assert(std::is_same_v<std::decay_t<Arg>, T>, "the setter takes the field's type");
        static_assert(!std::is_base_of_v<RefBase, T>, "references are resolved after loading: no setter");
        FieldRef f = MakeFieldRef(value);
        Owner* owner = self;
        f.edit = [&value, owner, setter](const FieldWrite& write) {
            T copy = value;
            write(MakeFieldRef(copy));
            (owner->*setter)(std::move(copy));
        };
        Visit(name, std::move(f));
    }
};

template <class T>
concept HasFields = requires(T t, FieldVisitor& v) { t.Fields(v); };

template <class T>
FieldRef MakeFieldRef(T& value) {
    if constexpr (std::is_same_v<T, bool>) return {FieldKind::Bool, &value};
    else if constexpr (std::is_same_v<T, int>) return {FieldKind::Int, &value};
    else if constexpr (std::is_same_v<T, float>) return {FieldKind::Float, &value};
    else if constexpr (std::is_same_v<T, std::string>) return {FieldKind::String, &value};
    else if constexpr (std::is_same_v<T, Vector2>) return {FieldKind::Vector2, &value};
    else if constexpr (std::is_same_v<T, Vector3>) return {FieldKind::Vector3, &value};
    else if constexpr (std::is_same_v<T, Quaternion>) return {FieldKind::Quaternion, &value};
    else if constexpr (std::is_same_v<T, Color>) return {FieldKind::Color, &value};
    else if constexpr (std::is_same_v<T, Rect>) return {FieldKind::Rect, &value};
    else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == sizeof(int), "reflected enums are int-sized");
        return {FieldKind::Enum, &value};
    } else if constexpr (std::is_base_of_v<RefBase, T>) return {FieldKind::ObjectRef, static_cast<RefBase*>(&value)};
    else if constexpr (std::is_base_of_v<AssetRefBase, T>) return {FieldKind::AssetRef, static_cast<AssetRefBase*>(&value)};
    else if constexpr (HasFields<T>) {
        static const StructOps ops{[](void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); }};
        return {FieldKind::Struct, &value, &ops};
    } else {
        static_assert(sizeof(T) == 0, "type cannot be reflected");
    }
}

template <class E>
FieldRef MakeFieldRef(std::vector<E>& list) {
    static const ListOps ops{
        [](void* p) { return static_cast<std::vector<E>*>(p)->size(); },
        [](void* p, size_t n) { static_cast<std::vector<E>*>(p)->resize(n); },
        [](void* p, size_t i) { return MakeFieldRef((*static_cast<std::vector<E>*>(p))[i]); },
    };
    return {FieldKind::List, &list, &ops};
}

// Copies every value of src into dst (same type, same listing). References are passed through
// remap, which returns the new target (or the old one to keep it).
void CopyFields(Component& src, Component& dst, const std::function<Object*(Object*)>& remap);

// Named float property of a component: "_score", "localPosition.x", "m_Color.r" (a float, an int,
// a bool as 0/1, or one part of a vector, quaternion or colour field).
struct FloatProperty {
    std::function<float()> get;
    std::function<void(float)> set;
    explicit operator bool() const { return static_cast<bool>(get); }
};
FloatProperty FindFloatProperty(Component& component, std::string_view name);

// Handlers: names that take nothing, a float or a string.
using HandlerArg = std::variant<std::monostate, float, std::string>;
class HandlerList {
public:
    template <class T>
    void Add(const char* name, T* self, void (T::*method)()) {
        _entries.push_back({name, [self, method](const HandlerArg&) { (self->*method)(); }});
    }
    template <class T>
    void Add(const char* name, T* self, void (T::*method)(float)) {
        _entries.push_back({name, [self, method](const HandlerArg& a) {
                                if (const float* f = std::get_if<float>(&a)) (self->*method)(*f);
                                else if (const std::string* s = std::get_if<std::string>(&a)) (self->*method)(std::strtof(s->c_str(), nullptr));
                                else (self->*method)(0.0f);
                            }});
    }
    template <class T>
    void Add(const char* name, T* self, void (T::*method)(const std::string&)) {
        _entries.push_back({name, [self, method](const HandlerArg& a) {
                                if (const std::string* s = std::get_if<std::string>(&a)) (self->*method)(*s);
                                else if (const float* f = std::get_if<float>(&a)) (self->*method)(std::to_string(*f));
                                else (self->*method)(std::string());
                            }});
    }
    struct Entry {
        std::string name;
        std::function<void(const HandlerArg&)> call;
    };
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

// Calls the named handler of one component; false when it has none of that name.
bool CallHandler(Component& component, std::string_view name, const HandlerArg& arg);

// Loaders for asset references: one per asset type, registered by the module that owns the type.
class AssetLoaders {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& path)>;
    static void Register(const std::type_info& type, Loader loader);
    static std::shared_ptr<void> Load(const std::type_info& type, const std::string& path);
};

template <class T>
bool AssetRef<T>::Load(const std::string& path) {
    auto p = AssetLoaders::Load(typeid(T), path);
    if (!p) return false;
    _asset = std::static_pointer_cast<T>(p);
    _path = path;
    return true;
}

}  // namespace rt
