#include "Analytics/Services/Adjust/NullAttribution.h"

namespace QuillmereGames::PellworthModule::Services::Adjust {

const std::shared_ptr<const NullAttribution>& NullAttribution::Instance() {
    // Never destroyed: it may be read while other process-wide state is torn down at exit.
    static const auto& instance = *new std::shared_ptr<const NullAttribution>(new NullAttribution());
    return instance;
}

} // namespace QuillmereGames::PellworthModule::Services::Adjust
