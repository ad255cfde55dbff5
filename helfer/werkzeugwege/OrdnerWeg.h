#pragma once

// The base of the tool ways whose versions are plain vendor archives unpacked into one folder per
// version below `Wurzel`. It lists and removes version folders, and offers the download-and-unpack
// step and the vendor fetches; a subclass decides which version a request means, where archive
// and digest come from, the archive's layout and where the program lies.
//
// An installation downloads to "<version>.laden-<archive>", unpacks into "<version>.teil", checks
// that the program is there and only then moves the folder into place; whatever fails, neither
// the version folder nor a temporary entry of the attempt is left.

#include "helfer/werkzeugwege/Archivdatei.h"
#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "plattform/Json.h"
#include "plattform/Krypto.h"
#include "plattform/WebHttp.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace orvane::werkzeugwege {

class OrdnerWeg : public IWerkzeugWeg {
public:
    OrdnerWeg(std::shared_ptr<const plattform::WebHttp> http, std::filesystem::path wurzel, std::string name);

    std::vector<modell::WerkzeugFassung> Installiert() const final;
    std::string Entfernen(std::string_view fassung) const final;

    // The main program inside the folder of `fassung`.
    virtual std::filesystem::path Programm(std::string_view fassung) const = 0;

    const std::filesystem::path& Wurzel() const { return wurzel_; }
    const std::string& Name() const { return name_; }

protected:
    using Nachher = std::function<void(const std::filesystem::path& teil)>;

    std::string LadeUndEntpackeAsync(std::string_view fassung, const Archivdatei& archiv, plattform::HashArt verfahren,
                                     bool ohneWurzel, std::stop_token stop, const Nachher& nachher = {}) const;
    std::string TextAsync(std::string_view url, std::stop_token stop) const;
    plattform::JsonWert JsonAsync(std::string_view url, std::stop_token stop) const;
    // The "ist schon installiert" report when `fassung` is an exact version whose folder exists,
    // so a repeated request makes no request at all.
    std::optional<std::string> SchonDa(std::string_view fassung) const;
    // "https://" + host.
    static std::string Https(std::string_view host);

private:
    std::shared_ptr<const plattform::WebHttp> http_;
    std::filesystem::path wurzel_;
    std::string name_;
};

}  // namespace orvane::werkzeugwege
