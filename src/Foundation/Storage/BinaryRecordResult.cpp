/*
 * Maps each BinaryRecordError to a fixed English phrase, which BinaryRecordResult::Message() uses
 * as the start of its log text. Only string literals are returned, so a view stays valid for the
 * whole run of the program and cannot carry stored bytes into a log.
 */
#include "Foundation/Storage/BinaryRecordResult.h"

namespace QuillmereGames {

// The phrases start in lower case and have no full stop because Message() may append a position:
// Truncated at offset 40 becomes "the message ends early (at byte 40)".
std::string_view ToString(BinaryRecordError error) {
    switch (error) {
    case BinaryRecordError::None:
        return "no error";
    case BinaryRecordError::Truncated:
        return "the message ends early";
    case BinaryRecordError::InvalidHeader:
        return "the serialization header is missing or of another version";
    case BinaryRecordError::UnknownRecordType:
        return "a record type that is not read";
    case BinaryRecordError::UnexpectedRecord:
        return "a record where it cannot stand";
    case BinaryRecordError::UnknownClass:
        return "a class that is not registered";
    case BinaryRecordError::ClassLayoutMismatch:
        return "a class whose members differ from its registered layout";
    case BinaryRecordError::UnsupportedType:
        return "a primitive type or array shape that is not read";
    case BinaryRecordError::DuplicateObjectId:
        return "an object id used twice";
    case BinaryRecordError::DuplicateLibraryId:
        return "a library id used twice";
    case BinaryRecordError::DanglingReference:
        return "a reference to an id that names nothing";
    case BinaryRecordError::TypeMismatch:
        return "a value of another type than its place declares";
    case BinaryRecordError::LengthOutOfRange:
        return "a length or count out of range";
    case BinaryRecordError::MalformedLength:
        return "a malformed length prefix";
    case BinaryRecordError::InvalidUtf8:
        return "a string that is not UTF-8";
    case BinaryRecordError::InvalidValue:
        return "an impossible value";
    case BinaryRecordError::NestingTooDeep:
        return "values nested too deeply";
    case BinaryRecordError::CyclicReference:
        return "an object that contains itself";
    case BinaryRecordError::UnreferencedObject:
        return "an object the stored map does not reach";
    case BinaryRecordError::DuplicateKey:
        return "a key stored twice";
    case BinaryRecordError::InvalidMap:
        return "a map with a null key or unequal keys and values";
    case BinaryRecordError::TooManyValues:
        return "more values or text than a store may hold";
    // The writing side's counterpart of UnknownClass: the writer fails with it when a class
    // pointer is null or the class is not registered.
    case BinaryRecordError::UnregisteredClass:
        return "a record of a class that is not registered";
    case BinaryRecordError::InvalidRecord:
        return "a record whose members do not fit its class";
    case BinaryRecordError::ResourceExhausted:
        return "out of memory";
    }
    // Reached only by a number cast to the enum that matches no case. The switch has no default,
    // so a compiler can warn when a new enumerator lacks its phrase.
    return "unknown error";
}

} // namespace QuillmereGames
