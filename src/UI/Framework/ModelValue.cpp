/*
 * Words the error of a failed typed read: the held type comes first, or "null" for an empty value,
 * and then the type asked for.
 */
#include "UI/Framework/ModelValue.h"

#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::RavenskCore {

std::string ModelValue::TypeName() const {
    return holder_ ? Utilities::TypeName(holder_->Type()) : std::string("null");
}

void ModelValue::ThrowInvalidConversion(const std::type_info& wanted) const {
    throw InvalidConversionError("Cannot convert a value of type " + TypeName() + " to " + Utilities::TypeName(wanted) +
                                 ".");
}

} // namespace QuillmereGames::RavenskCore
