#pragma once

// Rust toolchains from the Rust distribution server, with the GitHub releases of the Rust project
// as the list of versions. The unpacked installer tree (one folder per component) is merged into
// one toolchain.

#include "helfer/werkzeugwege/OrdnerWeg.h"

namespace orvane::werkzeugwege {

class RustWeg : public OrdnerWeg {
public:
    RustWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string name,
            std::string ziel);

    std::filesystem::path Programm(std::string_view fassung) const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;

    // Merges the components named in "components" into the folder itself and removes the rest.
    static void Zusammenfuehren(const std::filesystem::path& teil);

private:
    std::string ziel_;
};

}  // namespace orvane::werkzeugwege
