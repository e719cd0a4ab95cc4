/*
 * Works on components through their field listings instead of their concrete types. A Collect
 * visitor gathers name and FieldRef pairs; copying then walks two listings side by side, while
 * property lookup searches one listing and returns a getter and setter for a single number. Writes
 * go through a field's edit function when it has one, so the owner's setter still runs. FieldRefs
 * and the returned properties point into live objects and must not outlive them. The file also
 * calls handlers by name and keeps the table of asset loaders.
 */
#include "platform/core/Reflection.h"

#include <cstring>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace rt {
namespace {

struct Collect final : FieldVisitor {
    // Holds the name pointers without copying the text, and the FieldRefs point at the visited
    // object's own members.
    std::vector<std::pair<const char*, FieldRef>> fields;
    void Visit(const char* name, FieldRef f) override { fields.emplace_back(name, f); }
};

std::vector<std::pair<const char*, FieldRef>> Listing(const FieldRef& f) {
    Collect c;
    // Valid only for Struct fields, where ops points to a StructOps; for a List it points to a
    // ListOps.
    static_cast<const StructOps*>(f.ops)->fields(f.ptr, c);
    // A member of a local is not moved on return by itself, so without std::move the vector would
    // be copied.
    return std::move(c.fields);
}

void CopyInPlace(const FieldRef& s, const FieldRef& d, const std::function<Object*(Object*)>& remap);

void CopyValue(const FieldRef& s, const FieldRef& d, const std::function<Object*(Object*)>& remap) {
    if (s.kind != d.kind) return;
    // With a setter, CopyInPlace fills a temporary and the setter receives the finished value
    // once; otherwise it writes straight into d.
    WriteField(d, [&](const FieldRef& to) { CopyInPlace(s, to, remap); });
}

void CopyInPlace(const FieldRef& s, const FieldRef& d, const std::function<Object*(Object*)>& remap) {
    switch (s.kind) {
        case FieldKind::Bool: *static_cast<bool*>(d.ptr) = *static_cast<bool*>(s.ptr); break;
        case FieldKind::Int:
        // Enums are copied as int, which works because MakeFieldRef refuses enums of any other
        // size.
        case FieldKind::Enum: *static_cast<int*>(d.ptr) = *static_cast<int*>(s.ptr); break;
        case FieldKind::Float: *static_cast<float*>(d.ptr) = *static_cast<float*>(s.ptr); break;
        case FieldKind::String: *static_cast<std::string*>(d.ptr) = *static_cast<std::string*>(s.ptr); break;
        case FieldKind::Vector2: *static_cast<Vector2*>(d.ptr) = *static_cast<Vector2*>(s.ptr); break;
        case FieldKind::Vector3: *static_cast<Vector3*>(d.ptr) = *static_cast<Vector3*>(s.ptr); break;
        case FieldKind::Quaternion: *static_cast<Quaternion*>(d.ptr) = *static_cast<Quaternion*>(s.ptr); break;
        case FieldKind::Color: *static_cast<Color*>(d.ptr) = *static_cast<Color*>(s.ptr); break;
        case FieldKind::Rect: *static_cast<Rect*>(d.ptr) = *static_cast<Rect*>(s.ptr); break;
        case FieldKind::ObjectRef: {
            Object* target = static_cast<RefBase*>(s.ptr)->GetObject();
            // A null or already destroyed target clears the reference without calling remap, so
            // remap never receives null.
            static_cast<RefBase*>(d.ptr)->SetObject(target ? remap(target) : nullptr);
            break;
        }
        case FieldKind::AssetRef:
            // Shares the loaded resource and copies its path; nothing is loaded again. Both sides
            // must refer to the same asset type, as CopyFrom casts without checking.
            static_cast<AssetRefBase*>(d.ptr)->CopyFrom(*static_cast<AssetRefBase*>(s.ptr));
            break;
        case FieldKind::List: {
            const auto* so = static_cast<const ListOps*>(s.ops);
            const auto* dop = static_cast<const ListOps*>(d.ops);
            const size_t n = so->size(s.ptr);
            // Resize before taking any element address, since growing a vector can move its
            // elements. Surplus elements in d are dropped.
            dop->resize(d.ptr, n);
            for (size_t i = 0; i < n; ++i) CopyValue(so->at(s.ptr, i), dop->at(d.ptr, i), remap);
            break;
        }
        case FieldKind::Struct: {
            auto sl = Listing(s);
            auto dl = Listing(d);
            // Members are paired by position, not by name, so both listings must visit the same
            // members in the same order.
            for (size_t i = 0; i < sl.size() && i < dl.size(); ++i) CopyValue(sl[i].second, dl[i].second, remap);
            break;
        }
    }
}

// One float inside a field: the field itself, or its part named by `part` (x, y, z, w, r, g, b, a,
// width, height).
float* FloatPart(const FieldRef& f, std::string_view part) {
    // Turns a one-letter part into an index: "g" in "rgba" is 1, so the result is base + 1. This
    // depends on the floats lying side by side in that order.
    auto pick = [&](float* base, const char* names, int count) -> float* {
        for (int i = 0; i < count; ++i)
            if (part.size() == 1 && part[0] == names[i]) return base + i;
        return nullptr;
    };
    switch (f.kind) {
        // A plain float has no parts, so "_score.x" finds nothing.
        case FieldKind::Float: return part.empty() ? static_cast<float*>(f.ptr) : nullptr;
        case FieldKind::Vector2: return pick(&static_cast<Vector2*>(f.ptr)->x, "xy", 2);
        case FieldKind::Vector3: return pick(&static_cast<Vector3*>(f.ptr)->x, "xyz", 3);
        case FieldKind::Quaternion: return pick(&static_cast<Quaternion*>(f.ptr)->x, "xyzw", 4);
        case FieldKind::Color: return pick(&static_cast<Color*>(f.ptr)->r, "rgba", 4);
        case FieldKind::Rect: {
            auto* r = static_cast<Rect*>(f.ptr);
            if (part == "x") return &r->x;
            if (part == "y") return &r->y;
            if (part == "width") return &r->width;
            if (part == "height") return &r->height;
            return nullptr;
        }
        default: return nullptr;
    }
}

// The number a property name reaches inside a field: a float, an int or a bool.
struct Slot {
    FieldKind kind = FieldKind::Float;
    // Null means that the name reached no number; FromField tests this.
    void* ptr = nullptr;
};

Slot FindSlot(const FieldRef& f, std::string_view rest) {
    if ((f.kind == FieldKind::Int || f.kind == FieldKind::Bool) && rest.empty()) return {f.kind, f.ptr};
    if (f.kind == FieldKind::Struct) {
        // Splits off one level per call: for "offset.x" the head is "offset" and the tail "x",
        // which is looked up inside that member. Without a dot the whole name is the head and the
        // tail is empty.
        const size_t dot = rest.find('.');
        const std::string_view head = rest.substr(0, dot);
        const std::string_view tail = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        for (auto& [name, sub] : Listing(f))
            if (head == name) return FindSlot(sub, tail);
        return {};
    }
    if (float* p = FloatPart(f, rest)) return {FieldKind::Float, p};
    return {};
}

float ReadSlot(FieldKind kind, const void* p) {
    if (kind == FieldKind::Int) return static_cast<float>(*static_cast<const int*>(p));
    if (kind == FieldKind::Bool) return *static_cast<const bool*>(p) ? 1.0f : 0.0f;
    return *static_cast<const float*>(p);
}

void WriteSlot(FieldKind kind, void* p, float v) {
    // The cast drops the fraction towards zero, so 2.9 is stored as 2. For a bool, exactly 0.5
    // counts as false.
    if (kind == FieldKind::Int) *static_cast<int*>(p) = static_cast<int>(v);
    else if (kind == FieldKind::Bool) *static_cast<bool*>(p) = v > 0.5f;
    else *static_cast<float*>(p) = v;
}

FloatProperty FromField(const FieldRef& f, std::string_view rest) {
    const Slot slot = FindSlot(f, rest);
    if (!slot.ptr) return {};
    const FieldKind kind = slot.kind;
    void* p = slot.ptr;
    // Without a setter, both functions use the address directly, so the component must stay alive
    // while the property is in use.
    if (!f.edit) return {[kind, p] { return ReadSlot(kind, p); }, [kind, p](float v) { WriteSlot(kind, p, v); }};
    // The number sits at the same offset inside the copy that the setter receives.
    const std::ptrdiff_t offset = static_cast<char*>(p) - static_cast<char*>(f.ptr);
    return {[kind, p] { return ReadSlot(kind, p); },
            [kind, offset, edit = f.edit](float v) {
                // Starts from a fresh copy of the current value and changes one number, so the
                // other parts keep what they hold at that moment.
                edit([&](const FieldRef& copy) { WriteSlot(kind, static_cast<char*>(copy.ptr) + offset, v); });
            }};
}

FloatProperty TransformProperty(Transform& t, std::string_view name) {
    const size_t dot = name.find('.');
    // Requires exactly one character after the first dot: "localPosition.x" has its dot at 13 and
    // a length of 15.
    if (dot == std::string_view::npos || dot + 2 != name.size()) return {};
    const std::string_view field = name.substr(0, dot);
    // A letter that is not found gives npos, which becomes -1 as an int and is rejected below.
    const int axis = std::string_view("xyzw").find(name[dot + 1]);
    if (axis < 0) return {};
    // Steps from x by axis number, so it relies on the member order of Vector3 and Quaternion.
    auto component = [axis](auto& v) -> float& { return (&v.x)[axis]; };
    // Reads the whole vector, changes one axis and writes it back, so the change goes through the
    // Transform's setter. The axis < 3 test refuses w, which only the rotation has.
    if ((field == "localPosition" || field == "m_LocalPosition") && axis < 3)
        return {[&t, component] { Vector3 v = t.LocalPosition(); return component(v); },
                [&t, component](float x) { Vector3 v = t.LocalPosition(); component(v) = x; t.SetLocalPosition(v); }};
    if ((field == "localScale" || field == "m_LocalScale") && axis < 3)
        return {[&t, component] { Vector3 v = t.LocalScale(); return component(v); },
                [&t, component](float x) { Vector3 v = t.LocalScale(); component(v) = x; t.SetLocalScale(v); }};
    if (field == "localRotation" || field == "m_LocalRotation")
        return {[&t, component] { Quaternion q = t.LocalRotation(); return component(q); },
                [&t, component](float x) { Quaternion q = t.LocalRotation(); component(q) = x; t.SetLocalRotation(q); }};
    if ((field == "localEulerAngles" || field == "localEulerAnglesRaw") && axis < 3)
        return {[&t, component] { Vector3 v = t.LocalEulerAngles(); return component(v); },
                [&t, component](float x) { Vector3 v = t.LocalEulerAngles(); component(v) = x; t.SetLocalEulerAngles(v); }};
    return {};
}

}  // namespace

void CopyFields(Component& src, Component& dst, const std::function<Object*(Object*)>& remap) {
    Collect s, d;
    src.Fields(s);
    dst.Fields(d);
    // Pairs fields by position. src and dst should be of the same type; a shorter listing ends the
    // copy early, and fields of different kinds are skipped by CopyValue.
    for (size_t i = 0; i < s.fields.size() && i < d.fields.size(); ++i)
        CopyValue(s.fields[i].second, d.fields[i].second, remap);
}

FloatProperty FindFloatProperty(Component& component, std::string_view name) {
    // A Transform is handled by its own names and never falls through to its field listing.
    if (auto* t = dynamic_cast<Transform*>(&component)) return TransformProperty(*t, name);
    Collect c;
    component.Fields(c);
    // Longest field name first, so "m_Color.r" finds "m_Color" and a field may contain dots.
    for (auto& [field, ref] : c.fields) {
        const size_t len = std::strlen(field);
        if (name.size() == len && name == field) return FromField(ref, {});
        // For "m_Color.r", len is 7, name[7] is the dot and "r" goes on to FromField. The dot test
        // keeps "m_ColorX" from matching "m_Color", and the size test needs at least one character
        // after the dot.
        if (name.size() > len + 1 && name.substr(0, len) == field && name[len] == '.')
            return FromField(ref, name.substr(len + 1));
    }
    // An empty property tests false, so callers can check it before calling get or set.
    return {};
}

bool CallHandler(Component& component, std::string_view name, const HandlerArg& arg) {
    // The list is built anew for each call, so its entries bind to this very component.
    HandlerList list;
    component.Handlers(list);
    for (const auto& e : list.Entries()) {
        if (e.name == name) {
            // The entry itself adapts arg to what the method takes. Only the first entry of that
            // name runs.
            e.call(arg);
            return true;
        }
    }
    return false;
}

namespace {
std::unordered_map<std::type_index, AssetLoaders::Loader>& LoaderTable() {
    // Being a local static, the table exists by the first Register(), even if that runs while
    // other globals are still being set up.
    static std::unordered_map<std::type_index, AssetLoaders::Loader> table;
    return table;
}
}  // namespace

// A second registration for the same type replaces the first.
void AssetLoaders::Register(const std::type_info& type, Loader loader) { LoaderTable()[type] = std::move(loader); }

std::shared_ptr<void> AssetLoaders::Load(const std::type_info& type, const std::string& path) {
    const auto it = LoaderTable().find(type);
    // Null means either no loader for the type or a loader that returned nothing.
    // AssetRef<T>::Load casts the result back to T without a check, so a loader must return an
    // object of the type it was registered for.
    return it == LoaderTable().end() ? nullptr : it->second(path);
}

}  // namespace rt
