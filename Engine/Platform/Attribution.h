#pragma once
// Stand-in for the mobile attribution SDK. Start appends one line to the analytics file (see
// Analytics.h). The app token is a secret: only its length and a short fingerprint are logged
// and stored, never the token itself.
#include <string>
#include <string_view>

namespace Engine::Platform {

class Attribution {
public:
    static Attribution& Instance();

    // Production environment; an empty token is accepted with a warning.
    void Start(std::string_view appToken);
    bool IsStarted() const { return _started; }

    // 8 hex digits of a 32-bit hash: enough to tell two builds' tokens apart, far too little to
    // recover a token from.
    static std::string Fingerprint(std::string_view secret);

private:
    bool _started = false;
};

}  // namespace Engine::Platform
