#pragma once

// A device tool its vendor publishes as one download (zip, tar.gz or the program itself). Only
// the version the central service last found is installed, from an allowed source and with its
// digest checked; the download is unpacked into "<version>.teil", a single top folder lifted,
// and the result moved to "<version>".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "modell/ressourcen/Werkzeugfund.h"
#include "plattform/WebHttp.h"

namespace orvane::helfer {

class ArchivWeg : public werkzeugwege::IWerkzeugWeg {
public:
    ArchivWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string anzeige,
              std::string programmname, std::optional<modell::Werkzeugfund> fund);

    std::vector<modell::WerkzeugFassung> Installiert() const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;
    std::string Entfernen(std::string_view fassung) const override;
    std::optional<std::string> NeuesteAsync(std::stop_token) const override;

    std::filesystem::path Programm(const std::string& fassung) const;
    static bool Gepackt(std::string_view name);
    static void EineStufeWeg(const std::filesystem::path& ordner);

private:
    std::shared_ptr<const plattform::WebHttp> http_;
    std::filesystem::path wurzel_;
    std::string anzeige_;
    std::string programmname_;
    std::optional<modell::Werkzeugfund> fund_;
};

}  // namespace orvane::helfer
