/*
 * Builds an MS-NRBF message in _out, record by record, in the form that NrbfParser.cpp reads. The
 * caller sets the order: Header first, then the objects, with each class record or array header
 * followed by its values. The writer remembers what it has written, so the game library is
 * declared when a class first needs it, a repeated class refers to an earlier record and a
 * repeated string becomes a reference.
 */
#include "persistence/nrbf/NrbfWriter.h"

#include "persistence/model/TypeReference.h"
#include "persistence/nrbf/Utf8.h"

namespace rt::nrbf {

// One slot per stored class, indexed by ClassSpec::Index. 0 means that there is no record to refer
// to yet, so an object id must not be 0.
NrbfWriter::NrbfWriter(size_t expectedSize) : _firstRecord(StoredClasses::Get().All().size(), 0) {
    _out.reserve(expectedSize + 64);
}

void NrbfWriter::Header(int32_t rootId) {
    U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    I32(rootId);
    I32(-1);  // no remoting headers
    I32(1);
    I32(0);
}

// The length goes out seven bits at a time, lowest first, with the top bit set while more follow:
// 300 becomes AC 02.
void NrbfWriter::Text(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
        U8(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    U8(static_cast<uint8_t>(n));
    Raw(s.data(), s.size());
}

void NrbfWriter::DeclareGameLibrary() {
    _gameLibraryId = NextId();
    U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    I32(_gameLibraryId);
    Text(GAME_LIBRARY);
}

void NrbfWriter::TypeInfo(const MemberSpec& m) {
    switch (m.Type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(m.Primitive)); break;
        case BinaryType::SystemClass: Text(m.TypeName); break;
        case BinaryType::Class: Text(m.TypeName); I32(_gameLibraryId); break;
        default: break;
    }
}

void NrbfWriter::ClassRecord(const ClassSpec& spec, int32_t id) {
    if (const int32_t first = _firstRecord[spec.Index]) {
        // Record type, id of the new object, then id of the record that holds the layout.
        uint8_t b[9] = {static_cast<uint8_t>(RecordType::ClassWithId)};
        std::memcpy(b + 1, &id, 4);
        std::memcpy(b + 5, &first, 4);
        Raw(b, 9);
        return;
    }
    // Must stand before the class record, whose type data and library field name this id.
    if (_gameLibraryId == 0 && spec.NeedsGameLibrary()) DeclareGameLibrary();
    U8(static_cast<uint8_t>(spec.GameLibrary ? RecordType::ClassWithMembersAndTypes
                                             : RecordType::SystemClassWithMembersAndTypes));
    I32(id);
    Text(spec.Name);
    I32(static_cast<int32_t>(spec.Members.size()));
    for (const MemberSpec& m : spec.Members) Text(m.Name);
    for (const MemberSpec& m : spec.Members) U8(static_cast<uint8_t>(m.Type));
    for (const MemberSpec& m : spec.Members) TypeInfo(m);
    if (spec.GameLibrary) I32(_gameLibraryId);
    // Later objects of the class refer to this record, unless another layout of the same class name
    // came first (an empty and a filled dictionary): then each one carries its own.
    const auto [it, added] = _classNames.emplace(spec.Name, spec.Index);
    if (added || it->second == spec.Index) _firstRecord[spec.Index] = id;
}

// Texts are looked up as given, before any repair, so a malformed text that comes again finds its
// first record too.
void NrbfWriter::String(std::string_view text) {
    const auto it = _strings.find(text);
    if (it != _strings.end()) {
        Reference(it->second);
        return;
    }
    const int32_t id = NextId();
    _strings.emplace(text, id);
    U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
    I32(id);
    // The parser refuses text that is not UTF-8, so such text is repaired before it is written.
    if (IsValidUtf8(text)) {
        Text(text);
    } else {
        Text(_repaired.emplace_back(RepairUtf8(text)));
    }
}

void NrbfWriter::PrimitiveTyped(float value) {
    U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
    U8(static_cast<uint8_t>(PrimitiveType::Single));
    F32(value);
}

// Writes everything up to the elements, which the caller adds. It does not declare the game
// library, so for elements of type Class _gameLibraryId must already be set.
void NrbfWriter::BinaryArrayHeader(int32_t id, ArrayType type, int32_t length, BinaryType elementType,
                                   std::string_view elementClass, bool gameLibrary, PrimitiveType primitive) {
    U8(static_cast<uint8_t>(RecordType::BinaryArray));
    I32(id);
    U8(static_cast<uint8_t>(type));
    I32(1);
    I32(length);
    U8(static_cast<uint8_t>(elementType));
    MemberSpec element;
    element.Type = elementType;
    element.Primitive = primitive;
    element.TypeName = std::string(elementClass);
    element.GameLibrary = gameLibrary;
    TypeInfo(element);
}

// For fixed-size types only, since the byte count is length times the size of one element.
void NrbfWriter::PrimitiveArray(int32_t id, PrimitiveType type, const void* data, int32_t length) {
    U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
    I32(id);
    I32(length);
    U8(static_cast<uint8_t>(type));
    Raw(data, static_cast<size_t>(length) * PrimitiveSize(type));
}

void NrbfWriter::StringArrayHeader(int32_t id, int32_t length) {
    U8(static_cast<uint8_t>(RecordType::ArraySingleString));
    I32(id);
    I32(length);
}

// Writes the held-back nulls in the shortest form: one byte for a single null, two for up to 255,
// five from 256 on. It must run before the next element and at the end of an array, or later
// elements would move forward.
void NrbfWriter::FlushNulls() {
    if (_pendingNulls == 0) return;
    if (_pendingNulls == 1) {
        Null();
    } else if (_pendingNulls < 256) {
        U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
        U8(static_cast<uint8_t>(_pendingNulls));
    } else {
        U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
        I32(static_cast<int32_t>(_pendingNulls));
    }
    _pendingNulls = 0;
}

}  // namespace rt::nrbf
