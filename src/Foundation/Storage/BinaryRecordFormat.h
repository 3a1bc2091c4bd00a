#pragma once
// The numbers of the binary record format shared by BinaryRecordWriter and BinaryRecordReader,
// and the limits both keep, so that whatever the writer accepts the reader reads back.
//
// The stored map is one message: the serialization header, the map as the root object (a
// system class with the members "Keys", a string array, and "Values", an object array, so that
// Keys[i] and Values[i] form one entry), then every object the map refers to, and the message
// end. Strings are written where they are used; arrays, maps and records are written as a
// reference and follow later, in the order they were first referred to. A record class is
// described in full the first time (ClassWithMembersAndTypes, after the library it belongs
// to) and by its first object's id afterwards (ClassWithId).

#include "Foundation/Storage/StoredValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QuillmereGames::BinaryRecordFormat {

enum class RecordType : std::uint8_t {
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
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class BinaryArrayType : std::uint8_t { Single = 0 };

/// The primitive type numbers of the kinds the store holds.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Double = 6,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt64 = 16,
};

inline constexpr std::int32_t MajorVersion = 1;
inline constexpr std::int32_t MinorVersion = 0;
inline constexpr std::int32_t NoHeaders = -1;

/// The stored map's own class: a system class, so it needs no library record.
inline constexpr std::string_view MapClassName = "QuillmereGames.StoredMap";
inline constexpr std::string_view MapKeysMember = "Keys";
inline constexpr std::string_view MapValuesMember = "Values";
/// A member holding an array of records names the element class followed by this.
inline constexpr std::string_view ArraySuffix = "[]";
/// The one member of an enumeration kept as a record.
inline constexpr std::string_view EnumValueMember = "value__";

/// Containers (maps, arrays, records) nested deeper than this are refused, also while parsing.
inline constexpr int MaxDepth = 32;
/// Keys, values, array items and record members of one message, nulls included.
inline constexpr std::size_t MaxValues = std::size_t{1} << 20;
/// Bytes of all string values of one message, counted at every place a string is used.
inline constexpr std::size_t MaxTextBytes = std::size_t{1} << 26;
/// The longest string a length prefix can announce.
inline constexpr std::size_t MaxStringBytes = 0x7FFFFFFF;

/// How a class description states one member's type: the binary type and its additional
/// information (a primitive type, or a class name with the library it belongs to).
struct MemberTypeInfo {
    BinaryType type = BinaryType::Object;
    std::uint8_t primitive = 0;
    std::string className;
    std::string library;
    friend bool operator==(const MemberTypeInfo&, const MemberTypeInfo&) = default;
};

/// The description of a member declared as `declared`.
MemberTypeInfo MemberTypeInfoOf(const DeclaredType& declared);

std::optional<PrimitiveType> PrimitiveTypeOf(ValueKind kind);
std::optional<ValueKind> ValueKindOf(std::uint8_t primitiveType);
/// Bytes of a primitive value in its raw form.
std::size_t PrimitiveSize(ValueKind kind);

/// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

} // namespace QuillmereGames::BinaryRecordFormat
