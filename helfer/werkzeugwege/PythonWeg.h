#pragma once

// Python from the NuGet packages (Windows) or from the standalone builds published as GitHub
// releases of python-build-standalone, named per target triple.

#include "helfer/werkzeugwege/OrdnerWeg.h"

namespace orvane::werkzeugwege {

class PythonWeg : public OrdnerWeg {
public:
    PythonWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string name,
              std::optional<std::string> ziel, bool nuget);

    std::filesystem::path Programm(std::string_view fassung) const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;

    // "neueste": the newest final release (three numeric parts); an offered version exactly;
    // otherwise the newest final release that starts with the request and ".".
    static std::optional<std::string> Waehle(const std::vector<std::string>& alle, std::string_view fassung);
    static std::string NugetPaket(std::string_view arch);

    std::string NugetAsync(std::string_view fassung, std::stop_token stop) const;
    std::string StandaloneAsync(std::string_view fassung, std::stop_token stop) const;

private:
    std::optional<std::string> ziel_;
    bool nuget_;
};

}  // namespace orvane::werkzeugwege
