/*
 * Each call appends bytes to one vector and returns the builder, so a test can chain a whole
 * stream: Header first, then records and bare values, then End. Nothing is checked or counted on
 * the way. After a class or array record the caller must write the values or elements that it
 * announced, in the same order. Ids are plain numbers that the caller keeps unique and matches up
 * by hand. The Member factories describe one field each, and the list functions at the bottom
 * bundle them into the layouts that Class takes.
 */
#pragma once
// Builds MS-NRBF streams byte by byte for tests, independently of the encoder: each call appends one
// record or value exactly as the format lays it out.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace rt::test {

inline constexpr std::string_view GAME_LIB = "Ragtumble, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view CORE_LIB = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Gives the assembly-qualified form, type first and library after a comma: Q("LevelItemInfo",
// GAME_LIB) starts "LevelItemInfo, Ragtumble, Version=".
inline std::string Q(std::string_view type, std::string_view lib) { return std::string(type) + ", " + std::string(lib); }
// The outer brackets hold the list of type arguments. The inner pair wraps the one argument,
// because its qualified name has commas of its own.
inline std::string ListOf(std::string_view type, std::string_view lib) {
    return "System.Collections.Generic.List`1[[" + Q(type, lib) + "]]";
}
// The C# compiler names the hidden field of an automatic property this way, so "Time" becomes
// "<Time>k__BackingField".
inline std::string Auto(std::string_view name) { return "<" + std::string(name) + ">k__BackingField"; }

// A member of a class record: its name, binary type and additional type information.
struct Member {
    std::string Name;
    uint8_t Type = 0;  // 0 Primitive, 1 String, 2 Object, 3 SystemClass, 4 Class, 6 StringArray, 7 PrimitiveArray
    // Written for types 0 and 7 only; Class ignores it for the others.
    uint8_t Primitive = 0;
    // Written for types 3 and 4 only. Type 4 also writes Library, the id that a Library record
    // gave.
    std::string ClassName;
    int32_t Library = 0;

    static Member Prim(std::string name, uint8_t primitive) { return {std::move(name), 0, primitive, {}, 0}; }
    static Member Str(std::string name) { return {std::move(name), 1, 0, {}, 0}; }
    static Member Obj(std::string name) { return {std::move(name), 2, 0, {}, 0}; }
    static Member Core(std::string name, std::string cls) { return {std::move(name), 3, 0, std::move(cls), 0}; }
    static Member Game(std::string name, std::string cls, int32_t lib) { return {std::move(name), 4, 0, std::move(cls), lib}; }
    static Member Strings(std::string name) { return {std::move(name), 6, 0, {}, 0}; }
    static Member PrimArray(std::string name, uint8_t primitive) { return {std::move(name), 7, primitive, {}, 0}; }
};

inline constexpr uint8_t BOOLEAN = 1, BYTE = 2, INT32 = 8, SINGLE = 11, DATETIME = 13;

class StreamBuilder {
public:
    StreamBuilder& U8(uint8_t v) { _b.push_back(v); return *this; }
    // Copies the bytes as they lie in memory, so the little-endian order that the format asks for
    // comes from a little-endian host. I64, F32 and Ints rely on the same.
    StreamBuilder& I32(int32_t v) { return Raw(&v, 4); }
    StreamBuilder& I64(int64_t v) { return Raw(&v, 8); }
    StreamBuilder& F32(float v) { return Raw(&v, 4); }
    StreamBuilder& Bool(bool v) { return U8(v ? 1 : 0); }
    // The length prefix counts bytes, not characters, in groups of seven bits with the lowest
    // first; a set high bit means that more follow. A length of 300 gives 0xAC, then 0x02. An
    // empty text is a single zero byte.
    StreamBuilder& Text(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) { U8(static_cast<uint8_t>(n | 0x80)); n >>= 7; }
        U8(static_cast<uint8_t>(n));
        return Raw(s.data(), s.size());
    }
    StreamBuilder& Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        _b.insert(_b.end(), b, b + n);
        return *this;
    }

    // Seventeen bytes: the record type, the id of the root object, a header id of -1, then version
    // 1.0 as two integers.
    StreamBuilder& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(int32_t id, std::string_view name = GAME_LIB) { return U8(12).I32(id).Text(name); }
    // ClassWithMembersAndTypes (library >= 0 is given) or SystemClassWithMembersAndTypes (library < 0).
    StreamBuilder& Class(int32_t id, std::string_view name, const std::vector<Member>& members, int32_t library) {
        // A library id of 0 counts as given; only a negative one selects the system class record,
        // which has no library field.
        U8(library >= 0 ? 5 : 4).I32(id).Text(name).I32(static_cast<int32_t>(members.size()));
        // Names, types and type details go out as three separate runs, not member by member, hence
        // the three loops over the same list.
        for (const Member& m : members) Text(m.Name);
        for (const Member& m : members) U8(m.Type);
        for (const Member& m : members) {
            if (m.Type == 0 || m.Type == 7) U8(m.Primitive);
            if (m.Type == 3) Text(m.ClassName);
            if (m.Type == 4) Text(m.ClassName).I32(m.Library);
        }
        // The library id closes the record. The member values come next and are the caller's to
        // write: primitives bare, anything else as a record such as Str, Ref or Null.
        if (library >= 0) I32(library);
        return *this;
    }
    // Takes names and types from the earlier class record whose object id is metadata, so only the
    // values follow. A second vector needs just this record and three F32 calls.
    StreamBuilder& ClassWithId(int32_t id, int32_t metadata) { return U8(1).I32(id).I32(metadata); }
    StreamBuilder& Str(int32_t id, std::string_view s) { return U8(6).I32(id).Text(s); }
    StreamBuilder& Ref(int32_t id) { return U8(9).I32(id); }
    StreamBuilder& Null() { return U8(10); }
    // One record stands for n nulls in a row, so it fills n array elements at once. The count is
    // one byte here and four in Nulls.
    StreamBuilder& Nulls256(uint8_t n) { return U8(13).U8(n); }
    StreamBuilder& Nulls(int32_t n) { return U8(14).I32(n); }
    // Carries its own type code, for a float standing where the declared type does not say so,
    // such as an Obj member. A Prim member takes a bare F32 instead.
    StreamBuilder& TypedSingle(float v) { return U8(8).U8(SINGLE).F32(v); }
    // BinaryArray of rank 1 whose elements are of a game class.
    StreamBuilder& ClassArray(int32_t id, int32_t length, std::string_view element, int32_t library, uint8_t arrayType = 0) {
        // The I32(1) is the rank, so exactly one length follows. No lower bounds are written, so
        // arrayType must be a kind that has none. The elements follow as separate records.
        return U8(7).I32(id).U8(arrayType).I32(1).I32(length).U8(4).Text(element).I32(library);
    }
    StreamBuilder& CoreClassArray(int32_t id, int32_t length, std::string_view element) {
        return U8(7).I32(id).U8(0).I32(1).I32(length).U8(3).Text(element);
    }
    StreamBuilder& IntArrayArray(int32_t id, int32_t length, uint8_t arrayType) {
        // Element type 7 with INT32 makes this an array of int arrays; each element is then an
        // Ints record, a reference or a null.
        return U8(7).I32(id).U8(arrayType).I32(1).I32(length).U8(7).U8(INT32);
    }
    StreamBuilder& Ints(int32_t id, const std::vector<int32_t>& values) {
        U8(15).I32(id).I32(static_cast<int32_t>(values.size())).U8(INT32);
        // The numbers follow the record head without any per-element record: three values take 10
        // bytes of head and 12 of data.
        return Raw(values.data(), values.size() * 4);
    }
    // Writes only the head; the caller adds strings, references or nulls until they cover length
    // elements.
    StreamBuilder& StringArray(int32_t id, int32_t length) { return U8(17).I32(id).I32(length); }
    StreamBuilder& End() { return U8(11); }

    const std::vector<uint8_t>& Bytes() const { return _b; }
    size_t Size() const { return _b.size(); }

private:
    std::vector<uint8_t> _b;
};

// The member lists of the stored classes, for building streams by hand.
inline std::vector<Member> DismountDataMembers(int32_t lib) {
    // Values must be written in this order. Time is a DATETIME, which takes eight bytes, so I64
    // fits it.
    return {Member::Prim(Auto("Time"), DATETIME), Member::Str(Auto("DollName")), Member::Str(Auto("LevelName")),
            Member::Prim(Auto("PoseIndex"), INT32), Member::Str(Auto("VehicleName")), Member::Strings(Auto("PropNames")),
            Member::Prim(Auto("Score"), INT32),
            Member::Core(Auto("SpawnedIds"), ListOf("System.Int32[]", CORE_LIB))};
}
inline std::vector<Member> Vector3Members() {
    return {Member::Prim(Auto("X"), SINGLE), Member::Prim(Auto("Y"), SINGLE), Member::Prim(Auto("Z"), SINGLE)};
}
inline std::vector<Member> CustomLevelMembers(int32_t lib) {
    // LevelItemsInfo is a Core member although its elements are game objects: the list class
    // belongs to the system library, and the game library appears only inside its name.
    return {Member::Str(Auto("Name")), Member::PrimArray(Auto("Image"), BYTE), Member::Prim(Auto("Time"), DATETIME),
            Member::Game(Auto("StickmanZonePosition"), "CustomVector3", lib),
            Member::Core(Auto("LevelItemsInfo"), ListOf("LevelItemInfo", GAME_LIB)), Member::Prim(Auto("IsValid"), BOOLEAN),
            Member::Game(Auto("CameraPosition"), "CustomVector3", lib), Member::Prim(Auto("CameraOrtho"), SINGLE)};
}
inline std::vector<Member> LevelItemInfoMembers(int32_t lib) {
    return {Member::Str(Auto("Name")), Member::Game(Auto("Position"), "CustomVector3", lib),
            Member::Game(Auto("Rotation"), "CustomVector3", lib), Member::Game(Auto("Scale"), "CustomVector3", lib),
            Member::Prim(Auto("Speed"), INT32), Member::Prim(Auto("IsKinematic"), BOOLEAN)};
}
// A list is stored as its backing array plus a count. _size may be smaller than the array's
// length, the rest being spare capacity. A lib of 0 or more marks the items as a game class array,
// a negative one as a system type such as "System.Int32[][]".
inline std::vector<Member> ListMembers(std::string itemsClass, int32_t lib) {
    Member items = lib >= 0 ? Member::Game("_items", std::move(itemsClass), lib) : Member::Core("_items", std::move(itemsClass));
    return {items, Member::Prim("_size", INT32), Member::Prim("_version", INT32)};
}

}  // namespace rt::test
