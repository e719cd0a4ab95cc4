#pragma once
// Writes MS-NRBF records into a byte buffer: ids from one counter, the game library declared before
// its first use, a full class record for the first object of a class and ClassWithId after it,
// strings once and then by reference, runs of nulls in arrays as one record.
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/nrbf/NrbfTypes.h"
#include "persistence/nrbf/StoredClasses.h"

namespace rt::nrbf {

class NrbfWriter {
public:
    explicit NrbfWriter(size_t expectedSize = 0);

    std::vector<uint8_t> Take() { return std::move(_out); }
    size_t Size() const { return _out.size(); }

    // [ids] Reference objects and strings take the next id; inline values take its negative.
    int32_t NextId() { return _nextId++; }
    int32_t NextInlineId() { return -(_nextId++); }

    // [records]
    void Header(int32_t rootId);
    void MessageEnd() { U8(static_cast<uint8_t>(RecordType::MessageEnd)); }
    // The record that opens an object of this class; its member values follow.
    void ClassRecord(const ClassSpec& spec, int32_t id);
    void Reference(int32_t id) {
        uint8_t b[5] = {static_cast<uint8_t>(RecordType::MemberReference)};
        std::memcpy(b + 1, &id, 4);
        Raw(b, 5);
    }
    void Null() { U8(static_cast<uint8_t>(RecordType::ObjectNull)); }
    // A string value: BinaryObjectString the first time, MemberReference after.
    void String(std::string_view text);
    void PrimitiveTyped(float value);
    void BinaryArrayHeader(int32_t id, ArrayType type, int32_t length, BinaryType elementType,
                           std::string_view elementClass, bool gameLibrary, PrimitiveType primitive = PrimitiveType::None);
    void PrimitiveArray(int32_t id, PrimitiveType type, const void* data, int32_t length);
    void StringArrayHeader(int32_t id, int32_t length);

    // [nulls inside arrays] Consecutive nulls are held back and written as one record.
    void ArrayNulls(uint32_t count) { _pendingNulls += count; }
    void FlushNulls();

    // [values]
    void U8(uint8_t v) { _out.push_back(v); }
    void I32(int32_t v) { Raw(&v, 4); }
    void I64(int64_t v) { Raw(&v, 8); }
    void F32(float v) { Raw(&v, 4); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void Text(std::string_view s);  // LengthPrefixedString
    void Raw(const void* data, size_t n) {
        if (n == 0) return;  // data may be null for an empty array
        const size_t at = _out.size();
        _out.resize(at + n);
        std::memcpy(_out.data() + at, data, n);
    }

private:
    void DeclareGameLibrary();
    void TypeInfo(const MemberSpec& m);

    std::vector<uint8_t> _out;
    int32_t _nextId = 1;
    int32_t _gameLibraryId = 0;
    uint32_t _pendingNulls = 0;
    std::vector<int32_t> _firstRecord;  // per class spec: id of its full record, 0 before it
    std::unordered_map<std::string_view, int> _classNames;  // class name -> spec of its first record
    std::unordered_map<std::string_view, int32_t> _strings;
    std::deque<std::string> _repaired;  // strings that were not UTF-8, as written
};

}  // namespace rt::nrbf
