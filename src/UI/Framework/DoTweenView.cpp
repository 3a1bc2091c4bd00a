/*
 * Writes the warning for a view that has no running tween to follow; it only logs, and the caller
 * completes the step itself. With `what` as "open" the text ends "built no open tween; its open
 * completes at once."
 */
#include "UI/Framework/DoTweenView.h"

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::RavenskCore::Detail {

void ReportNoTween(const Engine::Component& view, std::string_view what) {
    const Engine::Object* object = view.GetObject();
    const std::string objectName = object != nullptr ? object->Name() : std::string();
    Engine::DeviceLog::Write(Engine::LogType::Warning,
                             Utilities::TypeNameOf(view) + " on " + objectName + " built no " + std::string(what) +
                                 " tween; its " + std::string(what) + " completes at once.",
                             {}, objectName);
}

} // namespace QuillmereGames::RavenskCore::Detail
