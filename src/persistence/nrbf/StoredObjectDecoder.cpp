// Reading: the message is parsed into flat tables first (any record order), then bound to the game
// classes from the root down. Game-class members are matched by name and checked for their kind;
// lists and dictionaries are read through their named members. Everything the binding makes is
// charged against a budget tied to the input's size, so a file of shared references cannot blow up.
#include <cstring>
#include <unordered_map>

#include "persistence/nrbf/NrbfDocument.h"
#include "persistence/nrbf/StoredClasses.h"
#include "persistence/nrbf/StoredObjects.h"

namespace rt {

using namespace nrbf;

namespace {

// The budget is 16 bytes per input byte plus 1 MiB, so small files are not held to a tiny limit: a
// file of 1,000 bytes may decode to 16,000 + 1,048,576 = 1,064,576 charged bytes.
constexpr size_t BUDGET_FACTOR = 16;
constexpr size_t BUDGET_BASE = size_t{1} << 20;
// The known classes need 7 levels at most, for example backup, pair, replay, curve list, curve,
// key list, key. The limit leaves room above that while keeping the recursion bounded.
constexpr int MAX_DEPTH = 48;
// Stands for a member position that was not found, and for a layout not yet chosen in _keyLayout.
constexpr uint32_t MISSING = UINT32_MAX;

// "System.Collections.Generic.List`1[[X, lib]]" -> "System.Collections.Generic.List`1[[X]]": type
// arguments are compared without the libraries they come from. Names nested deeper than any stored
// class are left as they are.
std::string WithoutLibraries(std::string_view s, int depth = 0) {
    // Only a double bracket opens type arguments. In "System.Int32[]" the first bracket is
    // followed by a closing one, so a plain array name comes back unchanged.
    const size_t open = s.find('[');
    if (depth > 8 || open == std::string_view::npos || open + 1 >= s.size() || s[open + 1] != '[') return std::string(s);
    std::string out(s.substr(0, open + 1));
    size_t i = open + 1;
    while (i < s.size() && s[i] == '[') {
        size_t close = i;
        // Finds the bracket that closes this argument by counting levels, since an argument may be
        // a generic type with brackets of its own. If none closes it, the name is malformed and
        // returned whole.
        for (int level = 0; close < s.size(); ++close) {
            if (s[close] == '[') ++level;
            if (s[close] == ']' && --level == 0) break;
        }
        if (close >= s.size()) return std::string(s);
        const std::string_view arg = s.substr(i + 1, close - i - 1);
        size_t comma = 0;
        // The type name ends at the first comma outside nested brackets. In "A`1[[B, x]], y" the
        // comma after B is at level 2 and is passed over, so the cut comes before ", y". Without
        // such a comma the whole argument is kept.
        for (int level = 0; comma < arg.size(); ++comma) {
            if (arg[comma] == '[') ++level;
            if (arg[comma] == ']') --level;
            if (arg[comma] == ',' && level == 0) break;
        }
        out += '[';
        // The argument may carry library names of its own, so it gets the same treatment one level
        // deeper. "D`2[[A, x],[B, y]]" becomes "D`2[[A],[B]]".
        out += WithoutLibraries(arg.substr(0, comma), depth + 1);
        out += ']';
        i = close + 1;
        if (i < s.size() && s[i] == ',') {
            out += ',';
            ++i;
        }
    }
    // The tail holds the outer closing bracket and whatever follows it, such as the [] of an array
    // of a generic type.
    out += s.substr(i);
    return out;
}

// A class value in one of two forms. A parsed object has its member values in the document's
// Values table; a raw inline value is a stretch of file bytes starting at RawOffset, with its
// members at offsets known from the layout.
struct ClassView {
    uint32_t LayoutIndex = 0;
    const Object* Obj = nullptr;  // null for a raw inline value
    uint32_t RawOffset = 0;
};

class Decoder {
public:
    // Holds references to the document and the class table, so the document must outlive the
    // decoder. The visiting marks and layout names have one slot per object and per layout, and
    // are indexed the same way as the document's tables.
    Decoder(const Document& d)
        : _d(d), _c(StoredClasses::Get()), _budget(static_cast<int64_t>(d.Bytes.size() * BUDGET_FACTOR + BUDGET_BASE)),
          _visiting(d.Objects.size(), 0), _layoutNames(d.Layouts.size()) {}

    const std::string& Error() const { return _error; }
    // Find returns a pointer into Objects, and the subtraction turns it back into the index that
    // an Object value carries. The root id must therefore belong to a parsed object.
    Value Root() const {
        return Value::Make(ValueKind::Object, 0, static_cast<uint32_t>(_d.Find(_d.RootId) - _d.Objects.data()));
    }

    // On failure these may leave out partly filled, so a caller must drop it when they return
    // false, as Decode does.
    bool ReadBackup(Value v, Backup& out);
    bool ReadCustomLevel(Value v, CustomLevel& out);
    bool ReadReplay(Value v, Replay& out);
    bool ReadDismountData(Value v, DismountData& out);

private:
    // An object of one class while it is read: checked for its class, its members found by name, and
    // marked, so that a reference back to it is seen as a cycle. Unmarked when it goes out of scope.
    class Opened {
    public:
        // The steps depend on each other: AsClass fills _c, Expect makes sure the layout is that
        // class, and Bind finds the members. _at is set last, so the destructor undoes just a
        // complete Enter. A failed Enter is not undone, because the first failure ends the whole
        // read.
        Opened(Decoder& d, Value v, const ClassSpec& spec, std::string_view what, uint64_t optional = 0) : _d(d) {
            if (!d.AsClass(v, _c, what) || !d.Expect(_c, spec, what)) return;
            const uint32_t* at = d.Bind(_c, spec, optional);
            if (!at || !d.Enter(_c)) return;
            _at = at;
        }
        ~Opened() {
            if (_at) _d.Leave(_c);
        }
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;
        explicit operator bool() const { return _at != nullptr; }
        // A member named in the optional mask may be MISSING, and operator[] does not test for
        // that; such a member needs Has before it is read.
        bool Has(int i) const { return _at[i] != MISSING; }
        Value operator[](int i) const { return _d.MemberValue(_c, _at[i]); }

    private:
        Decoder& _d;
        ClassView _c;
        // Points into a vector held by _bindings. Elements of an unordered_map keep their address
        // when others are added, so it stays valid while nested objects add bindings.
        const uint32_t* _at = nullptr;
    };

    // [errors and limits]
    bool Fail(std::string what) {
        // The first message wins, so the error names the innermost cause even if callers further
        // up fail as well. The result is false in each case, which lets checks be written as
        // "condition || Fail(...)".
        if (_error.empty()) _error = std::move(what);
        return false;
    }
    // Called before memory is taken, so an oversized length fails here and not in the allocation.
    // The budget is signed and is never refilled: once below zero, each later charge fails too.
    bool Charge(size_t bytes) {
        _budget -= static_cast<int64_t>(bytes);
        return _budget >= 0 || Fail("the decoded objects would be more than " + std::to_string(BUDGET_FACTOR) +
                                    " times the size of the file");
    }

    // [structure]
    const Layout& LayoutOf(const ClassView& v) const { return _d.Layouts[v.LayoutIndex]; }
    std::string_view ClassName(const ClassView& v) const { return _d.Text(LayoutOf(v).ClassName); }
    const std::string& NormalName(uint32_t layout);
    std::string Describe(Value v) const;
    const Object* Target(Value v) const;  // the object a value stands for or refers to, or nullptr
    bool AsClass(Value v, ClassView& out, std::string_view what);
    bool IsClass(const ClassView& v, const ClassSpec& spec);
    bool Expect(const ClassView& v, const ClassSpec& spec, std::string_view what);
    const uint32_t* Bind(const ClassView& v, const ClassSpec& spec, uint64_t optional = 0);
    Value MemberValue(const ClassView& v, uint32_t position) const;
    bool Enter(const ClassView& v);
    // Must match one Enter of the same view. Raw values have no mark to clear but still count as a
    // level.
    void Leave(const ClassView& v) {
        if (v.Obj) _visiting[v.Obj - _d.Objects.data()] = 0;
        --_depth;
    }

    // [values]
    template <class T>
    T Raw(Value v) const {
        // The payload is a byte offset into the file, where values have no alignment, hence the
        // copy. The kind is not checked here; for members Bind has done so beforehand.
        T t;
        std::memcpy(&t, _d.Bytes.data() + v.Payload(), sizeof(T));
        return t;
    }
    int32_t Int(Value v) const { return Raw<int32_t>(v); }
    float Single(Value v) const { return Raw<float>(v); }
    bool Bool(Value v, bool& out, std::string_view what);
    bool Time(Value v, DateTime& out, std::string_view what);
    bool Text(Value v, std::optional<std::string>& out, std::string_view what);
    bool Text(Value v, std::string& out, std::string_view what);
    bool Vector3(Value v, CustomVector3& out, std::string_view what);
    bool Bytes(Value v, std::optional<std::vector<uint8_t>>& out, std::string_view what);
    bool Strings(Value v, std::vector<std::optional<std::string>>& out, std::string_view what);
    bool Ints(Value v, std::vector<int32_t>& out, std::string_view what);
    bool Parameter(Value v, ReplayParameter& out);
    bool Type(Value v, TypeReference& out);

    // [objects]
    bool ReadLevelItemInfo(Value v, LevelItemInfo& out);
    bool ReadCurve(Value v, ReplayCurve& out);
    bool ReadEvent(Value v, ReplayEvent& out);
    bool ReadKey(Value v, ReplayKey& out);
    template <class T, class ReadElement>
    bool ReadList(Value v, const ListSpec& spec, std::vector<T>& out, std::string_view what, ReadElement&& read);
    template <class T, class ReadElement>
    bool ReadItems(Value items, int32_t size, const ListSpec& spec, std::vector<T>& out,
                   std::string_view what, ReadElement&& read);
    template <class K, class V, class ReadKeyFn, class ReadValueFn>
    bool ReadDictionary(Value v, const DictionarySpec& spec, OrderedMap<K, V>& out, std::string_view what,
                        ReadKeyFn&& readKey, ReadValueFn&& readValue);
    template <class T, class ReadFn>
    bool ReadOptional(Value v, std::optional<T>& out, ReadFn&& read);

    const Document& _d;
    const StoredClasses& _c;
    std::string _error;
    int64_t _budget;
    int _depth = 0;
    // One byte per object, 1 while that object is being read. An object is unmarked afterwards, so
    // several references to it are fine and only one from inside itself is a cycle.
    std::vector<uint8_t> _visiting;
    std::vector<std::string> _layoutNames;  // per layout, its class name without libraries
    std::vector<std::string> _specNames;    // the same for each known class
    // The key is the layout index shifted left by 8 with the class index in the low bits. Layout 3
    // read as ReplayKey, whose index is 7, has the key 3 * 256 + 7 = 775.
    std::unordered_map<uint64_t, std::vector<uint32_t>> _bindings;
    std::unordered_map<uint32_t, std::pair<uint32_t, uint32_t>> _holders;  // per layout: its name and library members
    // These two remember the latest key, so a run of equal objects skips the lookups. UINT64_MAX
    // can be no real key, since a 32-bit layout index shifted by 8 stays below 2^40.
    uint64_t _lastBinding = UINT64_MAX;
    uint64_t _lastExpected = UINT64_MAX;
    // The layout of inline replay keys that ReadKey has checked, with the offsets of time and
    // value from the start of a record.
    uint32_t _keyLayout = MISSING;
    uint32_t _keyOffsets[2] = {};
    const uint32_t* _lastPositions = nullptr;
};

// Worked out on first request and kept; an empty slot means it has not been done yet.
const std::string& Decoder::NormalName(uint32_t layout) {
    std::string& n = _layoutNames[layout];
    if (n.empty()) n = WithoutLibraries(_d.Text(_d.Layouts[layout].ClassName));
    return n;
}

// Used for error messages. The first switch deals with values that carry their own description,
// and the rest must lead to an object, because Target's result is used directly.
std::string Decoder::Describe(Value v) const {
    switch (v.Kind()) {
        case ValueKind::NullRun: return "null";
        case ValueKind::Primitive: return "a primitive " + std::string(PrimitiveTypeName(v.Primitive())) + " value";
        case ValueKind::RawObject: return "an object of class " + std::string(_d.Text(_d.Layouts[v.Aux()].ClassName));
        default: break;
    }
    const Object* o = Target(v);
    switch (o->Kind) {
        case ObjectKind::Class: return "an object of class " + std::string(_d.Text(_d.Layouts[o->Info].ClassName));
        case ObjectKind::String: return "a string";
        case ObjectKind::PrimitiveArray: return "an array of " + std::string(PrimitiveTypeName(o->Primitive));
        case ObjectKind::StringArray: return "an array of strings";
        case ObjectKind::ReferenceArray: return "an array";
    }
    return "a value";
}

// The two kinds carry different numbers: an Object value holds an index into Objects, a Reference
// holds an object id that has to be looked up. Nulls, primitives and raw inline values have no
// target.
const Object* Decoder::Target(Value v) const {
    if (v.Kind() == ValueKind::Object) return &_d.Objects[v.Payload()];
    if (v.Kind() == ValueKind::Reference) return _d.Find(static_cast<int32_t>(v.Payload()));
    return nullptr;
}

// A raw inline value has no entry in Objects and so no mark to test. For the others the cycle test
// comes here, before any member is looked at, so recursion stops at the first return to an open
// object.
bool Decoder::AsClass(Value v, ClassView& out, std::string_view what) {
    if (v.Kind() == ValueKind::RawObject) {
        out = {v.Aux(), nullptr, v.Payload()};
        return true;
    }
    const Object* o = Target(v);
    if (!o || o->Kind != ObjectKind::Class) return Fail(std::string(what) + ": expected an object, found " + Describe(v));
    if (_visiting[o - _d.Objects.data()])
        return Fail(std::string(what) + ": cyclic reference back to object " + std::to_string(o->Id));
    out = {o->Info, o, 0};
    return true;
}

// A game class must match by exact name but may come from any library except the core one. Core
// classes are compared with library names removed, so a List`1 of CustomLevel matches whatever
// library name its argument carries.
bool Decoder::IsClass(const ClassView& v, const ClassSpec& spec) {
    const Layout& l = LayoutOf(v);
    if (spec.GameLibrary) return l.LibraryId != CORE_LIBRARY_ID && _d.Text(l.ClassName) == spec.Name;
    if (l.LibraryId != CORE_LIBRARY_ID) return false;
    if (_specNames.empty()) _specNames.resize(_c.All().size());
    std::string& expected = _specNames[spec.Index];
    if (expected.empty()) expected = WithoutLibraries(spec.Name);
    return NormalName(v.LayoutIndex) == expected;
}

// Only a match is remembered. The key leaves 8 bits for the class index, so the table in
// StoredClasses must stay below 257 specs.
bool Decoder::Expect(const ClassView& v, const ClassSpec& spec, std::string_view what) {
    const uint64_t key = (static_cast<uint64_t>(v.LayoutIndex) << 8) | static_cast<uint64_t>(spec.Index);
    if (key == _lastExpected) return true;  // the common case: the many keys of one curve
    if (IsClass(v, spec)) {
        _lastExpected = key;
        return true;
    }
    const bool core = LayoutOf(v).LibraryId == CORE_LIBRARY_ID;
    return Fail(std::string(what) + ": expected " + WithoutLibraries(spec.Name) + ", found " +
                (core ? "core-library class " : "class ") + std::string(ClassName(v)));
}

// Where each member of a known class sits in the object's layout, checked for its kind. Cached per layout.
const uint32_t* Decoder::Bind(const ClassView& v, const ClassSpec& spec, uint64_t optional) {
    // The optional mask is not part of the key, so a class has to be bound with the same mask each
    // time. That holds here: lists use one mask, dictionaries another, and the remaining classes
    // none.
    const uint64_t key = (static_cast<uint64_t>(v.LayoutIndex) << 8) | static_cast<uint64_t>(spec.Index);
    if (key == _lastBinding) return _lastPositions;
    auto it = _bindings.find(key);
    if (it == _bindings.end()) {
        const Layout& l = LayoutOf(v);
        std::vector<uint32_t> positions(spec.Members.size(), MISSING);
        // Works through the members the spec asks for and searches the layout for each, so the
        // file may hold them in another order and may have extra ones, which are ignored.
        for (size_t s = 0; s < spec.Members.size(); ++s) {
            const MemberSpec& m = spec.Members[s];
            for (uint32_t i = 0; i < l.MemberCount; ++i) {
                const MemberDef& def = _d.Member(l, i);
                if (_d.Text(def.Name) != m.Name) continue;
                const bool primitive = m.Type == BinaryType::Primitive || m.Type == BinaryType::PrimitiveArray;
                // Being optional excuses an absent member, not one of the wrong kind. Class names
                // of members are not compared here; they are checked when the member's own value
                // is opened.
                if (def.Type != m.Type || (primitive && def.Primitive != m.Primitive)) {
                    const std::string found = def.Type == BinaryType::Primitive || def.Type == BinaryType::PrimitiveArray
                                                  ? std::string(BinaryTypeName(def.Type)) + " " +
                                                        std::string(PrimitiveTypeName(def.Primitive))
                                                  : std::string(BinaryTypeName(def.Type));
                    const std::string wanted = primitive ? std::string(BinaryTypeName(m.Type)) + " " +
                                                               std::string(PrimitiveTypeName(m.Primitive))
                                                         : std::string(BinaryTypeName(m.Type));
                    Fail("member " + m.Name + " of " + std::string(ClassName(v)) + " is " + found + ", expected " + wanted);
                    return nullptr;
                }
                positions[s] = i;
                break;
            }
            // Bit s of the mask belongs to member s of the spec: 0b100 lets member 2 be absent and
            // requires the others.
            if (positions[s] == MISSING && !(optional & (uint64_t{1} << s))) {
                Fail(std::string(ClassName(v)) + " has no member " + m.Name);
                return nullptr;
            }
        }
        it = _bindings.emplace(key, std::move(positions)).first;
    }
    _lastBinding = key;
    _lastPositions = it->second.data();
    return _lastPositions;
}

// Values of a parsed object lie in a row from First. A raw inline value has no entries there, so
// one is made that points at the file bytes: a record at offset 1000 with a member at offset 4
// gives 1004.
Value Decoder::MemberValue(const ClassView& v, uint32_t position) const {
    if (v.Obj) return _d.Values[v.Obj->First + position];
    const MemberDef& def = _d.Member(LayoutOf(v), position);
    return Value::Make(ValueKind::Primitive, static_cast<uint32_t>(def.Primitive), v.RawOffset + def.RawOffset);
}

// Depth counts for both forms. The fixed charge of 64 makes each visit to a parsed object cost
// something, so many references to one small object still use up the budget.
bool Decoder::Enter(const ClassView& v) {
    if (++_depth > MAX_DEPTH) return Fail("objects nested more than " + std::to_string(MAX_DEPTH) + " deep");
    if (!v.Obj) return true;
    _visiting[v.Obj - _d.Objects.data()] = 1;
    return Charge(64);
}

bool Decoder::Bool(Value v, bool& out, std::string_view what) {
    const uint8_t b = Raw<uint8_t>(v);
    if (b > 1) return Fail(std::string(what) + ": Boolean value other than 0 or 1");
    out = b == 1;
    return true;
}

// The top two bits are the kind and the lower 62 the ticks: 0x4000000000000064 gives kind 1 and
// 100 ticks. The mask rules out negative ticks, so the upper bound is the one test needed.
bool Decoder::Time(Value v, DateTime& out, std::string_view what) {
    const auto raw = Raw<uint64_t>(v);
    out.Ticks = static_cast<int64_t>(raw & 0x3FFFFFFFFFFFFFFFull);
    out.Kind = static_cast<DateTimeKind>(raw >> 62);
    if (out.Ticks > DateTime::MAX_TICKS) return Fail(std::string(what) + ": time out of range");
    return true;
}

// The string is copied at each use, even when the file stores it once and refers to it many times,
// so each copy is charged. A null costs the size of an empty string, as it still takes up a slot.
bool Decoder::Text(Value v, std::optional<std::string>& out, std::string_view what) {
    if (v.IsNull()) {
        out.reset();
        return Charge(sizeof(std::string));
    }
    const Object* o = Target(v);
    if (!o || o->Kind != ObjectKind::String) return Fail(std::string(what) + ": expected a string, found " + Describe(v));
    const std::string_view s = _d.StringOf(*o);
    if (!Charge(sizeof(std::string) + s.size())) return false;
    out.emplace(s);
    return true;
}

// Strings the game always sets read a null as empty.
bool Decoder::Text(Value v, std::string& out, std::string_view what) {
    std::optional<std::string> s;
    if (!Text(v, s, what)) return false;
    out = s ? std::move(*s) : std::string();
    return true;
}

// The vector is closed again on return, so the same stored object may serve as position, rotation
// and scale of one item without looking like a cycle.
bool Decoder::Vector3(Value v, CustomVector3& out, std::string_view what) {
    const Opened m(*this, v, _c.CustomVector3, what);
    if (!m) return false;
    out = {Single(m[0]), Single(m[1]), Single(m[2])};
    return true;
}

// A null stays distinct from an empty array: the first leaves the optional empty, the second gives
// a vector of length 0.
bool Decoder::Bytes(Value v, std::optional<std::vector<uint8_t>>& out, std::string_view what) {
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    const Object* o = Target(v);
    if (!o || o->Kind != ObjectKind::PrimitiveArray || o->Primitive != PrimitiveType::Byte)
        return Fail(std::string(what) + ": expected an array of Byte, found " + Describe(v));
    if (!Charge(o->Length)) return false;
    // For a primitive array First is a byte offset into the file; for arrays of strings and
    // objects it is an index into Values.
    const uint8_t* data = _d.Bytes.data() + o->First;
    out.emplace(data, data + o->Length);
    return true;
}

// A null has no target and fails, unlike in Bytes and Strings. The charge covers the vector itself
// and four bytes per number, so three numbers add 12.
bool Decoder::Ints(Value v, std::vector<int32_t>& out, std::string_view what) {
    const Object* o = Target(v);
    if (!o || o->Kind != ObjectKind::PrimitiveArray || o->Primitive != PrimitiveType::Int32)
        return Fail(std::string(what) + ": expected an array of Int32, found " + Describe(v));
    if (!Charge(sizeof(std::vector<int32_t>) + size_t{4} * o->Length)) return false;
    out.resize(o->Length);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (o->Length) std::memcpy(out.data(), _d.Bytes.data() + o->First, size_t{4} * o->Length);
    return true;
}

// A missing array reads as an empty one. Two record forms are accepted: the dedicated string array
// and a general array whose element type is String.
bool Decoder::Strings(Value v, std::vector<std::optional<std::string>>& out, std::string_view what) {
    out.clear();
    if (v.IsNull()) return true;
    const Object* o = Target(v);
    const bool strings = o && (o->Kind == ObjectKind::StringArray ||
                               (o->Kind == ObjectKind::ReferenceArray && _d.Members[o->Info].Type == BinaryType::String));
    if (!strings) return Fail(std::string(what) + ": expected an array of strings, found " + Describe(v));
    if (!Charge(size_t{o->Length} * sizeof(std::optional<std::string>))) return false;
    out.reserve(o->Length);
    // Count is the number of entries in Values, Length the number of elements, and they differ
    // when nulls are run together. An array of "a", three nulls and "b" has Length 5 but Count 3.
    for (uint32_t i = 0; i < o->Count; ++i) {
        const Value e = _d.Values[o->First + i];
        if (e.IsNull()) {
            // The payload of a null run is its length; the resize adds that many empty optionals.
            out.resize(out.size() + e.Payload());
            continue;
        }
        if (!Text(e, out.emplace_back(), what)) return false;
    }
    return true;
}

// The result holds nothing, a float or a string. Other primitives are refused by name, and what is
// neither null nor primitive has to be a string.
bool Decoder::Parameter(Value v, ReplayParameter& out) {
    constexpr std::string_view what = "member <MethodParameter>k__BackingField of an event";
    if (v.IsNull()) {
        out = std::monostate{};
        return true;
    }
    if (v.Kind() == ValueKind::Primitive) {
        if (v.Primitive() != PrimitiveType::Single)
            return Fail(std::string(what) + ": expected a Single, a string or null, found " + Describe(v));
        out = Single(v);
        return true;
    }
    std::string s;
    if (!Text(v, s, what)) return false;
    out = std::move(s);
    return true;
}

bool Decoder::Type(Value v, TypeReference& out) {
    constexpr std::string_view what = "member <Type>k__BackingField of a curve";
    if (v.IsNull()) {
        out = {};
        return true;
    }
    ClassView c;
    if (!AsClass(v, c, what)) return false;
    // The holder is known by its two named members; its class name and other members do not matter.
    auto [it, added] = _holders.try_emplace(c.LayoutIndex, MISSING, MISSING);
    // References into the map entry, so the scan below fills the cache itself. A layout without
    // both members keeps MISSING and is refused again without another scan.
    auto& [name, library] = it->second;
    if (added) {
        const Layout& l = LayoutOf(c);
        for (uint32_t i = 0; i < l.MemberCount; ++i) {
            const MemberDef& def = _d.Member(l, i);
            const std::string_view n = _d.Text(def.Name);
            // The first String member of that name counts; one with the right name and another
            // kind is passed over.
            if (def.Type == BinaryType::String && n == TYPE_HOLDER_NAME_MEMBER && name == MISSING) name = i;
            if (def.Type == BinaryType::String && n == TYPE_HOLDER_LIBRARY_MEMBER && library == MISSING) library = i;
        }
    }
    if (name == MISSING || library == MISSING)
        return Fail(std::string(what) + ": " + std::string(ClassName(c)) + " is not a type reference");
    // Entered and left by hand, because Opened needs a known class to check against and here any
    // class will do. Leave runs whether or not the two texts could be read.
    if (!Enter(c)) return false;
    const bool ok = Text(MemberValue(c, name), out.FullName, what) && Text(MemberValue(c, library), out.AssemblyName, what);
    Leave(c);
    return ok;
}

// Null gives an empty optional. Otherwise the value is charged and created first and then filled
// in place, so after a failure it may be there but incomplete.
template <class T, class ReadFn>
bool Decoder::ReadOptional(Value v, std::optional<T>& out, ReadFn&& read) {
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    if (!Charge(sizeof(T))) return false;
    return read(v, out.emplace());
}

template <class T, class ReadElement>
bool Decoder::ReadList(Value v, const ListSpec& spec, std::vector<T>& out, std::string_view what, ReadElement&& read) {
    out.clear();
    if (v.IsNull()) return true;  // the game never stores a missing list; read it as empty
    const Opened m(*this, v, spec.List, what, 0b100);  // _version is ignored
    // The list stays open while its items are read, so a list that contains itself is reported as
    // a cycle. The members are touched only if opening worked.
    return m && ReadItems(m[0], Int(m[1]), spec, out, what, read);
}

// Size comes from the list and Length from its storage, which may be larger because a list keeps
// spare capacity. With a Length of 8 and a size of 5, five items are read and three entries are
// ignored.
template <class T, class ReadElement>
bool Decoder::ReadItems(Value itemsValue, int32_t size, const ListSpec& spec, std::vector<T>& out,
                        std::string_view what, ReadElement&& read) {
    const std::string listName = std::string(what) + " (a list of " + std::string(spec.Element.Name) + ")";
    if (size < 0) return Fail(listName + ": negative size");
    // Without storage the list is valid only when it claims to hold nothing.
    if (itemsValue.IsNull()) return size == 0 || Fail(listName + ": no storage for " + std::to_string(size) + " items");
    const Object* items = Target(itemsValue);
    bool fits = items && items->Kind == ObjectKind::ReferenceArray;
    if (fits) {
        const MemberDef& e = _d.Members[items->Info];
        // Game elements need a one-dimensional array of exactly that class. The other branch
        // serves the list of Int32 arrays, the one list whose element is a core type.
        if (spec.Element.GameLibrary) {
            fits = e.Type == BinaryType::Class && _d.Text(e.TypeName) == spec.Element.Name &&
                   items->Array == ArrayType::Single;
        } else {
            // Both forms are accepted: the jagged one is right, the single one is found in older files.
            fits = e.Type == BinaryType::PrimitiveArray && e.Primitive == PrimitiveType::Int32;
        }
    }
    if (!fits) return Fail(listName + ": its storage is " + Describe(itemsValue));
    // The cast is valid because negative sizes have been refused above. This also bounds the
    // resize below by what the storage declares.
    if (static_cast<uint32_t>(size) > items->Length)
        return Fail(listName + ": size " + std::to_string(size) + " exceeds its storage of " + std::to_string(items->Length));
    if (!Charge(static_cast<size_t>(size) * sizeof(T))) return false;
    // Sized once before reading, so out[n] does not move while an item is filled in.
    out.resize(static_cast<size_t>(size));
    // Only the first size entries count; the rest of the storage carries no data.
    size_t n = 0;
    for (uint32_t i = 0; i < items->Count && n < out.size(); ++i) {
        const Value e = _d.Values[items->First + i];
        // A null among the first size entries is an error, and since null runs never pass, each
        // entry counted here is exactly one item. Nulls after the last item are not reached.
        if (e.IsNull()) return Fail(listName + ": item " + std::to_string(n) + " is null");
        if (!read(e, out[n])) return false;
        ++n;
    }
    return true;
}

template <class K, class V, class ReadKeyFn, class ReadValueFn>
bool Decoder::ReadDictionary(Value v, const DictionarySpec& spec, OrderedMap<K, V>& out, std::string_view what,
                             ReadKeyFn&& readKey, ReadValueFn&& readValue) {
    out.clear();
    if (v.IsNull()) return true;
    const std::string name = std::string(what) + " (a dictionary)";
    // A run of one null, standing for "no pairs" until the member is found.
    Value pairsValue = Value::Make(ValueKind::NullRun, 0, 1);
    {
        // Members are taken by name; only the hash size is needed, and the pairs when there are any.
        const Opened m(*this, v, spec.Full, what, 0b1011);
        // The mask 0b1011 lets members 0, 1 and 3 be absent, which are Version, Comparer and
        // KeyValuePairs. HashSize, member 2, is required. Binding to the Full form therefore also
        // accepts a dictionary stored with three members.
        if (!m) return false;
        const int32_t hashSize = Int(m[2]);
        if (hashSize < 0) return Fail(name + ": negative hash size");
        // A dictionary that never held an entry has no pairs; the runtime ignores pairs without a table.
        if (hashSize == 0 || !m.Has(3)) return true;
        pairsValue = m[3];
    }
    if (pairsValue.IsNull()) return true;
    const Object* pairs = Target(pairsValue);
    // The array is checked only for its shape. Its class name is not compared, as each pair is
    // checked against the pair class when it is opened below.
    if (!pairs || pairs->Kind != ObjectKind::ReferenceArray || pairs->Array != ArrayType::Single ||
        _d.Members[pairs->Info].Type != BinaryType::SystemClass)
        return Fail(name + ": its pairs are " + Describe(pairsValue));
    // Charged for the declared length before the reserve, so a large length in a small file fails
    // without taking the memory.
    if (!Charge(size_t{pairs->Length} * (sizeof(std::pair<K, V>) + 16))) return false;
    out.reserve(pairs->Length);
    for (uint32_t i = 0; i < pairs->Count; ++i) {
        const Value e = _d.Values[pairs->First + i];
        if (e.IsNull()) return Fail(name + ": pair " + std::to_string(out.size()) + " is null");
        const Opened pair(*this, e, spec.Pair, name);
        if (!pair) return false;
        // The entry is added first and filled in place, keeping the order of the file. Reading a
        // key or value does not touch out, so the reference stays valid.
        auto& entry = out.emplace_back();
        if (!readKey(pair[0], entry.first) || !readValue(pair[1], entry.second)) return false;
    }
    // Tested once at the end over the finished entries; a repeated key fails the read instead of
    // replacing the earlier value.
    return !HasDuplicateKeys(out) || Fail(name + ": a key is there twice");
}

// The numbers in m[...] are positions in the Backup spec, not in the file; Bind has mapped them.
// Plain numbers are taken straight away because their kind is already checked, and the members
// that can fail follow in one chain that stops at the first failure.
bool Decoder::ReadBackup(Value v, Backup& out) {
    const Opened m(*this, v, _c.Backup, "the backup");
    if (!m) return false;
    out.Coins = Int(m[0]);
    out.GoalIndex = Int(m[1]);
    out.GoalValue = Single(m[2]);
    out.PlayedTime = Int(m[3]);
    // Null is refused before Text is called, as that overload would turn it into an empty key.
    auto text = [this](Value k, std::string& s) {
        if (k.IsNull()) return Fail("a dictionary key is null");
        return Text(k, s, "a dictionary key");
    };
    auto boolean = [this](Value b, bool& flag) { return Bool(b, flag, "a buy status"); };
    auto integer = [this](Value i, int32_t& n) {
        n = Int(i);
        return true;
    };
    // A statistics key is stored as an enum object, not as a bare number, so it is opened like any
    // other class and its one member is read.
    auto statistic = [this](Value s, StatisticsName& name) {
        const Opened e(*this, s, _c.StatisticsName, "a statistics key");
        if (e) name = static_cast<StatisticsName>(Int(e[0]));
        return static_cast<bool>(e);
    };
    return ReadDictionary(m[4], _c.ItemBuyStatus, out.ItemBuyStatus, "<ItemBuyStatus>k__BackingField", text, boolean) &&
           ReadList(m[5], _c.CustomLevelList, out.Customlevels, "<Customlevels>k__BackingField",
                    [this](Value l, CustomLevel& level) { return ReadCustomLevel(l, level); }) &&
           ReadDictionary(m[6], _c.LevelsRecords, out.LevelsRecords, "<LevelsRecords>k__BackingField", text, integer) &&
           ReadDictionary(m[7], _c.Replays, out.Replays, "<Replays>k__BackingField", text,
                          [this](Value r, std::optional<Replay>& replay) {
                              return ReadOptional(r, replay, [this](Value rv, Replay& o) { return ReadReplay(rv, o); });
                          }) &&
           ReadDictionary(m[8], _c.ReplaysData, out.ReplaysData, "<ReplaysData>k__BackingField", text,
                          [this](Value d, std::optional<DismountData>& data) {
                              return ReadOptional(d, data, [this](Value dv, DismountData& o) { return ReadDismountData(dv, o); });
                          }) &&
           ReadDictionary(m[9], _c.Statistics, out.Statistics, "<Statistics>k__BackingField", statistic, integer);
}

// Serves three places: the root of a level file, the level list of a backup and the level inside a
// replay. The error texts therefore name the member and not the path to it.
bool Decoder::ReadCustomLevel(Value v, CustomLevel& out) {
    const Opened m(*this, v, _c.CustomLevel, "a custom level");
    if (!m) return false;
    out.CameraOrtho = Single(m[7]);
    return Text(m[0], out.Name, "member <Name>k__BackingField of a custom level") &&
           Bytes(m[1], out.Image, "member <Image>k__BackingField of a custom level") &&
           Time(m[2], out.Time, "member <Time>k__BackingField of a custom level") &&
           Vector3(m[3], out.StickmanZonePosition, "member <StickmanZonePosition>k__BackingField") &&
           ReadList(m[4], _c.LevelItemInfoList, out.LevelItemsInfo, "<LevelItemsInfo>k__BackingField",
                    [this](Value i, LevelItemInfo& item) { return ReadLevelItemInfo(i, item); }) &&
           Bool(m[5], out.IsValid, "member <IsValid>k__BackingField") &&
           Vector3(m[6], out.CameraPosition, "member <CameraPosition>k__BackingField");
}

bool Decoder::ReadLevelItemInfo(Value v, LevelItemInfo& out) {
    const Opened m(*this, v, _c.LevelItemInfo, "a level item");
    if (!m) return false;
    out.Speed = Int(m[4]);
    return Text(m[0], out.Name, "member <Name>k__BackingField of a level item") &&
           Vector3(m[1], out.Position, "member <Position>k__BackingField") &&
           Vector3(m[2], out.Rotation, "member <Rotation>k__BackingField") &&
           Vector3(m[3], out.Scale, "member <Scale>k__BackingField") &&
           Bool(m[5], out.IsKinematic, "member <IsKinematic>k__BackingField");
}

// The level is optional, and a null leaves the replay without one; null lists of curves or events
// become empty lists.
bool Decoder::ReadReplay(Value v, Replay& out) {
    const Opened m(*this, v, _c.Replay, "a replay");
    return m &&
           ReadList(m[0], _c.CurveList, out.Curves, "<Curves>k__BackingField",
                    [this](Value c, ReplayCurve& curve) { return ReadCurve(c, curve); }) &&
           ReadList(m[1], _c.EventList, out.Events, "<Events>k__BackingField",
                    [this](Value e, ReplayEvent& event) { return ReadEvent(e, event); }) &&
           ReadOptional(m[2], out.CustomLevel, [this](Value l, CustomLevel& level) { return ReadCustomLevel(l, level); });
}

// The order of the chain follows the spec. The key list comes last, so a curve with a bad path,
// type or property fails before its keys are read.
bool Decoder::ReadCurve(Value v, ReplayCurve& out) {
    const Opened m(*this, v, _c.ReplayCurve, "a curve");
    return m && Text(m[0], out.ObjectPath, "member <GameObjectPath>k__BackingField of a curve") && Type(m[1], out.Type) &&
           Text(m[2], out.PropertyName, "member <PropertyName>k__BackingField of a curve") &&
           ReadList(m[3], _c.KeyList, out.Keys, "<Keys>k__BackingField",
                    [this](Value k, ReplayKey& key) { return ReadKey(k, key); });
}

// Reads one key by a short path when its layout has been checked before, and otherwise by the full
// path, which then sets up the short one.
bool Decoder::ReadKey(Value v, ReplayKey& out) {
    // Keys are the bulk of a replay: inline records of one checked layout are read straight from the file.
    if (v.Kind() == ValueKind::RawObject && v.Aux() == _keyLayout) {
        // The offsets count from the start of the record. With a payload of 2000 and offsets 0 and
        // 4, the floats are taken at 2000 and 2004. No mark or charge is needed: a raw value has
        // no object, and the list has charged for its items.
        out = {Raw<float>(Value::Make(ValueKind::Primitive, 0, v.Payload() + _keyOffsets[0])),
               Raw<float>(Value::Make(ValueKind::Primitive, 0, v.Payload() + _keyOffsets[1]))};
        return true;
    }
    const Opened m(*this, v, _c.ReplayKey, "a replay key");
    if (!m) return false;
    out = {Single(m[0]), Single(m[1])};
    // Set only after the full checks passed. A key stored as an object of its own never gets here
    // and takes the full path each time.
    if (v.Kind() == ValueKind::RawObject) {
        // Opened has just bound this layout and class, so this returns the remembered positions
        // without a search and cannot be null.
        const uint32_t* at = Bind({v.Aux(), nullptr, 0}, _c.ReplayKey);
        _keyLayout = v.Aux();
        // Positions count within the layout and FirstMember is where its members start in the
        // shared table, so the sum finds the definition that holds the byte offset.
        _keyOffsets[0] = _d.Members[_d.Layouts[_keyLayout].FirstMember + at[0]].RawOffset;
        _keyOffsets[1] = _d.Members[_d.Layouts[_keyLayout].FirstMember + at[1]].RawOffset;
    }
    return true;
}

bool Decoder::ReadEvent(Value v, ReplayEvent& out) {
    const Opened m(*this, v, _c.ReplayEvent, "an event");
    if (!m) return false;
    out.Time = Single(m[0]);
    return Text(m[1], out.ObjectPath, "member <GameObjectPath>k__BackingField of an event") &&
           Text(m[2], out.MethodName, "member <MethodName>k__BackingField of an event") && Parameter(m[3], out.MethodParameter);
}

// Positions follow the DismountData spec, where the numbers PoseIndex and Score are members 3 and
// 6 and are read ahead of the chain.
bool Decoder::ReadDismountData(Value v, DismountData& out) {
    const Opened m(*this, v, _c.DismountData, "a replay description");
    if (!m) return false;
    out.PoseIndex = Int(m[3]);
    out.Score = Int(m[6]);
    return Time(m[0], out.Time, "member <Time>k__BackingField of a replay description") &&
           Text(m[1], out.DollName, "member <DollName>k__BackingField") &&
           Text(m[2], out.LevelName, "member <LevelName>k__BackingField") &&
           Text(m[4], out.VehicleName, "member <VehicleName>k__BackingField") &&
           Strings(m[5], out.PropNames, "member <PropNames>k__BackingField") &&
           ReadOptional(m[7], out.SpawnedIds, [this](Value ids, std::vector<std::vector<int32_t>>& lists) {
               return ReadList(ids, _c.IntArrayList, lists, "<SpawnedIds>k__BackingField",
                               [this](Value e, std::vector<int32_t>& ints) { return Ints(e, ints, "a spawn list"); });
           });
}

// Each root class needs a branch here and in ReadRoot, a case in Read and an instantiation below.
// A type without a branch would run off the end of the function.
template <class T>
const ClassSpec& RootSpec(const StoredClasses& c) {
    if constexpr (std::is_same_v<T, Backup>) return c.Backup;
    if constexpr (std::is_same_v<T, CustomLevel>) return c.CustomLevel;
    if constexpr (std::is_same_v<T, Replay>) return c.Replay;
    if constexpr (std::is_same_v<T, DismountData>) return c.DismountData;
}

template <class T>
bool ReadRoot(Decoder& decoder, T& out) {
    if constexpr (std::is_same_v<T, Backup>) return decoder.ReadBackup(decoder.Root(), out);
    if constexpr (std::is_same_v<T, CustomLevel>) return decoder.ReadCustomLevel(decoder.Root(), out);
    if constexpr (std::is_same_v<T, Replay>) return decoder.ReadReplay(decoder.Root(), out);
    if constexpr (std::is_same_v<T, DismountData>) return decoder.ReadDismountData(decoder.Root(), out);
}

// The root must be a class object, because its Info is used as a layout index. The library test
// keeps a core class of the same name from being taken for a game class.
bool IsGameRoot(const Document& d, std::string_view name) {
    const Layout& l = d.Layouts[d.Find(d.RootId)->Info];
    return l.LibraryId != CORE_LIBRARY_ID && d.Text(l.ClassName) == name;
}

// The decoder lives for one call and keeps its budget and caches to itself. Strings and arrays are
// copied into out, so the result does not depend on the document.
template <class T>
Result<T> Decode(const Document& doc) {
    Decoder decoder(doc);
    T out;
    if (!ReadRoot(decoder, out)) return Result<T>::Failure(decoder.Error());
    return Result<T>::Success(std::move(out));
}

}  // namespace

template <class T>
Result<T> StoredObjects::ReadAs(std::span<const uint8_t> bytes) {
    auto doc = Parse(bytes);
    if (!doc) return Result<T>::Failure(doc.Error());
    const std::string& expected = RootSpec<T>(StoredClasses::Get()).Name;
    // Checked before decoding, so a file of another stored class gives a message naming what it
    // holds and not one about a member.
    if (!IsGameRoot(doc.Value(), expected)) {
        const Document& d = doc.Value();
        return Result<T>::Failure("the file holds a " + std::string(d.Text(d.Layouts[d.Find(d.RootId)->Info].ClassName)) +
                                  ", not a " + expected);
    }
    return Decode<T>(doc.Value());
}

// The template is defined in this source file, so callers elsewhere can link only against the
// types instantiated here.
template Result<CustomLevel> StoredObjects::ReadAs<CustomLevel>(std::span<const uint8_t>);
template Result<Replay> StoredObjects::ReadAs<Replay>(std::span<const uint8_t>);
template Result<DismountData> StoredObjects::ReadAs<DismountData>(std::span<const uint8_t>);
template Result<Backup> StoredObjects::ReadAs<Backup>(std::span<const uint8_t>);

// Parses once and lets the root's class name choose the decoder. The four names differ, so the
// order of the tests does not matter.
Result<StoredObject> StoredObjects::Read(std::span<const uint8_t> bytes) {
    auto doc = Parse(bytes);
    if (!doc) return Result<StoredObject>::Failure(doc.Error());
    const Document& d = doc.Value();
    // Turns a result of any root type into one of StoredObject, moving the value and passing the
    // error on unchanged.
    auto wrap = [](auto r) {
        if (!r) return Result<StoredObject>::Failure(r.Error());
        return Result<StoredObject>::Success(StoredObject(std::move(r).Value()));
    };
    if (IsGameRoot(d, CUSTOM_LEVEL_CLASS)) return wrap(Decode<CustomLevel>(d));
    if (IsGameRoot(d, REPLAY_CLASS)) return wrap(Decode<Replay>(d));
    if (IsGameRoot(d, DISMOUNT_DATA_CLASS)) return wrap(Decode<DismountData>(d));
    if (IsGameRoot(d, BACKUP_CLASS)) return wrap(Decode<Backup>(d));
    return Result<StoredObject>::Failure("the root object is a " +
                                         std::string(d.Text(d.Layouts[d.Find(d.RootId)->Info].ClassName)) +
                                         ", which is none of the stored classes");
}

}  // namespace rt
