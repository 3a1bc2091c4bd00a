/*
 * Implements the rules of stored values: moving date-times to and from their 64-bit form and the
 * system clock, checking a value against a declared type, and comparing values. A value's kind is
 * the index of its variant alternative, so type checks and equality settle the kind before they
 * read the payload. Containers sit behind shared pointers to const, which lets copies share one
 * body. An array's element type is reduced to the same unconstrained form when the array is built
 * and when it is checked, so the two can be compared with plain equality.
 */
#include "Foundation/Storage/StoredValue.h"

#include <charconv>

#include "Foundation/Storage/RecordClasses.h"

#include <bit>

namespace QuillmereGames {

std::string_view ToString(ValueKind kind) {
    switch (kind) {
    case ValueKind::Null:
        return "Null";
    case ValueKind::Boolean:
        return "Boolean";
    case ValueKind::Int32:
        return "Int32";
    case ValueKind::Int64:
        return "Int64";
    case ValueKind::UInt64:
        return "UInt64";
    case ValueKind::Single:
        return "Single";
    case ValueKind::Double:
        return "Double";
    case ValueKind::DateTime:
        return "DateTime";
    case ValueKind::TimeSpan:
        return "TimeSpan";
    case ValueKind::String:
        return "String";
    case ValueKind::Array:
        return "Array";
    case ValueKind::Map:
        return "Map";
    case ValueKind::Record:
        return "Record";
    }
    return "Unknown";
}

bool IsPrimitive(ValueKind kind) {
    // Relies on the order of the enumerators: Null lies below the range, and String and the
    // containers lie above it. A kind inserted between Boolean and TimeSpan would count as
    // primitive.
    return kind >= ValueKind::Boolean && kind <= ValueKind::TimeSpan;
}

bool StoredDateTime::IsValid() const {
    // The kind is tested as a number because a cast can put any byte into the enum, 3 for
    // instance.
    return ticks >= 0 && ticks <= MaxTicks && static_cast<std::uint8_t>(kind) <= 2;
}

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr std::int64_t UnixEpochTicks = StoredDateTime::UnixEpochTicks;

// The binary form's layout: the kind in the top two bits, the ticks below. A local form stores a
// UTC tick count that may fall before 0001-01-01 (a local time early on the first day, east of
// UTC); such counts wrap around the ceiling of the tick field.
constexpr std::uint64_t LocalMask = 0x8000'0000'0000'0000ull;
// The low 62 bits. MaxTicks is below 2^62, so a valid tick count never reaches the kind bits, and
// the top of the field stays free for wrapped negative counts.
constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000ll;
constexpr std::int64_t TicksPerDay = 864'000'000'000ll;
constexpr int KindShift = 62;

} // namespace

StoredDateTime StoredDateTime::FromLocal(std::chrono::local_time<std::chrono::system_clock::duration> time) {
    // Rounds towards the past, also before 1970: 150 ns before the epoch is -1.5 ticks and becomes
    // -2, where a plain cast would give -1.
    const auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    return StoredDateTime{UnixEpochTicks + ticks, StoredDateTimeKind::Local};
}

std::int64_t StoredDateTime::ToBinary(std::chrono::seconds utcOffset) const {
    if (kind != StoredDateTimeKind::Local) {
        // The ticks of a valid value leave the top two bits clear, so the OR cannot disturb them.
        // Unspecified adds nothing; Utc sets bit 62.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) |
                                         (static_cast<std::uint64_t>(kind) << KindShift));
    }
    std::int64_t utcTicks = ticks - std::chrono::duration_cast<Ticks>(utcOffset).count();
    // Local midnight on 0001-01-01 at UTC+1 has ticks 0 and a UTC count of -36'000'000'000; adding
    // 2^62 makes it positive and keeps its low 62 bits.
    if (utcTicks < 0) {
        utcTicks += TicksCeiling;
    }
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(utcTicks) & TicksMask) | LocalMask);
}

std::optional<StoredDateTime>
StoredDateTime::FromBinary(std::int64_t binary, const std::function<std::chrono::seconds(std::int64_t)>& utcOffsetAt) {
    const auto bits = static_cast<std::uint64_t>(binary);
    const auto low = static_cast<std::int64_t>(bits & TicksMask);
    StoredDateTime time;
    if ((bits & LocalMask) == 0) {
        // With the top bit clear the shift yields 0 or 1, so the cast gives Unspecified or Utc.
        // The tick range is left to the IsValid check at the end.
        time = StoredDateTime{low, static_cast<StoredDateTimeKind>(bits >> KindShift)};
    } else {
        // Both local patterns are read as local, as the writers of this form do; only one is
        // written.
        const std::int64_t utcTicks = low > TicksCeiling - TicksPerDay ? low - TicksCeiling : low;
        // Counts in the last day below the ceiling have just been read as negative, undoing the
        // wrap in ToBinary. A day of slack is allowed past MaxTicks, since a local time west of
        // UTC can have a later UTC count.
        if (utcTicks < -TicksPerDay || utcTicks > MaxTicks + TicksPerDay) {
            return std::nullopt;
        }
        // The callback receives the UTC count, which may be negative or up to a day past MaxTicks.
        // Without a callback the offset is 0 and the UTC ticks are kept as local time.
        const std::int64_t offset = utcOffsetAt ? std::chrono::duration_cast<Ticks>(utcOffsetAt(utcTicks)).count() : 0;
        // Offsets beyond a day are no time zone's; they would also overflow the sum.
        if (offset < -TicksPerDay || offset > TicksPerDay) {
            return std::nullopt;
        }
        time = StoredDateTime{utcTicks + offset, StoredDateTimeKind::Local};
    }
    if (!time.IsValid()) {
        return std::nullopt;
    }
    return time;
}

std::optional<std::int64_t> StoredDateTime::ParseBinaryText(std::string_view text) {
    // A sign and 19 digits hold every 64-bit value; longer text is refused before it is read.
    if (text.empty() || text.size() > 20 || text.front() == '+') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so "12a"
    // would pass as 12 without the test on the end. Twenty digits pass the length test but fail
    // here as out of range.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

StoredDateTime StoredDateTime::FromUtc(std::chrono::system_clock::time_point time) {
    const auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    return StoredDateTime{UnixEpochTicks + ticks, StoredDateTimeKind::Utc};
}

std::optional<std::chrono::system_clock::time_point> StoredDateTime::ToSystemTime() const {
    using Clock = std::chrono::system_clock;
    if (!IsValid()) {
        return std::nullopt;
    }
    const std::int64_t sinceEpoch = ticks - UnixEpochTicks;
    constexpr auto limit = std::chrono::duration_cast<Ticks>(Clock::duration::max()).count();
    // Compared in ticks before the conversion: a clock that counts nanoseconds multiplies by 100,
    // which would overflow 64 bits for a date in the year 9999.
    if (sinceEpoch > limit || sinceEpoch < -limit) {
        return std::nullopt;
    }
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(sinceEpoch)));
}

DeclaredType DeclaredType::Primitive(ValueKind kind) {
    return {DeclaredKind::Primitive, kind, nullptr};
}
DeclaredType DeclaredType::String() {
    return {DeclaredKind::String};
}
DeclaredType DeclaredType::Object() {
    return {DeclaredKind::Object};
}
DeclaredType DeclaredType::NullOr(ValueKind kind) {
    return {DeclaredKind::Object, kind, nullptr};
}
DeclaredType DeclaredType::Record(const RecordClass& recordClass) {
    // Keeps the address of the class, which must outlive this type; Admits and equality compare
    // classes by that address.
    return {DeclaredKind::Record, ValueKind::Null, &recordClass};
}
DeclaredType DeclaredType::Map() {
    return {DeclaredKind::Map};
}

// Flattens the element into the array's own fields, since a DeclaredType cannot nest another. An
// array of NullOr(Int32) gets element Object and primitive Int32; an array of arrays gets element
// Object and loses the inner type.
DeclaredType DeclaredType::ArrayOf(const DeclaredType& element) {
    DeclaredType result{DeclaredKind::Array};
    switch (element.kind) {
    case DeclaredKind::Primitive:
    case DeclaredKind::String:
    case DeclaredKind::Object:
    case DeclaredKind::Record:
        result.element = element.kind;
        result.primitive = element.primitive;
        result.record = element.record;
        break;
    case DeclaredKind::Array:
    case DeclaredKind::Map:
        result.element = DeclaredKind::Object;
        break;
    }
    return result;
}

DeclaredType DeclaredType::Element() const {
    if (kind != DeclaredKind::Array) {
        return Object();
    }
    return {element, primitive, record};
}

DeclaredType DeclaredType::Unconstrained() const {
    DeclaredType result = *this;
    // Only here is `primitive` a constraint. For a Primitive, or an array of them, it is the type
    // itself and must stay.
    if (kind == DeclaredKind::Object || (kind == DeclaredKind::Array && element == DeclaredKind::Object)) {
        result.primitive = ValueKind::Null;
    }
    return result;
}

bool DeclaredType::Admits(const StoredValue& value) const {
    const ValueKind valueKind = value.Kind();
    switch (kind) {
    case DeclaredKind::Primitive:
        return valueKind == primitive;
    case DeclaredKind::String:
        return valueKind == ValueKind::Null || valueKind == ValueKind::String;
    case DeclaredKind::Object:
        return primitive == ValueKind::Null || valueKind == ValueKind::Null || valueKind == primitive;
    case DeclaredKind::Record:
        return valueKind == ValueKind::Null ||
               (valueKind == ValueKind::Record && &value.TryGet<StoredRecord>()->Class() == record);
    case DeclaredKind::Array: {
        if (valueKind == ValueKind::Null) {
            return true;
        }
        const StoredArray* array = value.TryGet<StoredArray>();
        // A stored array keeps its element type unconstrained, so the declared one is stripped as
        // well before the comparison.
        if (array == nullptr || array->Element() != Element().Unconstrained()) {
            return false;
        }
        // The constraint dropped above is checked item by item: an array declared with
        // NullOr(Int32) elements admits null and Int32 items, but is refused if one is an Int64.
        if (element == DeclaredKind::Object && primitive != ValueKind::Null) {
            for (const StoredValue& item : array->Items()) {
                if (!item.IsNull() && item.Kind() != primitive) {
                    return false;
                }
            }
        }
        return true;
    }
    case DeclaredKind::Map:
        return valueKind == ValueKind::Null || valueKind == ValueKind::Map;
    }
    return false;
}

StoredValue::StoredValue(StoredArray value) : data_(std::make_shared<const StoredArray>(std::move(value))) {}
StoredValue::StoredValue(StoredMap value) : data_(std::make_shared<const StoredMap>(std::move(value))) {}
StoredValue::StoredValue(StoredRecord value) : data_(std::make_shared<const StoredRecord>(std::move(value))) {}

bool operator==(const StoredValue& left, const StoredValue& right) {
    // Equal indexes guarantee that both TryGet calls below return non-null for the kind chosen.
    if (left.data_.index() != right.data_.index()) {
        return false;
    }
    switch (left.Kind()) {
    case ValueKind::Null:
        return true;
    case ValueKind::Single:
        // By bits, a NaN equals the same NaN, while 0.0 and -0.0 differ.
        return std::bit_cast<std::uint32_t>(*left.TryGet<float>()) ==
               std::bit_cast<std::uint32_t>(*right.TryGet<float>());
    case ValueKind::Double:
        return std::bit_cast<std::uint64_t>(*left.TryGet<double>()) ==
               std::bit_cast<std::uint64_t>(*right.TryGet<double>());
    case ValueKind::Array: {
        const auto* a = left.TryGet<StoredArray>();
        const auto* b = right.TryGet<StoredArray>();
        // Copies share one body, so the pointer test spares them the walk through the items.
        return a == b || *a == *b;
    }
    case ValueKind::Map: {
        const auto* a = left.TryGet<StoredMap>();
        const auto* b = right.TryGet<StoredMap>();
        return a == b || *a == *b;
    }
    case ValueKind::Record: {
        const auto* a = left.TryGet<StoredRecord>();
        const auto* b = right.TryGet<StoredRecord>();
        return a == b || *a == *b;
    }
    default:
        return left.data_ == right.data_;
    }
}

// The trip through ArrayOf and Element turns Array and Map elements into Object. The items are
// taken as given, so they must already match the element type.
StoredArray::StoredArray(const DeclaredType& element, std::vector<StoredValue> items)
    : element_(DeclaredType::ArrayOf(element).Element().Unconstrained()), items_(std::move(items)) {}

StoredRecord::StoredRecord(const RecordClass& recordClass, std::vector<StoredValue> members)
    : class_(&recordClass), members_(std::move(members)) {}

// Pairs names and values by position, so `members` must follow the class's order. Null also comes
// back when the value list is too short to reach the name. The pointer refers into this record's
// own list.
const StoredValue* StoredRecord::Member(std::string_view name) const {
    const auto& layout = class_->Members();
    for (std::size_t i = 0; i < layout.size() && i < members_.size(); ++i) {
        if (layout[i].name == name) {
            return &members_[i];
        }
    }
    return nullptr;
}

} // namespace QuillmereGames
