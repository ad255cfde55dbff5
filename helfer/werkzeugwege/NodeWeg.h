#pragma once

// Node.js from its distribution host: the release index "/dist/index.json", per release the
// checksum list "SHASUMS256.txt" and the archive, one folder per version.

#include "helfer/werkzeugwege/OrdnerWeg.h"

namespace orvane::werkzeugwege {

class NodeWeg : public OrdnerWeg {
public:
    NodeWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string plattform);

    std::filesystem::path Programm(std::string_view fassung) const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;

    // "neueste", an exact offered version, or a prefix ("22", "22.10"): the first release in
    // index order without "-" that starts with it and ".".
    std::string AufloesenAsync(std::string_view fassung, std::stop_token stop) const;
    std::string Archivname(std::string_view fassung) const;

private:
    bool Windows() const;
    std::string plattform_;
};

}  // namespace orvane::werkzeugwege
