#pragma once
// One store purchase as the Admost back-end reports it.

#include <string>
#include <vector>

namespace QuillmereGames::PellworthModule::Services::Admost {

struct AdmostIapEventArgs {
    /// The product id.
    std::string identifier;
    std::string receipt;
    std::string transactionId;
    std::string isoCurrencyCode;
    float localPrice = 0.0f;
    /// The purchase's tags.
    std::vector<std::string> tags;

    friend bool operator==(const AdmostIapEventArgs&, const AdmostIapEventArgs&) = default;
};

} // namespace QuillmereGames::PellworthModule::Services::Admost
