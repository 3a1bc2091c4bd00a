/*
 * Translates between declared types and the numbers of the record format, and checks text for
 * UTF-8. MemberTypeInfoOf builds the description of a class member and gets its primitive number
 * from PrimitiveTypeOf; ValueKindOf is the way back from a stored byte. The functions share no
 * state and can be called in any order. A kind or byte without a counterpart is answered with an
 * empty optional or zero, so the caller decides what that means.
 */
#include "Foundation/Storage/BinaryRecordFormat.h"

#include "Foundation/Storage/RecordClasses.h"

namespace QuillmereGames::BinaryRecordFormat {

// The reader compares the result field by field with what a stream states, so a change here
// changes which class layouts it accepts.
MemberTypeInfo MemberTypeInfoOf(const DeclaredType& declared) {
    MemberTypeInfo info;
    auto primitive = [&](ValueKind kind) {
        const auto type = PrimitiveTypeOf(kind);
        // Zero is not the number of any PrimitiveType, so it marks a kind that has no primitive
        // form.
        info.primitive = type.has_value() ? static_cast<std::uint8_t>(*type) : 0;
    };
    auto recordClass = [&](bool asArray) {
        if (declared.record != nullptr) {
            // For a class named Item, a single member gives "Item" and an array member "Item[]";
            // the library is the same in both cases.
            info.className = declared.record->Name() + (asArray ? std::string(ArraySuffix) : std::string());
            info.library = declared.record->Library();
        }
    };
    switch (declared.kind) {
    case DeclaredKind::Primitive:
        info.type = BinaryType::Primitive;
        primitive(declared.primitive);
        break;
    case DeclaredKind::String:
        info.type = BinaryType::String;
        break;
    case DeclaredKind::Object:
        info.type = BinaryType::Object;
        break;
    case DeclaredKind::Record:
        info.type = BinaryType::Class;
        recordClass(false);
        break;
    case DeclaredKind::Map:
        info.type = BinaryType::SystemClass;
        info.className = MapClassName;
        break;
    // For arrays, `primitive` and `record` of the declared type describe the element, which is why
    // the same two helpers serve here.
    case DeclaredKind::Array:
        switch (declared.element) {
        case DeclaredKind::Primitive:
            info.type = BinaryType::PrimitiveArray;
            primitive(declared.primitive);
            break;
        case DeclaredKind::String:
            info.type = BinaryType::StringArray;
            break;
        case DeclaredKind::Record:
            info.type = BinaryType::Class;
            recordClass(true);
            break;
        // Elements that are objects, maps or arrays themselves are all stated as a plain object
        // array; the element type is not recorded.
        default:
            info.type = BinaryType::ObjectArray;
            break;
        }
        break;
    }
    return info;
}

std::optional<PrimitiveType> PrimitiveTypeOf(ValueKind kind) {
    switch (kind) {
    case ValueKind::Boolean:
        return PrimitiveType::Boolean;
    case ValueKind::Int32:
        return PrimitiveType::Int32;
    case ValueKind::Int64:
        return PrimitiveType::Int64;
    case ValueKind::UInt64:
        return PrimitiveType::UInt64;
    case ValueKind::Single:
        return PrimitiveType::Single;
    case ValueKind::Double:
        return PrimitiveType::Double;
    case ValueKind::DateTime:
        return PrimitiveType::DateTime;
    case ValueKind::TimeSpan:
        return PrimitiveType::TimeSpan;
    default:
        return std::nullopt;
    }
}

std::optional<ValueKind> ValueKindOf(std::uint8_t primitiveType) {
    // Any byte may be cast, as the enumeration has a fixed underlying type. A number without a
    // case leaves the switch and gives nullopt.
    switch (static_cast<PrimitiveType>(primitiveType)) {
    case PrimitiveType::Boolean:
        return ValueKind::Boolean;
    case PrimitiveType::Double:
        return ValueKind::Double;
    case PrimitiveType::Int32:
        return ValueKind::Int32;
    case PrimitiveType::Int64:
        return ValueKind::Int64;
    case PrimitiveType::Single:
        return ValueKind::Single;
    case PrimitiveType::TimeSpan:
        return ValueKind::TimeSpan;
    case PrimitiveType::DateTime:
        return ValueKind::DateTime;
    case PrimitiveType::UInt64:
        return ValueKind::UInt64;
    }
    return std::nullopt;
}

std::size_t PrimitiveSize(ValueKind kind) {
    switch (kind) {
    case ValueKind::Boolean:
        return 1;
    case ValueKind::Int32:
    case ValueKind::Single:
        return 4;
    case ValueKind::Int64:
    case ValueKind::UInt64:
    case ValueKind::Double:
    case ValueKind::DateTime:
    case ValueKind::TimeSpan:
        return 8;
    // Kinds without a fixed raw form have size zero, so a caller that divides by the size must
    // rule them out first.
    default:
        return 0;
    }
}

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return false; // continuation byte as lead, overlong two-byte lead, or beyond U+10FFFF
        }
        // `i` is below `size` here, so the subtraction cannot wrap; a sequence cut off by the end
        // of the text is refused before its bytes are read.
        if (size - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // The lead byte alone does not rule these out: E0 80 80 decodes to 0, ED A0 80 to the
        // surrogate 0xD800, and F4 90 80 80 to 0x110000.
        if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace QuillmereGames::BinaryRecordFormat
