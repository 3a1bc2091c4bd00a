#pragma once
// What an encrypted store holds: a map from string keys to values of a closed list of kinds.
// Containers (arrays, maps, records) are immutable once built and shared between copies, so a
// value is cheap to copy and a map decoded on a worker thread can be handed to the main thread
// as it is. Equality is structural; Single and Double compare by bit pattern, so a value reads
// back equal to what was written, NaN included.

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace QuillmereGames {

/// The closed list of value kinds; the order is the order of StoredValue's alternatives.
enum class ValueKind : std::uint8_t {
    Null,
    Boolean,
    Int32,
    Int64,
    UInt64,
    Single,
    Double,
    DateTime,
    TimeSpan,
    String,
    Array,
    Map,
    Record,
};

std::string_view ToString(ValueKind kind);
/// True for the kinds kept as plain bytes (Boolean to TimeSpan).
bool IsPrimitive(ValueKind kind);

enum class StoredDateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

/// A date and time as the store keeps it: 100-nanosecond ticks since 0001-01-01 00:00 and
/// whether the time is UTC, local or unspecified.
struct StoredDateTime {
    /// 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;
    StoredDateTimeKind kind = StoredDateTimeKind::Unspecified;

    bool IsValid() const;
    friend bool operator==(const StoredDateTime&, const StoredDateTime&) = default;

    /// A UTC time of the system clock, to the tick (earlier digits are dropped).
    static StoredDateTime FromUtc(std::chrono::system_clock::time_point time);
    /// The time on the system clock, or none for an invalid value or one beyond the clock's range
    /// (about 292 years either side of 1970). The kind is not looked at.
    std::optional<std::chrono::system_clock::time_point> ToSystemTime() const;

    /// 1970-01-01 00:00 in ticks.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    /// A local date and time (a system-clock duration from the local epoch) as a Local value, to
    /// the tick.
    static StoredDateTime FromLocal(std::chrono::local_time<std::chrono::system_clock::duration> time);

    /// The signed 64-bit binary form of a date-time, as it is kept in stored text: the ticks with
    /// the kind in the top two bits; a local time is written as its UTC time (the ticks less
    /// `utcOffset`, the device's offset from UTC) with the top bit alone set, so its value is
    /// negative. Only for a valid value.
    std::int64_t ToBinary(std::chrono::seconds utcOffset = std::chrono::seconds(0)) const;
    /// The date-time a binary form names, or none when it names no valid one. A local form holds a
    /// UTC time, moved back into local time by `utcOffsetAt`, the device's offset from UTC at a UTC
    /// tick count.
    static std::optional<StoredDateTime>
    FromBinary(std::int64_t binary, const std::function<std::chrono::seconds(std::int64_t)>& utcOffsetAt);
    /// The binary form in its stored text: the decimal digits with an optional leading '-', and
    /// nothing else; none for any other text or a value beyond 64 bits.
    static std::optional<std::int64_t> ParseBinaryText(std::string_view text);
};

/// A signed duration in 100-nanosecond ticks.
struct StoredTimeSpan {
    std::int64_t ticks = 0;
    friend bool operator==(const StoredTimeSpan&, const StoredTimeSpan&) = default;
};

class RecordClass;
class StoredValue;
class StoredArray;
class StoredRecord;

/// The map a store holds, and the value kind Map. Sorted by key, so that equal maps are
/// written as equal bytes.
using StoredMap = std::map<std::string, StoredValue, std::less<>>;

/// What a record member or an array element is declared to hold.
enum class DeclaredKind : std::uint8_t {
    Primitive, ///< exactly one primitive kind, never null
    String,    ///< a string or null
    Object,    ///< any value (or, when constrained, null or one primitive kind)
    Record,    ///< a record of one class, or null
    Array,     ///< an array of one element type, or null
    Map,       ///< a map, or null
};

struct DeclaredType {
    DeclaredKind kind = DeclaredKind::Object;
    /// Primitive: the kind. Object: Null for any value, else the one primitive kind allowed
    /// besides null. Array: the same for the element.
    ValueKind primitive = ValueKind::Null;
    /// Record, or Array of records: the class.
    const RecordClass* record = nullptr;
    /// Array only: Primitive, String, Object or Record.
    DeclaredKind element = DeclaredKind::Object;

    static DeclaredType Primitive(ValueKind kind);
    static DeclaredType String();
    static DeclaredType Object();
    /// An Object that holds null or one primitive kind (an optional primitive).
    static DeclaredType NullOr(ValueKind kind);
    static DeclaredType Record(const RecordClass& recordClass);
    /// An array of `element`; arrays and maps as elements are held as Object elements.
    static DeclaredType ArrayOf(const DeclaredType& element);
    static DeclaredType Map();

    /// The element type of an Array.
    DeclaredType Element() const;
    /// The type without an Object constraint: what the binary form itself can say.
    DeclaredType Unconstrained() const;
    /// True when `value` is of this type (one level: the items of arrays are not looked at).
    bool Admits(const StoredValue& value) const;

    friend bool operator==(const DeclaredType&, const DeclaredType&) = default;
};

/// One value of the closed list. Default-constructed it is Null.
class StoredValue {
public:
    StoredValue() = default;
    StoredValue(std::nullptr_t) {}
    StoredValue(bool value) : data_(value) {}
    StoredValue(std::int32_t value) : data_(value) {}
    StoredValue(std::int64_t value) : data_(value) {}
    StoredValue(std::uint64_t value) : data_(value) {}
    StoredValue(float value) : data_(value) {}
    StoredValue(double value) : data_(value) {}
    StoredValue(StoredDateTime value) : data_(value) {}
    StoredValue(StoredTimeSpan value) : data_(value) {}
    StoredValue(std::string value) : data_(std::move(value)) {}
    StoredValue(const char* value) : data_(std::string(value)) {}
    StoredValue(StoredArray value);
    StoredValue(StoredMap value);
    StoredValue(StoredRecord value);

    ValueKind Kind() const { return static_cast<ValueKind>(data_.index()); }
    bool IsNull() const { return Kind() == ValueKind::Null; }

    /// The value as T (bool, std::int32_t, std::int64_t, std::uint64_t, float, double,
    /// StoredDateTime, StoredTimeSpan, std::string, StoredArray, StoredMap, StoredRecord), or
    /// null when it is of another kind. The pointer lives as long as this value or a copy.
    template <typename T>
    const T* TryGet() const {
        if constexpr (std::is_same_v<T, StoredArray> || std::is_same_v<T, StoredMap> ||
                      std::is_same_v<T, StoredRecord>) {
            const auto* shared = std::get_if<std::shared_ptr<const T>>(&data_);
            return shared != nullptr ? shared->get() : nullptr;
        } else {
            return std::get_if<T>(&data_);
        }
    }

    friend bool operator==(const StoredValue& left, const StoredValue& right);

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint64_t, float, double, StoredDateTime,
                 StoredTimeSpan, std::string, std::shared_ptr<const StoredArray>, std::shared_ptr<const StoredMap>,
                 std::shared_ptr<const StoredRecord>>
        data_;
};

/// A sequence of values of one declared element type: a primitive kind, strings, records of
/// one class, or any values (Object).
class StoredArray {
public:
    /// `element` is kept without constraint; an Array or Map element becomes Object.
    StoredArray(const DeclaredType& element, std::vector<StoredValue> items);

    const DeclaredType& Element() const { return element_; }
    const std::vector<StoredValue>& Items() const { return items_; }

    friend bool operator==(const StoredArray&, const StoredArray&) = default;

private:
    DeclaredType element_;
    std::vector<StoredValue> items_;
};

/// One instance of a registered record class: its member values in the class's member order.
class StoredRecord {
public:
    StoredRecord(const RecordClass& recordClass, std::vector<StoredValue> members);

    const RecordClass& Class() const { return *class_; }
    const std::vector<StoredValue>& Members() const { return members_; }
    /// The member named `name`, or null when the class has no such member.
    const StoredValue* Member(std::string_view name) const;

    friend bool operator==(const StoredRecord&, const StoredRecord&) = default;

private:
    const RecordClass* class_;
    std::vector<StoredValue> members_;
};

} // namespace QuillmereGames
