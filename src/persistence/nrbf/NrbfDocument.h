#pragma once
// An MS-NRBF message read into flat tables: every object record, every member value and every class
// layout, with names and primitive values left in the input bytes. Nothing here knows the game's
// classes; StoredObjects binds a document to them.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/nrbf/NrbfTypes.h"
#include "persistence/nrbf/Result.h"

namespace rt::nrbf {

// Files larger than this are refused before anything is read: offsets are 32-bit.
inline constexpr size_t MAX_MESSAGE_SIZE = size_t{1} << 30;

// A class record without a library: a core-library class.
inline constexpr int32_t CORE_LIBRARY_ID = INT32_MIN;

// Text inside the input bytes (already checked to be UTF-8).
struct TextRef {
    uint32_t Offset = 0;
    uint32_t Size = 0;
};

// A member's name and type, or an array's element type.
struct MemberDef {
    TextRef Name;
    TextRef TypeName;       // SystemClass and Class
    int32_t LibraryId = 0;  // Class
    BinaryType Type = BinaryType::Primitive;
    PrimitiveType Primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    uint32_t RawOffset = 0;  // where the value sits inside the member data of a raw layout
};

struct Layout {
    TextRef ClassName;
    int32_t LibraryId = CORE_LIBRARY_ID;
    uint32_t FirstMember = 0;  // into Document::Members
    uint32_t MemberCount = 0;
    int32_t RawSize = -1;  // bytes of member data when every member is a fixed-size primitive, else -1
};

enum class ValueKind : uint8_t { NullRun, Primitive, Object, Reference, RawObject };

// A member value or an array element, in 8 bytes. A primitive or a raw object stays in the input and
// is read from its offset; a run of nulls is one value with its count.
class Value {
public:
    static Value Make(ValueKind kind, uint32_t aux, uint32_t payload) {
        Value v;
        v._head = static_cast<uint32_t>(kind) | (aux << 8);
        v._payload = payload;
        return v;
    }
    ValueKind Kind() const { return static_cast<ValueKind>(_head & 0xFF); }
    uint32_t Aux() const { return _head >> 8; }  // primitive type, or the layout of a raw object
    uint32_t Payload() const { return _payload; }  // offset, object index, referenced id or null count
    PrimitiveType Primitive() const { return static_cast<PrimitiveType>(Aux()); }
    bool IsNull() const { return Kind() == ValueKind::NullRun; }

private:
    uint32_t _head = 0;
    uint32_t _payload = 0;
};

inline constexpr uint32_t MAX_LAYOUTS = 1u << 24;  // what Value's aux field can name

enum class ObjectKind : uint8_t { Class, String, PrimitiveArray, ReferenceArray, StringArray };

struct Object {
    ObjectKind Kind = ObjectKind::Class;
    PrimitiveType Primitive = PrimitiveType::None;  // elements of a primitive array
    ArrayType Array = ArrayType::Single;            // of a reference array
    int32_t Id = 0;
    uint32_t Info = 0;   // class: layout; reference array: the MemberDef of its element type
    uint32_t First = 0;  // class and arrays of references or strings: first value; string and
                         // primitive array: byte offset of the data
    uint32_t Count = 0;  // values stored (null runs count once); string: bytes
    uint32_t Length = 0; // arrays: elements
};

struct Document {
    std::span<const uint8_t> Bytes;
    int32_t RootId = 0;
    std::vector<Object> Objects;
    std::vector<Value> Values;
    std::vector<Layout> Layouts;
    std::vector<MemberDef> Members;
    std::vector<std::pair<int32_t, uint32_t>> Ids;  // object id -> index, sorted, unique
    std::vector<std::pair<int32_t, TextRef>> Libraries;

    std::string_view Text(TextRef t) const {
        return {reinterpret_cast<const char*>(Bytes.data()) + t.Offset, t.Size};
    }
    std::string_view StringOf(const Object& o) const { return Text({o.First, o.Count}); }
    // The object with this id, or nullptr.
    const Object* Find(int32_t id) const;
    std::string_view LibraryName(int32_t id) const;
    const MemberDef& Member(const Layout& l, uint32_t i) const { return Members[l.FirstMember + i]; }
};

// Reads one message. The document points into bytes, which must outlive it.
Result<Document> Parse(std::span<const uint8_t> bytes);

}  // namespace rt::nrbf
