/*
 * Declares the Go way, which adds the target system and architecture to the folder handling it
 * inherits.
 */
#pragma once

// Go from the download site's release list.

#include "helfer/werkzeugwege/OrdnerWeg.h"

namespace orvane::werkzeugwege {

class GoWeg : public OrdnerWeg {
public:
    GoWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string name,
          std::pair<std::string, std::string> osArch);

    std::filesystem::path Programm(std::string_view fassung) const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;
    std::optional<std::string> NeuesteAsync(std::stop_token stop) const override;

    // Static and free of network access: the choice depends on the two arguments alone.
    static std::optional<std::string> Waehle(const std::vector<std::string>& alle, std::string_view fassung);

private:
    // Compared literally with "os" in the release list; "windows" also selects go.exe.
    std::string os_;
    std::string arch_;
};

}  // namespace orvane::werkzeugwege
