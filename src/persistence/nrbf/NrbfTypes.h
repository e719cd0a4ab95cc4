#pragma once
// The enumerations of the MS-NRBF record format and the sizes of its primitive values.
#include <cstdint>
#include <string_view>

namespace rt::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class ArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Bytes of a fixed-size primitive; 0 for the variable ones (Char, Decimal); -1 for codes that are not
// primitive value types (None, Null, String, and the unused 4).
constexpr int PrimitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
        case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
        case PrimitiveType::Char: case PrimitiveType::Decimal: return 0;
        default: return -1;
    }
}

std::string_view RecordTypeName(uint8_t type);
std::string_view BinaryTypeName(BinaryType type);
std::string_view PrimitiveTypeName(PrimitiveType type);

// The core library's display name, used in assembly-qualified type arguments.
inline constexpr std::string_view CORE_LIBRARY = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

}  // namespace rt::nrbf
