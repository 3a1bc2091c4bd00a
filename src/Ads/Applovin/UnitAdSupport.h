#pragma once
// What every AppLovin ad object shares: ad unit ids trimmed of surrounding white space, and the
// custom data handed to the SDK with a show (the application's version, the device model and the
// operating system, as the platform reports them, kept in this order).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QuillmereGames::LumaraModule::Services::Applovin {

/// `text` without surrounding white space (blanks, tabs, line ends).
std::string Trimmed(std::string_view text);

/// Keys and values in insertion order.
using ExtraParameterList = std::vector<std::pair<std::string, std::string>>;

/// "app_version", "device_model", "os_version", read now from the device.
ExtraParameterList DeviceExtraParameters();

/// The list as one JSON object: its keys in order, text values, no white space between tokens.
std::string CustomDataJson(const ExtraParameterList& parameters);

} // namespace QuillmereGames::LumaraModule::Services::Applovin
