#pragma once
// Stand-in for the meta game's WinController (see StandInScreen).

#include <cstdint>
#include <string>
#include <string_view>

#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class WinController : public StandInScreen<WinController> {
public:
    static constexpr std::string_view ClassName = "WinController";

    /// The multiplier bar's zone under the needle (recorded as "WinController.SetCoeff <n>").
    void SetCoeff(std::int32_t coeff) { StandInCalls::Record("WinController.SetCoeff " + std::to_string(coeff)); }
};

} // namespace Kestrine
