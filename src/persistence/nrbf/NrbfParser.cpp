/*
 * Turns the bytes of one MS-NRBF message into the flat tables of a Document in a single forward
 * pass. Parse hands the bytes to a Parser, whose Run checks the header and then takes records
 * until MessageEnd. Class and array records read their contents through ReadValueRecord, which
 * calls back into ReadObjectRecord for nested objects. Values gather in one scratch list per depth
 * and move to the document when their object is complete. References may point forward, so they
 * are only noted on the way and checked by Finish. The first failure ends the parse, and its
 * message is what the caller gets.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <map>

#include "persistence/nrbf/NrbfDocument.h"
#include "persistence/nrbf/Utf8.h"

namespace rt::nrbf {

// Binary search over Ids, so it works only once Finish has sorted them. Index 0 in the key makes
// the search land on the first pair with this id, whatever index that pair holds.
const Object* Document::Find(int32_t id) const {
    const auto it = std::lower_bound(Ids.begin(), Ids.end(), std::pair<int32_t, uint32_t>{id, 0});
    return it != Ids.end() && it->first == id ? &Objects[it->second] : nullptr;
}

// An id that no BinaryLibrary record declared gives an empty view, not an error.
std::string_view Document::LibraryName(int32_t id) const {
    for (const auto& [libId, name] : Libraries)
        if (libId == id) return Text(name);
    return {};
}

namespace {

// Nested records deeper than this are refused; the stored classes need four levels.
constexpr int MAX_DEPTH = 64;

// The records that ReadObjectRecord can read. Both lists must stay the same: a type accepted here
// but missing there would end in its default case and fail without a message.
bool IsObjectRecord(uint8_t t) {
    switch (static_cast<RecordType>(t)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// Cursor and state of one parse. A method that fails notes the reason through Fail and returns
// false, and its caller must return at once, since the cursor, the depth and the tables are then
// left halfway. A Parser is good for one Run.
class Parser {
public:
    // One scratch list for depth 0 and one for each nested depth up to MAX_DEPTH. The outer vector
    // never grows afterwards, so a reference to one list stays valid while deeper records fill
    // theirs.
    Parser(std::span<const uint8_t> bytes, Document& doc)
        : _begin(bytes.data()), _p(bytes.data()), _end(bytes.data() + bytes.size()), _d(doc), _scratch(MAX_DEPTH + 1) {}

    bool Run();
    const std::string& Error() const { return _error; }

private:
    // [cursor]
    size_t Left() const { return static_cast<size_t>(_end - _p); }
    // Fits 32 bits because Run first refuses input above MAX_MESSAGE_SIZE.
    uint32_t Offset() const { return static_cast<uint32_t>(_p - _begin); }
    // Keeps only the first message, with the cursor position at that moment, and returns false so
    // that callers can fail in one statement.
    bool Fail(const std::string& what) {
        if (_error.empty()) _error = what + " (at byte " + std::to_string(Offset()) + ")";
        return false;
    }
    // Compares n with the bytes left instead of forming _p + n, which a huge n would carry past
    // the buffer.
    bool Need(size_t n, const char* what) {
        return n <= Left() || Fail(std::string("file ends inside ") + what);
    }
    // U8 and I32 do not check bounds: a Need that covers their bytes must come first.
    uint8_t U8() { return *_p++; }
    int32_t I32() {
        int32_t v;
        // The value may sit at any alignment, so it is copied out. The format is little-endian and
        // the bytes are not swapped, which suits little-endian hosts only.
        std::memcpy(&v, _p, 4);
        _p += 4;
        return v;
    }
    bool ReadU8(uint8_t& v, const char* what) {
        if (!Need(1, what)) return false;
        v = U8();
        return true;
    }
    bool ReadI32(int32_t& v, const char* what) {
        if (!Need(4, what)) return false;
        v = I32();
        return true;
    }
    bool ReadCount(int32_t& v, const char* what);
    bool ReadText(TextRef& out, const char* what);

    // [records]
    bool ReadHeader();
    bool ReadLibrary();
    bool ReadObjectRecord(uint8_t type, bool nested, Value& out);
    bool ReadClassDefinition(bool core, bool nested, Value& out);
    bool ReadClassWithId(bool nested, Value& out);
    bool ReadMembers(uint32_t layout, int32_t id, bool nested, Value& out);
    bool ReadTypeInfo(MemberDef& def);
    bool ReadPrimitive(PrimitiveType t, Value& out);
    bool ReadValueRecord(bool inArray, Value& out);
    bool ReadElements(uint32_t length);
    bool ReadString(Value& out);
    bool ReadRawArray(int32_t id, int32_t length, PrimitiveType t, Value& out);
    bool ReadBinaryArray(Value& out);
    bool ReadArraySinglePrimitive(Value& out);
    bool ReadArraySingleString(Value& out);

    // [tables]
    uint32_t AddObject(const Object& o);
    uint32_t CommitValues(std::vector<Value>& scratch);
    bool Finish();

    const uint8_t* const _begin;
    const uint8_t* _p;
    const uint8_t* const _end;
    Document& _d;
    std::string _error;
    // Number of nested records now open, 0 while a top-level record is read. It selects the list
    // in _scratch.
    int _depth = 0;
    std::vector<std::vector<Value>> _scratch;  // member values per nesting depth, copied out when done
    // Ids come from the file: ordered maps, so that chosen ids cannot make lookups slow.
    std::map<int32_t, uint32_t> _libraryIds;
    // Object id of the class record that defined a layout -> index in Layouts. ClassWithId names
    // layouts by that object id.
    std::map<int32_t, uint32_t> _layoutIds;
    // The layout used last, which spares the map lookup when objects of one class follow each
    // other. UINT32_MAX in _lastLayout means none yet, so that an id of 0 does not match by
    // accident.
    int32_t _lastLayoutId = 0;
    uint32_t _lastLayout = UINT32_MAX;
};

bool Parser::ReadCount(int32_t& v, const char* what) {
    if (!ReadI32(v, what)) return false;
    return v >= 0 || Fail(std::string("negative count in ") + what);
}

// LengthPrefixedString: a 7-bit encoded length (at most five bytes) and UTF-8 bytes.
bool Parser::ReadText(TextRef& out, const char* what) {
    // Seven bits per byte, lowest first: the bytes AC 02 give 0x2C | (2 << 7) = 44 + 256 = 300.
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Reached when the fifth byte still has its top bit set and so asks for a sixth.
        if (shift == 35) return Fail(std::string("bad string length in ") + what);
        uint8_t b;
        if (!ReadU8(b, what)) return false;
        length |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    // The fifth byte can set bit 31, but a length has to fit a signed 32-bit number.
    if (length > static_cast<uint32_t>(INT32_MAX)) return Fail(std::string("bad string length in ") + what);
    if (!Need(length, what)) return false;
    if (!IsValidUtf8(_p, length)) return Fail(std::string("text is not UTF-8 in ") + what);
    // Taken after the length and before the cursor moves on, so the offset names the first byte of
    // the text itself.
    out = {Offset(), length};
    _p += length;
    return true;
}

bool Parser::ReadHeader() {
    uint8_t type;
    if (!ReadU8(type, "the header")) return false;
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
        return Fail("not a stored object file: it does not start with a serialization header");
    // Four 32-bit fields follow, so one check covers all the unchecked reads below.
    if (!Need(16, "the header")) return false;
    _d.RootId = I32();
    I32();  // header id: only remoting messages use it
    const int32_t major = I32(), minor = I32();
    if (major != 1 || minor != 0)
        return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
}

bool Parser::ReadLibrary() {
    int32_t id;
    TextRef name;
    if (!ReadI32(id, "a BinaryLibrary") || !ReadText(name, "a BinaryLibrary")) return false;
    // emplace leaves an existing entry alone and reports false, which is how a repeated id shows.
    if (!_libraryIds.emplace(id, static_cast<uint32_t>(_d.Libraries.size())).second)
        return Fail("library id " + std::to_string(id) + " is declared twice");
    _d.Libraries.emplace_back(id, name);
    return true;
}

// Returns the index in Objects. Only positive ids enter Ids, so an object with an id of 0 or below
// cannot be the target of a reference. Duplicate ids are let in here and found by Finish.
uint32_t Parser::AddObject(const Object& o) {
    const auto index = static_cast<uint32_t>(_d.Objects.size());
    _d.Objects.push_back(o);
    if (o.Id > 0) _d.Ids.emplace_back(o.Id, index);
    return index;
}

// Appends a finished list in one piece, which makes the values of an object contiguous from its
// First. The list is emptied for the next object at this depth.
uint32_t Parser::CommitValues(std::vector<Value>& scratch) {
    const auto first = static_cast<uint32_t>(_d.Values.size());
    _d.Values.insert(_d.Values.end(), scratch.begin(), scratch.end());
    scratch.clear();
    return first;
}

// A nested record works one depth below the record around it, so it does not overwrite the scratch
// list its parent is still filling. Depth 64 is still accepted and uses the last list; 65 is
// refused before any list is touched.
bool Parser::ReadObjectRecord(uint8_t type, bool nested, Value& out) {
    if (nested && ++_depth > MAX_DEPTH) return Fail("records nested more than " + std::to_string(MAX_DEPTH) + " deep");
    bool ok = false;
    switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId: ok = ReadClassWithId(nested, out); break;
        case RecordType::SystemClassWithMembersAndTypes: ok = ReadClassDefinition(true, nested, out); break;
        case RecordType::ClassWithMembersAndTypes: ok = ReadClassDefinition(false, nested, out); break;
        case RecordType::BinaryObjectString: ok = ReadString(out); break;
        case RecordType::BinaryArray: ok = ReadBinaryArray(out); break;
        case RecordType::ArraySinglePrimitive: ok = ReadArraySinglePrimitive(out); break;
        case RecordType::ArraySingleString: ok = ReadArraySingleString(out); break;
        default: break;
    }
    if (nested) --_depth;
    return ok;
}

// Reads the extra data that some types need after their type byte. String, Object, ObjectArray and
// StringArray have none and consume nothing.
bool Parser::ReadTypeInfo(MemberDef& def) {
    switch (def.Type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            uint8_t p;
            if (!ReadU8(p, "member type information")) return false;
            def.Primitive = static_cast<PrimitiveType>(p);
            // Only negative sizes are refused: Char and Decimal have size 0 and are allowed as
            // members.
            if (PrimitiveSize(def.Primitive) < 0) return Fail("bad primitive type " + std::to_string(p));
            return true;
        }
        case BinaryType::SystemClass:
            return ReadText(def.TypeName, "member type information");
        case BinaryType::Class:
            if (!ReadText(def.TypeName, "member type information") ||
                !ReadI32(def.LibraryId, "member type information"))
                return false;
            // A library must be declared before the first type that names it.
            if (!_libraryIds.count(def.LibraryId))
                return Fail("type " + std::string(_d.Text(def.TypeName)) + " names undeclared library " +
                            std::to_string(def.LibraryId));
            return true;
        default:
            return true;
    }
}

// Reads a class record that carries its own layout, then the object itself. The file stores all
// names, then all type bytes, then all extra type data, so three loops fill the same MemberDefs.
bool Parser::ReadClassDefinition(bool core, bool nested, Value& out) {
    const char* what = core ? "a SystemClassWithMembersAndTypes" : "a ClassWithMembersAndTypes";
    int32_t id, count;
    Layout layout;
    if (!ReadI32(id, what) || !ReadText(layout.ClassName, what) || !ReadCount(count, what)) return false;
    // Each member takes at least a name byte and a type byte: refuse counts the file cannot hold.
    if (static_cast<size_t>(count) > Left() / 2) return Fail(std::string("member count larger than the file in ") + what);
    // The index of the new layout has to fit the aux field of a RawObject value.
    if (_d.Layouts.size() >= MAX_LAYOUTS) return Fail("too many class records");
    layout.FirstMember = static_cast<uint32_t>(_d.Members.size());
    layout.MemberCount = static_cast<uint32_t>(count);
    _d.Members.resize(_d.Members.size() + count);
    // Holds only while Members does not grow. Nothing before ReadMembers adds to it, but class
    // records nested in the members do, so the pointer must not be used after that call.
    MemberDef* defs = _d.Members.data() + layout.FirstMember;
    for (int32_t i = 0; i < count; ++i)
        if (!ReadText(defs[i].Name, what)) return false;
    // One type byte per member, checked once for the whole loop.
    if (!Need(count, what)) return false;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t t = U8();
        if (t > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("bad member type " + std::to_string(t));
        defs[i].Type = static_cast<BinaryType>(t);
    }
    // Offset of the next member, or -1 for good once a member without a fixed size turns up.
    // Int32, Single and Double get offsets 0, 4 and 8 and a RawSize of 16; with a String in the
    // middle RawSize is -1. A class without members gets 0.
    int32_t raw = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!ReadTypeInfo(defs[i])) return false;
        const int size = defs[i].Type == BinaryType::Primitive ? PrimitiveSize(defs[i].Primitive) : 0;
        if (raw >= 0 && size > 0) {
            defs[i].RawOffset = static_cast<uint32_t>(raw);
            raw += size;
        } else {
            raw = -1;
        }
    }
    layout.RawSize = raw;
    if (!core) {
        if (!ReadI32(layout.LibraryId, what)) return false;
        if (!_libraryIds.count(layout.LibraryId))
            return Fail("class " + std::string(_d.Text(layout.ClassName)) + " names undeclared library " +
                        std::to_string(layout.LibraryId));
    }
    // The layout is registered before the members are read, because an object inside them may
    // already refer to this record through a ClassWithId.
    const auto index = static_cast<uint32_t>(_d.Layouts.size());
    _d.Layouts.push_back(layout);
    _layoutIds[id] = index;  // a later record with the same id replaces it, as the reference reader does
    _lastLayoutId = id;
    _lastLayout = index;
    return ReadMembers(index, id, nested, out);
}

// Reads an object that borrows the layout of an earlier class record.
bool Parser::ReadClassWithId(bool nested, Value& out) {
    if (!Need(8, "a ClassWithId")) return false;
    const int32_t id = I32(), metadataId = I32();
    // The remembered pair never goes stale, since a definition that replaces a layout id updates
    // it as well.
    if (_lastLayout == UINT32_MAX || metadataId != _lastLayoutId) {
        const auto it = _layoutIds.find(metadataId);
        if (it == _layoutIds.end())
            return Fail("ClassWithId refers to class record " + std::to_string(metadataId) + ", which is not defined before it");
        _lastLayoutId = metadataId;
        _lastLayout = it->second;
    }
    return ReadMembers(_lastLayout, id, nested, out);
}

// Reads the member values in layout order. The result is either an offset to the untouched bytes
// or an Object with its values in the table.
bool Parser::ReadMembers(uint32_t layoutIndex, int32_t id, bool nested, Value& out) {
    const Layout layout = _d.Layouts[layoutIndex];  // a copy: nested records add layouts
    // An inline value of fixed-size primitives (a vector, a key) is kept as an offset: nothing can
    // refer to it, and this is the bulk of a replay.
    if (nested && id < 0 && layout.RawSize >= 0) {
        if (!Need(static_cast<size_t>(layout.RawSize), "the members of an object")) return false;
        // The layout index goes into aux; a member then sits at this offset plus its RawOffset.
        out = Value::Make(ValueKind::RawObject, layoutIndex, Offset());
        _p += layout.RawSize;
        return true;
    }
    auto& scratch = _scratch[_depth];
    scratch.clear();
    for (uint32_t i = 0; i < layout.MemberCount; ++i) {
        const MemberDef def = _d.Members[layout.FirstMember + i];
        Value v;
        // The declared type settles only how the value is stored: a primitive stands bare, without
        // a record byte, and everything else comes as a record of its own.
        if (def.Type == BinaryType::Primitive) {
            if (!ReadPrimitive(def.Primitive, v)) return false;
        } else {
            if (!ReadValueRecord(false, v)) return false;
        }
        scratch.push_back(v);
    }
    Object o;
    o.Kind = ObjectKind::Class;
    o.Id = id;
    o.Info = layoutIndex;
    // Outside arrays a null stands for exactly one member, so values and members match one to one.
    o.Count = layout.MemberCount;
    // Objects nested in the members have committed their values by now, so theirs come before this
    // object's in Values, and they come before it in Objects too.
    o.First = CommitValues(scratch);
    out = Value::Make(ValueKind::Object, 0, AddObject(o));
    return true;
}

// Steps over one value and keeps its type and offset; nothing is decoded here. For a Decimal,
// which is stored as text, the offset is that of the length prefix.
bool Parser::ReadPrimitive(PrimitiveType t, Value& out) {
    const uint32_t at = Offset();
    const int size = PrimitiveSize(t);
    if (size > 0) {
        if (!Need(size, "a primitive value")) return false;
        if (t == PrimitiveType::Boolean && *_p > 1) return Fail("Boolean value other than 0 or 1");
        _p += size;
    } else if (t == PrimitiveType::Char) {
        const size_t len = Utf8CharLength(_p, Left());
        // A length of 0 means that no character could be read; the bytes left tell the end of the
        // file from bad text.
        if (len == 0) return Left() == 0 ? Fail("file ends inside a Char value") : Fail("Char value is not UTF-8");
        _p += len;
    } else if (t == PrimitiveType::Decimal) {
        TextRef text;
        if (!ReadText(text, "a Decimal value")) return false;
    } else {
        return Fail("bad primitive type " + std::to_string(static_cast<int>(t)));
    }
    out = Value::Make(ValueKind::Primitive, static_cast<uint32_t>(t), at);
    return true;
}

// The record that stands for a non-primitive member or array element.
bool Parser::ReadValueRecord(bool inArray, Value& out) {
    // Repeats only after a library declaration; any other record ends the call.
    for (;;) {
        uint8_t t;
        if (!ReadU8(t, "an object")) return false;
        switch (static_cast<RecordType>(t)) {
            case RecordType::BinaryLibrary:
                // Libraries may be declared between members, right before the record that needs them.
                if (!ReadLibrary()) return false;
                continue;
            case RecordType::ObjectNull:
                out = Value::Make(ValueKind::NullRun, 0, 1);
                return true;
            case RecordType::ObjectNullMultiple256: {
                uint8_t n;
                // A member has room for one value, so a run of nulls makes sense only among array
                // elements.
                if (!inArray) return Fail("ObjectNullMultiple256 outside an array");
                if (!ReadU8(n, "an ObjectNullMultiple256")) return false;
                if (n == 0) return Fail("empty run of nulls");
                out = Value::Make(ValueKind::NullRun, 0, n);
                return true;
            }
            case RecordType::ObjectNullMultiple: {
                int32_t n;
                if (!inArray) return Fail("ObjectNullMultiple outside an array");
                if (!ReadI32(n, "an ObjectNullMultiple")) return false;
                if (n < 1) return Fail("empty run of nulls");
                out = Value::Make(ValueKind::NullRun, 0, static_cast<uint32_t>(n));
                return true;
            }
            case RecordType::MemberReference: {
                int32_t id;
                if (!ReadI32(id, "a MemberReference")) return false;
                // The target may come later in the file, so Finish checks that it exists. The cast
                // keeps the bits of a negative id, and Finish casts them back.
                out = Value::Make(ValueKind::Reference, 0, static_cast<uint32_t>(id));
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                uint8_t p;
                if (!ReadU8(p, "a MemberPrimitiveTyped")) return false;
                if (PrimitiveSize(static_cast<PrimitiveType>(p)) < 0) return Fail("bad primitive type " + std::to_string(p));
                return ReadPrimitive(static_cast<PrimitiveType>(p), out);
            }
            case RecordType::MessageEnd:
                return Fail("message ends inside an object");
            default:
                if (IsObjectRecord(t)) return ReadObjectRecord(t, true, out);
                return Fail("record type " + std::to_string(t) + " (" + std::string(RecordTypeName(t)) +
                            ") is not used by these files");
        }
    }
}

// Elements of an array of references or strings go to the scratch list of the current depth.
bool Parser::ReadElements(uint32_t length) {
    auto& scratch = _scratch[_depth];
    scratch.clear();
    // Counts elements, not records. With length 5, a reference, a single null and a run of 3 take
    // it through 4 and 3 to 0 and leave two values: the reference and a run of 4. No memory is
    // reserved from length, since it is only the file's claim.
    uint32_t left = length;
    while (left > 0) {
        Value v;
        if (!ReadValueRecord(true, v)) return false;
        if (v.IsNull()) {
            // Without this check the subtraction would wrap and the loop would go on far past the
            // array.
            if (v.Payload() > left) return Fail("run of nulls longer than the rest of its array");
            left -= v.Payload();
            // Neighbouring runs merge, so single null records cost no more than one value.
            if (!scratch.empty() && scratch.back().IsNull()) {
                scratch.back() = Value::Make(ValueKind::NullRun, 0, scratch.back().Payload() + v.Payload());
                continue;
            }
        } else {
            --left;
        }
        scratch.push_back(v);
    }
    return true;
}

bool Parser::ReadString(Value& out) {
    Object o;
    o.Kind = ObjectKind::String;
    TextRef text;
    if (!ReadI32(o.Id, "a BinaryObjectString") || !ReadText(text, "a BinaryObjectString")) return false;
    o.First = text.Offset;
    o.Count = text.Size;
    out = Value::Make(ValueKind::Object, 0, AddObject(o));
    return true;
}

// Makes sure that all elements are present and steps over them in one go.
bool Parser::ReadRawArray(int32_t id, int32_t length, PrimitiveType t, Value& out) {
    const int size = PrimitiveSize(t);
    // Refuses Char and Decimal, whose elements vary in size, and also codes that are no primitive
    // type, which ReadArraySinglePrimitive passes on unchecked.
    if (size <= 0) return Fail("arrays of " + std::string(PrimitiveTypeName(t)) + " are not used by these files");
    // Multiplied as size_t: 300,000,000 elements of 8 bytes are 2,400,000,000 bytes, more than a
    // 32-bit int holds.
    if (!Need(static_cast<size_t>(length) * static_cast<size_t>(size), "the elements of an array")) return false;
    Object o;
    o.Kind = ObjectKind::PrimitiveArray;
    o.Primitive = t;
    o.Id = id;
    o.First = Offset();
    o.Length = static_cast<uint32_t>(length);
    _p += static_cast<size_t>(length) * size;
    out = Value::Make(ValueKind::Object, 0, AddObject(o));
    return true;
}

// Reads the general array record. Fixed-size primitive elements become a raw block, the same as in
// an ArraySinglePrimitive; other element types are read record by record.
bool Parser::ReadBinaryArray(Value& out) {
    int32_t id, rank, length;
    uint8_t arrayType, elementType;
    if (!ReadI32(id, "a BinaryArray") || !ReadU8(arrayType, "a BinaryArray") || !ReadI32(rank, "a BinaryArray"))
        return false;
    if (arrayType != static_cast<uint8_t>(ArrayType::Single) && arrayType != static_cast<uint8_t>(ArrayType::Jagged))
        return Fail("array type " + std::to_string(arrayType) + " is not used by these files");
    if (rank != 1) return Fail("arrays of rank " + std::to_string(rank) + " are not used by these files");
    if (!ReadCount(length, "a BinaryArray") || !ReadU8(elementType, "a BinaryArray")) return false;
    if (elementType > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("bad element type " + std::to_string(elementType));
    MemberDef def;
    def.Type = static_cast<BinaryType>(elementType);
    if (!ReadTypeInfo(def)) return false;
    if (def.Type == BinaryType::Primitive) return ReadRawArray(id, length, def.Primitive, out);
    if (!ReadElements(static_cast<uint32_t>(length))) return false;
    Object o;
    o.Kind = ObjectKind::ReferenceArray;
    o.Array = static_cast<ArrayType>(arrayType);
    o.Id = id;
    // Taken after ReadElements, because class records among the elements add to Members as well.
    o.Info = static_cast<uint32_t>(_d.Members.size());
    _d.Members.push_back(def);
    o.Length = static_cast<uint32_t>(length);
    // Read before CommitValues empties the list. Runs of nulls can make it smaller than Length.
    o.Count = static_cast<uint32_t>(_scratch[_depth].size());
    o.First = CommitValues(_scratch[_depth]);
    out = Value::Make(ValueKind::Object, 0, AddObject(o));
    return true;
}

bool Parser::ReadArraySinglePrimitive(Value& out) {
    int32_t id, length;
    uint8_t t;
    if (!ReadI32(id, "an ArraySinglePrimitive") || !ReadCount(length, "an ArraySinglePrimitive") ||
        !ReadU8(t, "an ArraySinglePrimitive"))
        return false;
    return ReadRawArray(id, length, static_cast<PrimitiveType>(t), out);
}

// Each string may be stored in place, as a reference to another object or within a run of nulls,
// which is why the elements go through ReadElements.
bool Parser::ReadArraySingleString(Value& out) {
    int32_t id, length;
    if (!ReadI32(id, "an ArraySingleString") || !ReadCount(length, "an ArraySingleString")) return false;
    if (!ReadElements(static_cast<uint32_t>(length))) return false;
    Object o;
    o.Kind = ObjectKind::StringArray;
    o.Id = id;
    o.Length = static_cast<uint32_t>(length);
    o.Count = static_cast<uint32_t>(_scratch[_depth].size());
    o.First = CommitValues(_scratch[_depth]);
    out = Value::Make(ValueKind::Object, 0, AddObject(o));
    return true;
}

bool Parser::Run() {
    if (Left() > MAX_MESSAGE_SIZE) return Fail("file is larger than " + std::to_string(MAX_MESSAGE_SIZE >> 20) + " MiB");
    if (!ReadHeader()) return false;
    for (;;) {
        uint8_t t;
        if (!ReadU8(t, "the message (no MessageEnd)")) return false;
        if (t == static_cast<uint8_t>(RecordType::MessageEnd)) break;
        if (t == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
            if (!ReadLibrary()) return false;
            continue;
        }
        if (!IsObjectRecord(t)) {
            // These record types are known but need an object around them, so they get a message
            // of their own.
            switch (static_cast<RecordType>(t)) {
                case RecordType::MemberReference: case RecordType::ObjectNull:
                case RecordType::ObjectNullMultiple: case RecordType::ObjectNullMultiple256:
                case RecordType::MemberPrimitiveTyped: case RecordType::SerializedStreamHeader:
                    return Fail(std::string(RecordTypeName(t)) + " record outside an object");
                default:
                    return Fail("record type " + std::to_string(t) + " (" + std::string(RecordTypeName(t)) +
                                ") is not used by these files");
            }
        }
        Value ignored;
        // The value is dropped, since a top-level object has no parent to hold it and is found by
        // its id.
        if (!ReadObjectRecord(t, false, ignored)) return false;
    }
    // MessageEnd must be the very last byte.
    if (_p != _end) return Fail("data after the end of the message");
    return Finish();
}

// Checks that need the whole message. The sort has to come first, because Find relies on it.
bool Parser::Finish() {
    auto& ids = _d.Ids;
    std::sort(ids.begin(), ids.end());
    // After the sort equal ids are neighbours, so one pass finds them.
    for (size_t i = 1; i < ids.size(); ++i)
        if (ids[i].first == ids[i - 1].first) return Fail("object id " + std::to_string(ids[i].first) + " is used twice");
    // Raw objects need no look inside: their layouts hold nothing but primitives.
    for (const Value& v : _d.Values)
        if (v.Kind() == ValueKind::Reference && !_d.Find(static_cast<int32_t>(v.Payload())))
            return Fail("reference to object " + std::to_string(static_cast<int32_t>(v.Payload())) + ", which the file does not hold");
    const Object* root = _d.Find(_d.RootId);
    if (!root) return Fail("the root object " + std::to_string(_d.RootId) + " is missing");
    if (root->Kind != ObjectKind::Class) return Fail("the root is not an object of a class");
    return true;
}

}  // namespace

// The tables hold offsets and indexes, so they stay valid when the document is moved out. On
// failure the partly filled document is dropped.
Result<Document> Parse(std::span<const uint8_t> bytes) {
    Document doc;
    doc.Bytes = bytes;
    Parser parser(bytes, doc);
    if (!parser.Run()) return Result<Document>::Failure(parser.Error());
    return Result<Document>::Success(std::move(doc));
}

}  // namespace rt::nrbf
