#pragma once

// The .NET SDK from Microsoft's release metadata. All SDK versions share one installation folder
// laid out like the vendor's archives (the program at the top, "sdk/<version>", runtimes and packs
// beside); an installation merges the unpacked archive into it without replacing anything, a
// removal deletes only the SDK's own folder.
//
// Other installers may put SDKs into the same folder (the system-wide one above all). The way
// records the versions it installed in the file "steuerhof-sdks.txt" beside the installation;
// only those count as installed by this system and may be removed.

#include "helfer/werkzeugwege/Archivdatei.h"
#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "plattform/Json.h"
#include "plattform/WebHttp.h"

#include <filesystem>
#include <memory>
#include <set>
#include <utility>

namespace orvane::werkzeugwege {

class DotnetWeg : public IWerkzeugWeg {
public:
    DotnetWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string rid);

    std::vector<modell::WerkzeugFassung> Installiert() const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;
    std::string Entfernen(std::string_view fassung) const override;

    std::pair<std::string, Archivdatei> AufloesenAsync(std::string_view fassung, std::stop_token stop) const;
    plattform::JsonWert JsonAsync(std::string_view url, std::stop_token stop) const;
    std::filesystem::path Programm() const;
    // The record of the versions this way installed.
    std::filesystem::path Verzeichnis() const;

private:
    std::set<std::string> Eigene() const;
    void SchreibeEigene(const std::set<std::string>& eigene) const;

    std::shared_ptr<const plattform::WebHttp> http_;
    std::filesystem::path wurzel_;
    std::string rid_;
};

}  // namespace orvane::werkzeugwege
