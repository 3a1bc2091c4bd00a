/*
 * Turns a byte sequence in the binary record format into a StoredMap, or into an error with the
 * offset where reading stopped. The work runs in three passes: the records are parsed into a flat
 * list of nodes, the references between nodes are resolved and type-checked, and the root map is
 * then expanded into values. The order matters, because a reference may name an object that
 * appears later in the stream, and because expansion relies on the reference counts made while
 * resolving. Failures at any depth are thrown as ReadFailure and become a failed result in
 * BinaryRecordReader::Read.
 */
#include "Foundation/Storage/BinaryRecordReader.h"

#include "Foundation/Storage/BinaryRecordFormat.h"
#include "Foundation/Storage/RecordClasses.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace QuillmereGames {

namespace {

using namespace BinaryRecordFormat;

// Thrown to leave nested parsing at once. It does not derive from std::exception, so Read can tell
// a refused input from an exhausted resource.
struct ReadFailure {
    BinaryRecordError error;
    std::size_t offset;
};

// Holds the state of one read. Expansion moves strings and values out of the nodes, so an instance
// serves for a single Run.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
        // A guess from the writer's output, an object every 16 bytes or so, kept small so that
        // a large damaged input costs nothing before it is refused.
        const std::size_t guess = std::min<std::size_t>(bytes.size() / 16, 4096);
        // The cap of 4096 is reached at 65,536 bytes of input; beyond that the containers grow as
        // objects are found.
        objects_.reserve(guess);
        nodes_.reserve(guess);
    }

    StoredMap Run() {
        // The root is known only by its id at this point. Its object may stand anywhere among the
        // records, so it is looked up after the message end.
        const std::int32_t rootId = Header();
        for (;;) {
            // Peek fails with Truncated at the end of the input, so a message without its end
            // record is refused rather than accepted as far as it goes.
            const std::uint8_t type = Peek();
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
                ++pos_; // whatever follows is padding
                break;
            }
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                Library();
            } else if (IsObjectRecord(type)) {
                // Each top-level object starts again at depth 1, however deep the place that
                // refers to it. This limits only the recursion of the parser; Take checks the
                // depth of the finished value.
                ParseObject(1);
            } else if (IsKnownRecord(type)) {
                Fail(BinaryRecordError::UnexpectedRecord);
            } else {
                Fail(BinaryRecordError::UnknownRecordType);
            }
        }
        // Has to wait until all records are parsed, since forward references are normal in this
        // format, and has to precede Expand, which uses the targets and counts set here.
        ResolveReferences();
        return Expand(rootId);
    }

private:
    // One place in a container: either an inline value or a reference. A default slot is an inline
    // null, which the null records rely on.
    struct Slot {
        StoredValue value;    // when not a reference
        std::int32_t ref = 0; // the object id referred to
        bool isRef = false;
        std::size_t target = 0; // the node of `ref`, once references are resolved
    };

    enum class NodeKind : std::uint8_t { String, Array, Map, Record };
    // Progress of expansion. Meeting a Visiting node again means that it contains itself; a node
    // still Unvisited at the end was not reachable from the root.
    enum class State : std::uint8_t { Unvisited, Visiting, Done };

    // One object of the stream. Which fields are meaningful depends on `kind`; containers start
    // with slots only and get `value` and `height` during expansion.
    struct Node {
        NodeKind kind = NodeKind::String;
        // Where the object's record begins, kept so that errors found after parsing can still
        // point into the input.
        std::size_t offset = 0;
        std::string text;                         // String
        DeclaredType element;                     // Array
        const RecordClass* recordClass = nullptr; // Record
        std::vector<Slot> slots;                  // Array items, Record members, Map: keys and values
        // The number of slots that refer to this node, counted by ResolveReferences. It decides
        // whether text may be moved out and whether a map owns its key and value arrays.
        std::size_t references = 0;
        State state = State::Unvisited;
        int height = 0;    // containers on the longest path down, itself included
        StoredValue value; // once Done (containers)
    };

    // What a class description resolved to, stored under the id of the object that carried it, so
    // that a later ClassWithId can name that id. `recordClass` is null for the map class.
    struct Description {
        bool isMap = false;
        const RecordClass* recordClass = nullptr;
    };

    // Reports the current position. Use FailAt where bytes of the faulty item have already been
    // consumed and the error should point to its start.
    [[noreturn]] void Fail(BinaryRecordError error) const { throw ReadFailure{error, pos_}; }
    [[noreturn]] static void FailAt(BinaryRecordError error, std::size_t offset) { throw ReadFailure{error, offset}; }

    // Records that define an object with an id of its own. They may stand at the top level or
    // inline where a slot is expected.
    static bool IsObjectRecord(std::uint8_t type) {
        switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
        }
    }

    /// Record types this reader knows, in places other than where they stand.
    static bool IsKnownRecord(std::uint8_t type) {
        switch (static_cast<RecordType>(type)) {
        case RecordType::SerializedStreamHeader:
        case RecordType::MemberPrimitiveTyped:
        case RecordType::MemberReference:
        case RecordType::ObjectNull:
        case RecordType::MessageEnd:
        case RecordType::BinaryLibrary:
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            return true;
        // ClassWithMembers and SystemClassWithMembers end up here and give false, so they are
        // reported as unknown record types.
        default:
            return IsObjectRecord(type);
        }
    }

    // --- bytes -----------------------------------------------------------------------------

    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // `pos_` never passes the end of the input, so the subtraction in Remaining cannot wrap. Every
    // read that advances `pos_` has to check the length first to keep this true.
    void Need(std::size_t count) const {
        if (Remaining() < count) {
            Fail(BinaryRecordError::Truncated);
        }
    }

    std::uint8_t Peek() const {
        Need(1);
        return bytes_[pos_];
    }

    std::uint8_t Byte() {
        Need(1);
        return bytes_[pos_++];
    }

    // Reads `count` bytes, at most 8, as a little-endian number whatever the byte order of the
    // machine: 2C 01 00 00 gives 0x2C + (1 << 8) = 300. The whole width is checked first, so a
    // short input leaves the position unchanged.
    std::uint64_t Unsigned(int count) {
        Need(static_cast<std::size_t>(count));
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value |= std::uint64_t{bytes_[pos_ + static_cast<std::size_t>(i)]} << (8 * i);
        }
        pos_ += static_cast<std::size_t>(count);
        return value;
    }

    // Goes through the unsigned 32-bit type to keep the bit pattern: FF FF FF FF becomes -1.
    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }

    /// A count of following items: never negative.
    std::size_t Length() {
        const std::size_t at = pos_;
        const std::int32_t length = Int32();
        if (length < 0) {
            FailAt(BinaryRecordError::LengthOutOfRange, at);
        }
        return static_cast<std::size_t>(length);
    }

    /// A length-prefixed UTF-8 string. The prefix holds 7 bits per byte, low bits first, in at
    /// most 5 bytes, the fifth carrying at most 3 bits; a prefix with needless bytes is refused.
    std::string String() {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t part = Byte();
            // Four bytes hold 28 bits, so the fifth may add only bits 28 to 30 and the length
            // stays within 0x7FFFFFFF. The test also refuses a continuation bit here, which ends
            // the loop after five bytes at the latest.
            if (i == 4 && part > 0x07) {
                FailAt(BinaryRecordError::MalformedLength, at);
            }
            // For AC 02 the first byte gives 0x2C = 44 and the second 2 << 7 = 256, together a
            // length of 300.
            length |= std::uint32_t{part & 0x7Fu} << (7 * i);
            if ((part & 0x80u) == 0) {
                // A last byte of zero adds nothing, as in 80 00 for length 0. Refusing it leaves
                // exactly one prefix for each length.
                if (i > 0 && part == 0) {
                    FailAt(BinaryRecordError::MalformedLength, at);
                }
                break;
            }
        }
        // Checked before the string is built, so a damaged prefix cannot cause an allocation
        // larger than the input that is left.
        if (length > Remaining()) {
            FailAt(BinaryRecordError::LengthOutOfRange, at);
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        if (!IsValidUtf8(text)) {
            FailAt(BinaryRecordError::InvalidUtf8, at);
        }
        return text;
    }

    // Reads a value in its raw form, without a type byte; the kind comes from the class layout,
    // the array header or a preceding type byte.
    StoredValue Primitive(ValueKind kind) {
        const std::size_t at = pos_;
        switch (kind) {
        case ValueKind::Boolean: {
            const std::uint8_t value = Byte();
            // Only 0 and 1 are accepted, so a boolean has a single stored form for each value.
            if (value > 1) {
                FailAt(BinaryRecordError::InvalidValue, at);
            }
            return StoredValue(value == 1);
        }
        case ValueKind::Int32:
            return StoredValue(Int32());
        case ValueKind::Int64:
            return StoredValue(static_cast<std::int64_t>(Unsigned(8)));
        case ValueKind::UInt64:
            return StoredValue(Unsigned(8));
        case ValueKind::Single:
            return StoredValue(std::bit_cast<float>(static_cast<std::uint32_t>(Unsigned(4))));
        case ValueKind::Double:
            return StoredValue(std::bit_cast<double>(Unsigned(8)));
        case ValueKind::TimeSpan:
            return StoredValue(StoredTimeSpan{static_cast<std::int64_t>(Unsigned(8))});
        case ValueKind::DateTime: {
            const std::uint64_t raw = Unsigned(8);
            StoredDateTime time;
            // The low 62 bits are the ticks and the top two the kind. A raw value of (1 << 62) + 5
            // gives 5 ticks and kind 1. The mask also keeps the ticks from becoming negative.
            time.ticks = static_cast<std::int64_t>(raw & ((std::uint64_t{1} << 62) - 1));
            time.kind = static_cast<StoredDateTimeKind>(raw >> 62);
            if (!time.IsValid()) {
                FailAt(BinaryRecordError::InvalidValue, at);
            }
            return StoredValue(time);
        }
        default:
            FailAt(BinaryRecordError::UnsupportedType, at);
        }
    }

    // Returns only kinds that ValueKindOf knows, and each of those has a nonzero PrimitiveSize.
    ValueKind PrimitiveKind() {
        const std::size_t at = pos_;
        const auto kind = ValueKindOf(Byte());
        if (!kind.has_value()) {
            FailAt(BinaryRecordError::UnsupportedType, at);
        }
        return *kind;
    }

    // Call it before allocating for the values, so that the limit bounds memory too. `values_`
    // never exceeds MaxValues, and comparing with what is left avoids an overflow in the sum.
    void CountValues(std::size_t count) {
        if (count > MaxValues - values_) {
            Fail(BinaryRecordError::TooManyValues);
        }
        values_ += count;
    }

    // Counts text as it is taken during expansion, not while parsing. Exceeding the limit is
    // reported with the same error as too many values.
    void CountText(std::size_t bytes, std::size_t offset) {
        if (bytes > MaxTextBytes - textBytes_) {
            FailAt(BinaryRecordError::TooManyValues, offset);
        }
        textBytes_ += bytes;
    }

    // --- records -----------------------------------------------------------------------------

    std::int32_t Header() {
        if (bytes_.empty()) {
            Fail(BinaryRecordError::Truncated);
        }
        if (Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            FailAt(BinaryRecordError::InvalidHeader, 0);
        }
        // The fields are read in their stored order before any is judged, so a short header is
        // reported as truncated and a complete but wrong one as invalid, at offset 0.
        const std::int32_t rootId = Int32();
        (void)Int32(); // header id: this format carries no headers
        const std::int32_t major = Int32();
        const std::int32_t minor = Int32();
        if (rootId <= 0 || major != MajorVersion || minor != MinorVersion) {
            FailAt(BinaryRecordError::InvalidHeader, 0);
        }
        return rootId;
    }

    void Library() {
        const std::size_t at = pos_;
        // Skips the record type, which both callers have already seen through Peek.
        ++pos_;
        const std::int32_t id = Int32();
        std::string name = String();
        if (id <= 0) {
            FailAt(BinaryRecordError::InvalidValue, at);
        }
        // Library ids have a table of their own, so a library and an object may carry the same
        // number.
        if (!libraries_.emplace(id, std::move(name)).second) {
            FailAt(BinaryRecordError::DuplicateLibraryId, at);
        }
    }

    // The library record must come before its first use; unlike object references, library ids are
    // not resolved later. The returned reference stays valid when more libraries are added, as an
    // unordered_map does not move its elements.
    const std::string& LibraryName(std::int32_t id, std::size_t at) const {
        auto found = libraries_.find(id);
        if (found == libraries_.end()) {
            FailAt(BinaryRecordError::DanglingReference, at);
        }
        return found->second;
    }

    // Checks a new id but does not register it; AddNode does that. No nested object may be parsed
    // between the two calls, or it could claim the same id.
    std::int32_t ObjectId() {
        const std::size_t at = pos_;
        const std::int32_t id = Int32();
        if (id <= 0) {
            FailAt(BinaryRecordError::InvalidValue, at);
        }
        if (objects_.contains(id)) {
            FailAt(BinaryRecordError::DuplicateObjectId, at);
        }
        return id;
    }

    /// A new node; its index stays valid while later nodes are added, references do not.
    std::size_t AddNode(std::int32_t id, NodeKind kind, std::size_t offset) {
        const std::size_t index = nodes_.size();
        objects_.emplace(id, index);
        Node& node = nodes_.emplace_back();
        node.kind = kind;
        node.offset = offset;
        return index;
    }

    // A class description as the stream states it, before it is compared with a known layout.
    // Names and types correspond by index.
    struct ClassInfo {
        std::int32_t id = 0;
        std::string name;
        std::vector<std::string> memberNames;
        std::vector<MemberTypeInfo> memberTypes;
    };

    ClassInfo ReadClassInfo() {
        ClassInfo info;
        info.id = ObjectId();
        info.name = String();
        const std::size_t at = pos_;
        const std::size_t count = Length();
        // Each name takes at least its one-byte length prefix, so a count above the remaining
        // bytes cannot be true and is refused before memory is reserved for it.
        if (count > Remaining()) {
            FailAt(BinaryRecordError::LengthOutOfRange, at);
        }
        info.memberNames.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            info.memberNames.push_back(String());
        }
        Need(count);
        info.memberTypes.resize(count);
        // The type bytes of all members come first and their additional information follows in a
        // second run, so two loops over the same list are needed.
        for (MemberTypeInfo& type : info.memberTypes) {
            const std::uint8_t binaryType = Byte();
            if (binaryType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                FailAt(BinaryRecordError::InvalidValue, pos_ - 1);
            }
            type.type = static_cast<BinaryType>(binaryType);
        }
        for (MemberTypeInfo& type : info.memberTypes) {
            switch (type.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = Byte();
                break;
            case BinaryType::SystemClass:
                type.className = String();
                break;
            case BinaryType::Class: {
                type.className = String();
                const std::size_t libraryAt = pos_;
                type.library = LibraryName(Int32(), libraryAt);
                break;
            }
            // String, Object, ObjectArray and StringArray have no additional information, so no
            // byte may be consumed for them.
            default:
                break;
            }
        }
        return info;
    }

    // Members must agree in number, order, name and type. ParseMembers reads by the known layout
    // rather than by the stream's description, so any difference let through here would shift
    // every byte after it.
    static bool MatchesLayout(const ClassInfo& info, const std::vector<RecordMember>& layout) {
        if (info.memberNames.size() != layout.size()) {
            return false;
        }
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (info.memberNames[i] != layout[i].name || info.memberTypes[i] != MemberTypeInfoOf(layout[i].type)) {
                return false;
            }
        }
        return true;
    }

    // Built once, on first use. BuildMap addresses the slots by position, so the keys must stay at
    // index 0 and the values at index 1.
    static const std::vector<RecordMember>& MapLayout() {
        static const std::vector<RecordMember> layout{
            {std::string(MapKeysMember), DeclaredType::ArrayOf(DeclaredType::String())},
            {std::string(MapValuesMember), DeclaredType::ArrayOf(DeclaredType::Object())},
        };
        return layout;
    }

    /// An object record (a string, class or array); returns its id.
    std::int32_t ParseObject(int depth) {
        const std::size_t at = pos_;
        // Depth 32 is still parsed and 33 is refused. The check stands before anything is read, so
        // recursion through inline objects stays bounded whatever the input holds.
        if (depth > MaxDepth) {
            Fail(BinaryRecordError::NestingTooDeep);
        }
        const auto type = static_cast<RecordType>(Byte());
        switch (type) {
        case RecordType::BinaryObjectString: {
            const std::int32_t id = ObjectId();
            std::string text = String();
            nodes_[AddNode(id, NodeKind::String, at)].text = std::move(text);
            return id;
        }
        case RecordType::SystemClassWithMembersAndTypes: {
            ClassInfo info = ReadClassInfo();
            if (info.name != MapClassName) {
                FailAt(BinaryRecordError::UnknownClass, at);
            }
            if (!MatchesLayout(info, MapLayout())) {
                FailAt(BinaryRecordError::ClassLayoutMismatch, at);
            }
            // Stored before the members are parsed, because an object nested in them may already
            // refer to this description with ClassWithId.
            descriptions_.emplace(info.id, Description{true, nullptr});
            ParseMembers(AddNode(info.id, NodeKind::Map, at), MapLayout(), depth);
            return info.id;
        }
        case RecordType::ClassWithMembersAndTypes: {
            ClassInfo info = ReadClassInfo();
            const std::size_t libraryAt = pos_;
            const std::string& library = LibraryName(Int32(), libraryAt);
            const RecordClass* recordClass = RecordClasses::Find(library, info.name);
            if (recordClass == nullptr) {
                FailAt(BinaryRecordError::UnknownClass, at);
            }
            if (!MatchesLayout(info, recordClass->Members())) {
                FailAt(BinaryRecordError::ClassLayoutMismatch, at);
            }
            descriptions_.emplace(info.id, Description{false, recordClass});
            // The node is added before its members, so its id is already taken when nested objects
            // are checked for duplicates.
            const std::size_t index = AddNode(info.id, NodeKind::Record, at);
            nodes_[index].recordClass = recordClass;
            ParseMembers(index, recordClass->Members(), depth);
            return info.id;
        }
        case RecordType::ClassWithId: {
            const std::int32_t id = ObjectId();
            const std::size_t metadataAt = pos_;
            // A description has to precede its use. The id named here is that of the earlier
            // object that carried the full description, not a class number.
            auto description = descriptions_.find(Int32());
            if (description == descriptions_.end()) {
                FailAt(BinaryRecordError::DanglingReference, metadataAt);
            }
            // Copied because parsing the members may add descriptions, and a rehash would
            // invalidate the iterator.
            const Description described = description->second;
            if (described.isMap) {
                ParseMembers(AddNode(id, NodeKind::Map, at), MapLayout(), depth);
            } else {
                const std::size_t index = AddNode(id, NodeKind::Record, at);
                nodes_[index].recordClass = described.recordClass;
                ParseMembers(index, described.recordClass->Members(), depth);
            }
            return id;
        }
        case RecordType::BinaryArray: {
            const std::int32_t id = ObjectId();
            const std::uint8_t shape = Byte();
            const std::int32_t rank = Int32();
            if (shape != static_cast<std::uint8_t>(BinaryArrayType::Single) || rank != 1) {
                FailAt(BinaryRecordError::UnsupportedType, at);
            }
            const std::size_t length = Length();
            const std::uint8_t elementType = Byte();
            // A byte beyond the known types is an invalid value, while a known type other than
            // Class is unsupported: strings, objects and primitives have array records of their
            // own.
            if (elementType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                FailAt(BinaryRecordError::InvalidValue, pos_ - 1);
            }
            if (elementType != static_cast<std::uint8_t>(BinaryType::Class)) {
                FailAt(BinaryRecordError::UnsupportedType, at);
            }
            const std::string className = String();
            const std::size_t libraryAt = pos_;
            const std::string& library = LibraryName(Int32(), libraryAt);
            const RecordClass* recordClass = RecordClasses::Find(library, className);
            if (recordClass == nullptr) {
                FailAt(BinaryRecordError::UnknownClass, at);
            }
            const std::size_t index = AddNode(id, NodeKind::Array, at);
            // Keeps the element class itself rather than its name, so that Accepts can compare it
            // with the declared type.
            nodes_[index].element = DeclaredType::Record(*recordClass);
            ParseElements(index, length, depth);
            return id;
        }
        case RecordType::ArraySinglePrimitive: {
            const std::int32_t id = ObjectId();
            const std::size_t lengthAt = pos_;
            const std::size_t length = Length();
            const ValueKind kind = PrimitiveKind();
            // Dividing the remaining bytes avoids an overflow in length times size. With 20 bytes
            // left and 8-byte elements, a length of 2 passes and 3 is refused.
            if (length > Remaining() / PrimitiveSize(kind)) {
                FailAt(BinaryRecordError::LengthOutOfRange, lengthAt);
            }
            CountValues(length);
            // The reference may be held through the loop because primitives add no nodes.
            Node& node = nodes_[AddNode(id, NodeKind::Array, at)];
            node.element = DeclaredType::Primitive(kind);
            node.slots.resize(length);
            for (Slot& slot : node.slots) {
                slot.value = Primitive(kind);
            }
            return id;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const std::int32_t id = ObjectId();
            const std::size_t length = Length();
            const std::size_t index = AddNode(id, NodeKind::Array, at);
            nodes_[index].element =
                type == RecordType::ArraySingleString ? DeclaredType::String() : DeclaredType::Object();
            ParseElements(index, length, depth);
            return id;
        }
        default:
            FailAt(BinaryRecordError::UnexpectedRecord, at);
        }
    }

    // Reads one slot per member in layout order. Members declared as primitives are raw bytes
    // without a record type; all others start with a record.
    void ParseMembers(std::size_t index, const std::vector<RecordMember>& layout, int depth) {
        CountValues(layout.size());
        nodes_[index].slots.reserve(layout.size());
        for (const RecordMember& member : layout) {
            Slot slot = member.type.kind == DeclaredKind::Primitive ? Slot{Primitive(member.type.primitive)}
                                                                    : ParseSlot(member.type, depth);
            // The node is looked up by index each time, since ParseSlot may have added nodes and
            // moved the list.
            nodes_[index].slots.push_back(std::move(slot));
        }
    }

    void ParseElements(std::size_t index, std::size_t length, int depth) {
        if (length > MaxValues) {
            Fail(BinaryRecordError::TooManyValues);
        }
        // A copy, as a reference into the node would dangle once a nested object makes the list
        // grow.
        const DeclaredType element = nodes_[index].element;
        // Each item other than a run of nulls takes at least one byte, so the remaining input
        // bounds the reservation. Runs of nulls may need more, and the list then grows below.
        nodes_[index].slots.reserve(std::min(length, Remaining()));
        std::size_t filled = 0;
        while (filled < length) {
            const std::size_t at = pos_;
            const auto type = static_cast<RecordType>(Peek());
            // One record can stand for many nulls, so an array of 300 items may take far fewer
            // than 300 records. The short form has a one-byte count, the other a 32-bit one.
            if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
                ++pos_;
                const std::int64_t count = type == RecordType::ObjectNullMultiple256 ? Byte() : Int32();
                // A run of zero would add nothing and a negative count has no meaning; both are
                // refused.
                if (count <= 0) {
                    FailAt(BinaryRecordError::InvalidValue, at);
                }
                // `filled` is below `length` inside the loop, so the difference is at least 1, and
                // a run reaching past the end of the array is refused.
                if (static_cast<std::uint64_t>(count) > length - filled) {
                    FailAt(BinaryRecordError::LengthOutOfRange, at);
                }
                if (!element.Admits(StoredValue())) {
                    FailAt(BinaryRecordError::TypeMismatch, at);
                }
                CountValues(static_cast<std::size_t>(count));
                filled += static_cast<std::size_t>(count);
                // The new slots are default ones, which stand for null.
                nodes_[index].slots.resize(filled);
            } else {
                CountValues(1);
                Slot slot = ParseSlot(element, depth);
                nodes_[index].slots.push_back(std::move(slot));
                ++filled;
            }
        }
    }

    /// A value where a record (not raw bytes) stands; nested objects are parsed in place.
    Slot ParseSlot(const DeclaredType& declared, int depth) {
        // A library record may stand directly before the object that needs it, even in the middle
        // of a member list. It fills no slot, so reading goes on until something else appears.
        while (Peek() == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            Library();
        }
        const std::size_t at = pos_;
        const std::uint8_t type = Peek();
        switch (static_cast<RecordType>(type)) {
        case RecordType::ObjectNull:
            ++pos_;
            if (!declared.Admits(StoredValue())) {
                FailAt(BinaryRecordError::TypeMismatch, at);
            }
            return Slot{};
        case RecordType::MemberPrimitiveTyped: {
            ++pos_;
            // The kind byte is consumed first and then decides how many bytes the value takes.
            StoredValue value = Primitive(PrimitiveKind());
            if (!declared.Admits(value)) {
                FailAt(BinaryRecordError::TypeMismatch, at);
            }
            return Slot{std::move(value)};
        }
        case RecordType::MemberReference: {
            ++pos_;
            Slot slot;
            // The id is neither looked up nor type-checked here, as its object may not have been
            // parsed yet. ResolveReferences does both.
            slot.ref = Int32();
            slot.isRef = true;
            return slot;
        }
        default:
            break;
        }
        if (IsObjectRecord(type)) {
            Slot slot;
            // An inline object is stored as a reference to its own node. It then passes the same
            // type checks as a separate one, and other places can refer to it by id.
            slot.ref = ParseObject(depth + 1);
            slot.isRef = true;
            return slot;
        }
        Fail(IsKnownRecord(type) ? BinaryRecordError::UnexpectedRecord : BinaryRecordError::UnknownRecordType);
    }

    // --- references ----------------------------------------------------------------------

    DeclaredType DeclaredAt(const Node& node, std::size_t index) const {
        switch (node.kind) {
        case NodeKind::Array:
            return node.element;
        case NodeKind::Map:
            return MapLayout()[index].type;
        case NodeKind::Record:
            return node.recordClass->Members()[index].type;
        default:
            return DeclaredType::Object();
        }
    }

    // Tells whether an object may stand where `declared` is expected. It looks at the target's
    // slots for some arrays, so it can be used only after parsing has finished.
    static bool Accepts(const DeclaredType& declared, const Node& target) {
        switch (declared.kind) {
        case DeclaredKind::String:
            return target.kind == NodeKind::String;
        case DeclaredKind::Object:
            // An object declared with a primitive kind is an optional primitive, which has to be
            // inline; a plain object place takes any target.
            return declared.primitive == ValueKind::Null;
        case DeclaredKind::Record:
            // Compares the class by address, so both sides must come from the same class
            // descriptions.
            return target.kind == NodeKind::Record && target.recordClass == declared.record;
        case DeclaredKind::Map:
            return target.kind == NodeKind::Map;
        case DeclaredKind::Array: {
            // The stream states optional primitives as plain objects, so the stored element type
            // is compared with the declared one after its constraint is dropped. The constraint is
            // then checked item by item below.
            if (target.kind != NodeKind::Array || target.element != declared.Element().Unconstrained()) {
                return false;
            }
            // An array of optional primitives: its items must all be inline.
            const DeclaredType element = declared.Element();
            if (element.kind == DeclaredKind::Object && element.primitive != ValueKind::Null) {
                return std::all_of(target.slots.begin(), target.slots.end(),
                                   [&](const Slot& slot) { return !slot.isRef && element.Admits(slot.value); });
            }
            return true;
        }
        default:
            return false;
        }
    }

    /// Every reference names an object of the type its place declares.
    void ResolveReferences() {
        for (Node& node : nodes_) {
            for (std::size_t i = 0; i < node.slots.size(); ++i) {
                Slot& slot = node.slots[i];
                if (!slot.isRef) {
                    continue;
                }
                auto found = objects_.find(slot.ref);
                if (found == objects_.end()) {
                    // Errors in this pass point to the object that holds the reference, since the
                    // position of the single slot is not kept.
                    FailAt(BinaryRecordError::DanglingReference, node.offset);
                }
                Node& target = nodes_[found->second];
                if (!Accepts(DeclaredAt(node, i), target)) {
                    FailAt(BinaryRecordError::TypeMismatch, node.offset);
                }
                // Counts places, not distinct containers: two items of one array naming the same
                // string make two references.
                ++target.references;
                slot.target = found->second;
            }
        }
    }

    // Valid only after ResolveReferences has set the slot's target. The node list no longer grows
    // then, so the reference can be held during recursion.
    Node& Target(const Slot& slot) { return nodes_[slot.target]; }

    /// The text of a string node; moved out when nothing else refers to it.
    std::string TakeText(Node& node) {
        CountText(node.text.size(), node.offset);
        node.state = State::Done;
        // With a count of 1 this is the only use of the text; with more, every use needs its own
        // copy.
        return node.references == 1 ? std::move(node.text) : node.text;
    }

    /// The value of a slot whose container stands at `parentDepth`; `height` gets the
    /// containers below it.
    StoredValue Take(Slot& slot, int parentDepth, int& height) {
        height = 0;
        if (!slot.isRef) {
            // Each slot is taken once, as its container is built a single time, so the value can
            // be moved out.
            return std::move(slot.value);
        }
        Node& node = Target(slot);
        if (node.kind == NodeKind::String) {
            return StoredValue(TakeText(node));
        }
        // The node is still being built further up the call chain, so this reference closes a
        // cycle.
        if (node.state == State::Visiting) {
            FailAt(BinaryRecordError::CyclicReference, node.offset);
        }
        if (node.state == State::Done) {
            height = node.height;
            // A shared object may be used at several depths, so each use is checked again with its
            // known height. Below a parent at depth 30, a height of 2 ends at 32 and passes, while
            // a height of 3 is refused.
            if (parentDepth + height > MaxDepth) {
                FailAt(BinaryRecordError::NestingTooDeep, node.offset);
            }
            return node.value;
        }
        if (parentDepth + 1 > MaxDepth) {
            FailAt(BinaryRecordError::NestingTooDeep, node.offset);
        }
        // Set before any child is taken; without it a cycle would recurse until the depth limit
        // and be reported as too deep.
        node.state = State::Visiting;
        int below = 0;
        if (node.kind == NodeKind::Map) {
            node.value = StoredValue(BuildMap(node, parentDepth + 1, below));
        } else {
            std::vector<StoredValue> items;
            items.reserve(node.slots.size());
            for (Slot& item : node.slots) {
                int childHeight = 0;
                items.push_back(Take(item, parentDepth + 1, childHeight));
                below = std::max(below, childHeight);
            }
            if (node.kind == NodeKind::Array) {
                node.value = StoredValue(StoredArray(node.element, std::move(items)));
            } else {
                node.value = StoredValue(StoredRecord(*node.recordClass, std::move(items)));
            }
        }
        // A container counts itself, so one holding only strings and primitives has height 1.
        node.height = 1 + below;
        node.state = State::Done;
        // The contents now live in `value`, which stays in the node for further references, so the
        // slots are released.
        node.slots.clear();
        height = node.height;
        return node.value;
    }

    /// The entries of a map standing at `depth`. Its key and value arrays belong to it alone.
    StoredMap BuildMap(Node& node, int depth, int& below) {
        Slot& keysSlot = node.slots[0];
        Slot& valuesSlot = node.slots[1];
        // A null in place of either array is refused here, before its target is looked up.
        if (!keysSlot.isRef || !valuesSlot.isRef) {
            FailAt(BinaryRecordError::InvalidMap, node.offset);
        }
        Node& keys = Target(keysSlot);
        Node& values = Target(valuesSlot);
        // Both arrays must have this map as their only user, because their contents are moved out
        // below and a second user would find them emptied. Equal lengths allow the pairing of keys
        // and values by index.
        if (&keys == &values || keys.references != 1 || values.references != 1 ||
            keys.slots.size() != values.slots.size()) {
            FailAt(BinaryRecordError::InvalidMap, node.offset);
        }
        // The arrays are not taken as values of their own, so they are marked here; otherwise
        // Expand would report them as unreferenced.
        keys.state = State::Done;
        values.state = State::Done;
        StoredMap map;
        below = 0;
        for (std::size_t i = 0; i < keys.slots.size(); ++i) {
            Slot& keySlot = keys.slots[i];
            if (!keySlot.isRef) {
                FailAt(BinaryRecordError::InvalidMap, keys.offset);
            }
            // The target is known to be a string node, because the key array was accepted as an
            // array of strings and its items were checked against that.
            std::string key = TakeText(Target(keySlot));
            int height = 0;
            // Takes the value with the depth of the map itself: the key and value arrays are a
            // storage detail and do not count as a nesting level.
            StoredValue value = Take(values.slots[i], depth, height);
            below = std::max(below, height);
            const std::size_t before = map.size();
            // The hint affects only speed and pays off when the keys arrive in ascending order.
            map.emplace_hint(map.end(), std::move(key), std::move(value));
            // emplace_hint does not report whether it inserted, so an unchanged size is the sign
            // that the key was already there.
            if (map.size() == before) {
                FailAt(BinaryRecordError::DuplicateKey, keys.offset);
            }
        }
        keys.slots.clear();
        values.slots.clear();
        return map;
    }

    // Builds the result from the root map, which stands at depth 1, and then checks that nothing
    // in the message was left over.
    StoredMap Expand(std::int32_t rootId) {
        auto found = objects_.find(rootId);
        if (found == objects_.end()) {
            // Offset 1 is where the header states the root id, right after its record type.
            FailAt(BinaryRecordError::DanglingReference, 1);
        }
        Node& root = nodes_[found->second];
        if (root.kind != NodeKind::Map) {
            FailAt(BinaryRecordError::TypeMismatch, root.offset);
        }
        // A reference to the root from any object is refused here, before expansion starts.
        if (root.references != 0) {
            FailAt(BinaryRecordError::CyclicReference, root.offset);
        }
        root.state = State::Visiting;
        int below = 0;
        StoredMap map = BuildMap(root, 1, below);
        root.state = State::Done;
        // Every object must be reachable from the root. Two arrays that refer only to each other
        // have references but are never visited, so they are caught here and not by the cycle
        // check.
        for (const Node& node : nodes_) {
            if (node.state != State::Done) {
                FailAt(BinaryRecordError::UnreferencedObject, node.offset);
            }
        }
        return map;
    }

    // A view of the caller's bytes, which must outlive the reader.
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::vector<Node> nodes_;
    // Object id to index in `nodes_`. Indexes are used because they survive the growth of the
    // list.
    std::unordered_map<std::int32_t, std::size_t> objects_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, Description> descriptions_;
    std::size_t values_ = 0;
    std::size_t textBytes_ = 0;
};

} // namespace

// The single entry point. Exceptions derived from std::exception do not leave it, and a map is
// returned only if the whole message was accepted.
BinaryRecordResult<StoredMap> BinaryRecordReader::Read(std::span<const std::uint8_t> bytes) {
    using Result = BinaryRecordResult<StoredMap>;
    try {
        Reader reader(bytes);
        return Result::Success(reader.Run());
    } catch (const ReadFailure& failure) {
        return Result::Failure(failure.error, failure.offset);
    } catch (const std::exception&) {
        // Covers failures of the standard library, such as an allocation that cannot be met. They
        // belong to no place in the input, so no offset is given.
        return Result::Failure(BinaryRecordError::ResourceExhausted);
    }
}

} // namespace QuillmereGames
