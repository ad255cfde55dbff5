#pragma once

// Visual Studio Code from the archives that its update service describes.

#include "helfer/werkzeugwege/OrdnerWeg.h"

namespace orvane::werkzeugwege {

class VsCodeWeg : public OrdnerWeg {
public:
    VsCodeWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string name,
              std::string ziel);

    std::filesystem::path Programm(std::string_view fassung) const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;
    std::optional<std::string> NeuesteAsync(std::stop_token stop) const override;

    // The update service's platform word for a system and processor ("win32-x64-archive",
    // "linux-x64", "darwin-arm64").
    static std::string Plattform(std::string_view system, std::string_view arch);

private:
    std::string ziel_;
};

}  // namespace orvane::werkzeugwege
