/*
 * Serializes a stored map breadth first into one byte vector. Null, primitive and string values
 * are written where they stand, while a container gets an id and a reference there and waits in a
 * queue until its own record is written. Class descriptions and library names are written once and
 * afterwards named by id, so the order in which records are appended matters throughout. The first
 * problem throws WriteFailure, which unwinds the whole walk, and BinaryRecordWriter::Write turns
 * it into a failed result.
 */
#include "Foundation/Storage/BinaryRecordWriter.h"

#include "Foundation/Storage/BinaryRecordFormat.h"
#include "Foundation/Storage/RecordClasses.h"

#include <bit>
#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>

namespace QuillmereGames {

namespace {

using namespace BinaryRecordFormat;

/// Stops the walk at the first problem; the writer then hands back nothing.
struct WriteFailure {
    BinaryRecordError error;
};

// Good for one message only: Run moves the output away, and the ids, tables and totals are never
// reset. The queue holds addresses inside the caller's map, so that map must stay alive and
// unchanged until Run returns.
class Writer {
public:
    std::vector<std::uint8_t> Run(const StoredMap& map) {
        Record(RecordType::SerializedStreamHeader);
        Int32(1); // the root map is the first object
        Int32(NoHeaders);
        Int32(MajorVersion);
        Int32(MinorVersion);
        // This must be the first NewId() call. nextId_ starts at 1, which is the root id the
        // header has just announced. Depth is counted from 1 at the root map.
        WriteMap(NewId(), map, 1);
        // Objects are written in the order they were first referred to; every reference above
        // names an object that follows.
        while (!queue_.empty()) {
            // The entry is copied out because pop_front destroys it. Writing it may append further
            // entries, which this same loop picks up later, so deep data lengthens the queue
            // instead of the call stack.
            const Pending next = queue_.front();
            queue_.pop_front();
            switch (next.what) {
            case Pending::Keys:
                WriteKeys(next.id, *next.map);
                break;
            case Pending::Values:
                WriteValues(next.id, *next.map, next.depth);
                break;
            case Pending::Object:
                WriteObject(next.id, *next.value, next.depth);
                break;
            }
        }
        Record(RecordType::MessageEnd);
        // The move is spelled out because out_ is a member; a plain return would copy the whole
        // message.
        return std::move(out_);
    }

private:
    // A piece of output whose id has already been written in a MemberReference but whose own
    // record is still to come.
    struct Pending {
        enum What { Keys, Values, Object } what;
        std::int32_t id;
        // For Object, the depth of that container itself; for Keys and Values, the depth of the
        // map they belong to.
        int depth;
        // Keys and Values use map, Object uses value, and the other pointer is null. Neither is
        // owned.
        const StoredMap* map;
        const StoredValue* value;
    };

    [[noreturn]] static void Fail(BinaryRecordError error) { throw WriteFailure{error}; }

    // Objects, strings and libraries draw from this one sequence, so no two share an id. INT32_MAX
    // itself is never handed out, which keeps the increment from overflowing.
    std::int32_t NewId() {
        if (nextId_ == INT32_MAX) {
            Fail(BinaryRecordError::TooManyValues);
        }
        return nextId_++;
    }

    void CountValues(std::size_t count) {
        // values_ never exceeds MaxValues, so the subtraction cannot wrap, whereas adding count
        // first could. With 3 values left, a count of 3 passes and 4 fails.
        if (count > MaxValues - values_) {
            Fail(BinaryRecordError::TooManyValues);
        }
        values_ += count;
    }

    void Byte(std::uint8_t value) { out_.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Type(BinaryType type) { Byte(static_cast<std::uint8_t>(type)); }

    // Writes the low bytes first: 0x0102 in 4 bytes becomes 02 01 00 00. At most 8 bytes may be
    // asked for, since a shift by 64 bits is undefined.
    void Unsigned(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void Int32(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }

    // Counts are signed 32-bit numbers in the message, so a larger size is refused before the cast
    // could change it.
    void Count(std::size_t count) {
        if (count > static_cast<std::size_t>(INT32_MAX)) {
            Fail(BinaryRecordError::LengthOutOfRange);
        }
        Int32(static_cast<std::int32_t>(count));
    }

    /// A length-prefixed UTF-8 string: the byte length 7 bits at a time, low bits first.
    void String(std::string_view text) {
        if (text.size() > MaxStringBytes) {
            Fail(BinaryRecordError::LengthOutOfRange);
        }
        if (!IsValidUtf8(text)) {
            Fail(BinaryRecordError::InvalidUtf8);
        }
        auto length = static_cast<std::uint32_t>(text.size());
        // The top bit of each byte says that another follows. A length of 300 gives AC 02: the low
        // seven bits are 2C, marked with 80, and the remaining 2 ends it. The body runs at least
        // once, so an empty string still gets its length byte 00. Stopping as soon as no bits are
        // left keeps the prefix minimal.
        do {
            std::uint8_t part = length & 0x7Fu;
            length >>= 7;
            Byte(length != 0 ? static_cast<std::uint8_t>(part | 0x80u) : part);
        } while (length != 0);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    /// A string value: counted against the text limit wherever it stands.
    void ObjectString(const std::string& text) {
        // Only keys and string values pass through here. Class, member and library names go
        // straight to String and do not use up the text limit.
        if (text.size() > MaxTextBytes - textBytes_) {
            Fail(BinaryRecordError::TooManyValues);
        }
        textBytes_ += text.size();
        Record(RecordType::BinaryObjectString);
        // Each string takes a new id, even when the same text was written before; equal strings
        // are not shared.
        Int32(NewId());
        String(text);
    }

    // Writes the bare value with no type marker. The reader has to know the type from what came
    // earlier: the array header, the class description or the type byte that Slot puts in front.
    void Raw(const StoredValue& value) {
        switch (value.Kind()) {
        case ValueKind::Boolean:
            Byte(*value.TryGet<bool>() ? 1 : 0);
            break;
        case ValueKind::Int32:
            Int32(*value.TryGet<std::int32_t>());
            break;
        case ValueKind::Int64:
            Unsigned(static_cast<std::uint64_t>(*value.TryGet<std::int64_t>()), 8);
            break;
        case ValueKind::UInt64:
            Unsigned(*value.TryGet<std::uint64_t>(), 8);
            break;
        case ValueKind::Single:
            // The bit pattern is copied rather than converted, so negative zero, for example,
            // keeps its sign.
            Unsigned(std::bit_cast<std::uint32_t>(*value.TryGet<float>()), 4);
            break;
        case ValueKind::Double:
            Unsigned(std::bit_cast<std::uint64_t>(*value.TryGet<double>()), 8);
            break;
        case ValueKind::TimeSpan:
            Unsigned(static_cast<std::uint64_t>(value.TryGet<StoredTimeSpan>()->ticks), 8);
            break;
        case ValueKind::DateTime: {
            // 62 bits of ticks, the kind in the top two bits.
            const StoredDateTime& time = *value.TryGet<StoredDateTime>();
            // Must come before the packing below: ticks that reach into the top two bits would mix
            // with the kind.
            if (!time.IsValid()) {
                Fail(BinaryRecordError::InvalidValue);
            }
            // Ticks of 5 with a kind of 1 give 0x4000000000000005.
            Unsigned(static_cast<std::uint64_t>(time.ticks) |
                         (std::uint64_t{static_cast<std::uint8_t>(time.kind)} << 62),
                     8);
            break;
        }
        // Null, strings and containers have no bare form.
        default:
            Fail(BinaryRecordError::TypeMismatch);
        }
    }

    // The lookup result is dereferenced unchecked, so kind must be a primitive one.
    void Primitive(ValueKind kind) { Byte(static_cast<std::uint8_t>(*PrimitiveTypeOf(kind))); }

    // Picks the shortest record for the run: 1 null takes one byte, 200 take two (type and a
    // one-byte count), 300 take five (type and a four-byte count). Callers pass at least 1.
    void NullRun(std::size_t count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            Count(count);
        }
    }

    /// A value where a record record (not raw bytes) stands: inline for null, primitives and
    /// strings, by reference for containers, which are queued at `depth`.
    void Slot(const StoredValue& value, const DeclaredType& declared, int depth) {
        if (!declared.Admits(value)) {
            Fail(BinaryRecordError::TypeMismatch);
        }
        const ValueKind kind = value.Kind();
        // Elements filters nulls out before calling Slot, so this branch serves record members,
        // whose nulls are written one by one.
        if (kind == ValueKind::Null) {
            Record(RecordType::ObjectNull);
        } else if (IsPrimitive(kind)) {
            Record(RecordType::MemberPrimitiveTyped);
            Primitive(kind);
            Raw(value);
        } else if (kind == ValueKind::String) {
            ObjectString(*value.TryGet<std::string>());
        } else {
            // Checked when the container is queued, so nothing beyond the limit enters the queue.
            // A container exactly at MaxDepth is still accepted.
            if (depth > MaxDepth) {
                Fail(BinaryRecordError::NestingTooDeep);
            }
            // The id is fixed now so that the reference can go out before the object. WriteObject
            // later writes the record under this same id.
            const std::int32_t id = NewId();
            Record(RecordType::MemberReference);
            Int32(id);
            queue_.push_back({Pending::Object, id, depth, nullptr, &value});
        }
    }

    /// Array items after the array's header; runs of nulls are written as one record. The
    /// items must outlive the writer: queued containers are kept by address.
    template <typename Iterator, typename Item>
    void Elements(Iterator begin, Iterator end, Item item, const DeclaredType& element, int depth) {
        // Nulls are only counted until another item or the end is met. The items null, null, "a"
        // become one run of 2 followed by the string.
        std::size_t nulls = 0;
        for (Iterator at = begin; at != end; ++at) {
            const StoredValue& value = item(at);
            if (value.IsNull()) {
                // Nulls never reach Slot from here, so its type check has to be made at this
                // point.
                if (!element.Admits(value)) {
                    Fail(BinaryRecordError::TypeMismatch);
                }
                ++nulls;
                continue;
            }
            if (nulls != 0) {
                NullRun(nulls);
                nulls = 0;
            }
            Slot(value, element, depth);
        }
        // A run at the end of the array has no later item to trigger it. Without this the array
        // would hold fewer items than its header counts.
        if (nulls != 0) {
            NullRun(nulls);
        }
    }

    void Elements(const std::vector<StoredValue>& items, const DeclaredType& element, int depth) {
        Elements(
            items.begin(), items.end(), [](auto at) -> const StoredValue& { return *at; }, element, depth);
    }

    // May append a BinaryLibrary record of its own, so callers must ask for the id before they
    // start the record that uses it. Later calls with the same name append nothing and return the
    // stored id.
    std::int32_t Library(const std::string& name) {
        if (auto found = libraries_.find(name); found != libraries_.end()) {
            return found->second;
        }
        const std::int32_t id = NewId();
        Record(RecordType::BinaryLibrary);
        Int32(id);
        String(name);
        libraries_.emplace(name, id);
        return id;
    }

    static void RequireRegistered(const RecordClass* recordClass) {
        if (recordClass == nullptr || !recordClass->IsRegistered()) {
            Fail(BinaryRecordError::UnregisteredClass);
        }
    }

    void WriteMap(std::int32_t id, const StoredMap& map, int depth) {
        // Stands for the two members, keys and values. WriteKeys and WriteValues add the entries,
        // so a map with 3 entries counts as 2 + 3 + 3 = 8 values.
        CountValues(2);
        // Only the first map spells out the class and its members; later ones point to that map's
        // id. Since 0 is never handed out as an id, it can mean that no map has been described
        // yet.
        if (mapMetadataId_ == 0) {
            Record(RecordType::SystemClassWithMembersAndTypes);
            Int32(id);
            String(MapClassName);
            Int32(2);
            String(MapKeysMember);
            String(MapValuesMember);
            Type(BinaryType::StringArray);
            Type(BinaryType::ObjectArray);
            mapMetadataId_ = id;
        } else {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(mapMetadataId_);
        }
        // Both ids are drawn before either array is written. For the root map they are 2 and 3,
        // and queueing the keys first keeps that order in the message.
        const std::int32_t keysId = NewId();
        const std::int32_t valuesId = NewId();
        Record(RecordType::MemberReference);
        Int32(keysId);
        Record(RecordType::MemberReference);
        Int32(valuesId);
        queue_.push_back({Pending::Keys, keysId, depth, &map, nullptr});
        queue_.push_back({Pending::Values, valuesId, depth, &map, nullptr});
    }

    void WriteKeys(std::int32_t id, const StoredMap& map) {
        CountValues(map.size());
        Record(RecordType::ArraySingleString);
        Int32(id);
        Count(map.size());
        // WriteValues walks the same unchanged map in the same order, which is what pairs the key
        // at each position with its value.
        for (const auto& entry : map) {
            ObjectString(entry.first);
        }
    }

    void WriteValues(std::int32_t id, const StoredMap& map, int depth) {
        CountValues(map.size());
        Record(RecordType::ArraySingleObject);
        Int32(id);
        Count(map.size());
        // Containers among the values lie one level below the map, hence depth + 1.
        Elements(
            map.begin(), map.end(), [](auto at) -> const StoredValue& { return at->second; }, DeclaredType::Object(),
            depth + 1);
    }

    // Slot queues only values that are neither null, primitive nor string, so one of the three
    // container types is expected here.
    void WriteObject(std::int32_t id, const StoredValue& value, int depth) {
        if (const StoredMap* map = value.TryGet<StoredMap>()) {
            WriteMap(id, *map, depth);
        } else if (const StoredArray* array = value.TryGet<StoredArray>()) {
            WriteArray(id, *array, depth);
        } else if (const StoredRecord* record = value.TryGet<StoredRecord>()) {
            WriteRecord(id, *record, depth);
        } else {
            Fail(BinaryRecordError::TypeMismatch);
        }
    }

    void WriteArray(std::int32_t id, const StoredArray& array, int depth) {
        const DeclaredType& element = array.Element();
        const auto& items = array.Items();
        CountValues(items.size());
        // The declared element type chooses the record, not the items, so an empty array keeps its
        // type as well.
        switch (element.kind) {
        case DeclaredKind::Primitive:
            Record(RecordType::ArraySinglePrimitive);
            Int32(id);
            Count(items.size());
            Primitive(element.primitive);
            // Items stand side by side without markers, so every one must have exactly the
            // declared kind, and null cannot occur.
            for (const StoredValue& item : items) {
                if (item.Kind() != element.primitive) {
                    Fail(BinaryRecordError::TypeMismatch);
                }
                Raw(item);
            }
            break;
        case DeclaredKind::String:
            Record(RecordType::ArraySingleString);
            Int32(id);
            Count(items.size());
            Elements(items, element, depth + 1);
            break;
        case DeclaredKind::Record: {
            RequireRegistered(element.record);
            // Fetched before the array record begins, because a new library writes a record that
            // would otherwise land inside this one.
            const std::int32_t libraryId = Library(element.record->Library());
            Record(RecordType::BinaryArray);
            Int32(id);
            Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
            Int32(1); // rank
            Count(items.size());
            Type(BinaryType::Class);
            String(element.record->Name());
            Int32(libraryId);
            Elements(items, element, depth + 1);
            break;
        }
        default:
            Record(RecordType::ArraySingleObject);
            Int32(id);
            Count(items.size());
            Elements(items, DeclaredType::Object(), depth + 1);
            break;
        }
    }

    void WriteRecord(std::int32_t id, const StoredRecord& record, int depth) {
        const RecordClass& recordClass = record.Class();
        RequireRegistered(&recordClass);
        const auto& layout = recordClass.Members();
        const auto& members = record.Members();
        // Values and layout are matched by position alone, so the loop below depends on equal
        // lengths.
        if (members.size() != layout.size()) {
            Fail(BinaryRecordError::InvalidRecord);
        }
        CountValues(members.size());
        // The first record of a class carries the full description, and later ones name that
        // record's id. Classes are told apart by address, not by name.
        if (auto known = metadataIds_.find(&recordClass); known != metadataIds_.end()) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(known->second);
        } else {
            WriteClassDescription(id, recordClass);
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            const DeclaredType& declared = layout[i].type;
            // The class description already states the type of a primitive member, so its value
            // follows without a marker. Other members need a record of their own.
            if (declared.kind == DeclaredKind::Primitive) {
                if (members[i].Kind() != declared.primitive) {
                    Fail(BinaryRecordError::InvalidRecord);
                }
                Raw(members[i]);
            } else {
                // Slot makes the same check but would report TypeMismatch; testing here makes a
                // member that does not fit its class an InvalidRecord.
                if (!declared.Admits(members[i])) {
                    Fail(BinaryRecordError::InvalidRecord);
                }
                Slot(members[i], declared, depth + 1);
            }
        }
    }

    void WriteClassDescription(std::int32_t id, const RecordClass& recordClass) {
        const auto& layout = recordClass.Members();
        std::vector<MemberTypeInfo> types;
        types.reserve(layout.size());
        // Runs before anything is appended for this class. A member type that names a record class
        // needs that class registered too.
        for (const RecordMember& member : layout) {
            types.push_back(MemberTypeInfoOf(member.type));
            if (member.type.record != nullptr) {
                RequireRegistered(member.type.record);
            }
        }
        // Every library the description names must come before it.
        const std::int32_t libraryId = Library(recordClass.Library());
        // Looked up in advance because Library may append a record. Members that are not of a
        // Class type keep 0, which is never written.
        std::vector<std::int32_t> memberLibraries(layout.size(), 0);
        for (std::size_t i = 0; i < types.size(); ++i) {
            if (types[i].type == BinaryType::Class) {
                memberLibraries[i] = Library(types[i].library);
            }
        }
        Record(RecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(recordClass.Name());
        Count(layout.size());
        // Three separate passes give the order of the description: all names, then all type bytes,
        // then extra details for just the types that need them. Merging the loops would change the
        // format.
        for (const RecordMember& member : layout) {
            String(member.name);
        }
        for (const MemberTypeInfo& type : types) {
            Type(type.type);
        }
        for (std::size_t i = 0; i < types.size(); ++i) {
            switch (types[i].type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(types[i].primitive);
                break;
            case BinaryType::SystemClass:
                String(types[i].className);
                break;
            case BinaryType::Class:
                String(types[i].className);
                Int32(memberLibraries[i]);
                break;
            default:
                break;
            }
        }
        Int32(libraryId);
        // The id of this record doubles as the id of the description. The caller writes the member
        // values straight after it.
        metadataIds_.emplace(&recordClass, id);
    }

    std::vector<std::uint8_t> out_;
    std::deque<Pending> queue_;
    std::int32_t nextId_ = 1;
    std::int32_t mapMetadataId_ = 0;
    std::unordered_map<const RecordClass*, std::int32_t> metadataIds_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::size_t values_ = 0;
    std::size_t textBytes_ = 0;
};

} // namespace

// WriteFailure does not derive from std::exception, so the two handlers stay apart: the first
// keeps the precise reason, the second reports any standard exception, such as a failed
// allocation, as ResourceExhausted. Neither gives an offset, and the partial output is dropped
// with the writer.
BinaryRecordResult<std::vector<std::uint8_t>> BinaryRecordWriter::Write(const StoredMap& map) {
    using Result = BinaryRecordResult<std::vector<std::uint8_t>>;
    try {
        Writer writer;
        return Result::Success(writer.Run(map));
    } catch (const WriteFailure& failure) {
        return Result::Failure(failure.error);
    } catch (const std::exception&) {
        return Result::Failure(BinaryRecordError::ResourceExhausted);
    }
}

} // namespace QuillmereGames
