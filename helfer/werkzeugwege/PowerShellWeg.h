#pragma once

// PowerShell from the GitHub releases of its project; the digest is GitHub's own for the asset,
// else the one in the release's checksum list "hashes.sha256".

#include "helfer/werkzeugwege/OrdnerWeg.h"

#include <utility>

namespace orvane::werkzeugwege {

class PowerShellWeg : public OrdnerWeg {
public:
    PowerShellWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string rid);

    std::filesystem::path Programm(std::string_view fassung) const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;

    std::pair<std::string, Archivdatei> AufloesenAsync(std::string_view fassung, std::stop_token stop) const;

    // The digest that a checksum list gives for `dateiname`: on the first line naming the file
    // (case ignored, a leading "*" dropped), its first piece of 64 hexadecimal digits, in lower
    // case; none when that line has none or no line names the file.
    static std::optional<std::string> HashAus(std::string_view text, std::string_view dateiname);

private:
    bool Windows() const;
    std::string rid_;
};

}  // namespace orvane::werkzeugwege
