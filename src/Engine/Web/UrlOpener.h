#pragma once
// The system's address opener: hands an address to the phone, which opens a web page in the
// browser and a store address in the store app. Only https addresses and the stores' own schemes
// ("market://" for the Play Store, "itms-apps://" for the App Store) are opened; anything else
// (another scheme, spaces or control characters, an address that does not read) is refused with a
// warning, so that a configured or downloaded address can never start some other app. Every
// request is kept, opened or refused, in order, for whoever wants to know (tests, the app's
// report). Our machines have neither browser nor store: a web page goes to Engine::Browser, a
// store address is written to the device log. Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UrlOpener {
public:
    /// The longest address opened.
    static constexpr std::size_t MaxLength = 2048;

    /// What an address was handed to.
    enum class Target { Refused, Browser, Store };

    struct Request {
        std::string url;
        Target target = Target::Refused;
        bool Opened() const { return target != Target::Refused; }
    };

    /// Opens `url` when it may be opened (see the header comment); true when it was opened.
    static bool OpenURL(std::string_view url);
    /// Where `url` would go; Refused when it may not be opened.
    static Target Classify(std::string_view url);

    /// Every request since launch (or the last reset), oldest first.
    static const std::vector<Request>& Requests();
    /// The addresses opened, oldest first.
    static std::vector<std::string> OpenedUrls();
};

} // namespace Engine
