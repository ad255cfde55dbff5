#include "helfer/werkzeugwege/OrdnerWeg.h"

#include "helfer/werkzeugwege/Fassungsordner.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;

OrdnerWeg::OrdnerWeg(std::shared_ptr<const plattform::WebHttp> http, fs::path wurzel, std::string name)
    : http_(std::move(http)), wurzel_(fs::absolute(std::move(wurzel)).lexically_normal()), name_(std::move(name)) {
    if (!http_) throw plattform::ArgumentFehler("http");
}

std::vector<modell::WerkzeugFassung> OrdnerWeg::Installiert() const {
    std::vector<modell::WerkzeugFassung> liste;
    for (auto& name : Fassungsordner::Namen(wurzel_))
        liste.push_back({.Fassung = name, .Steuerhof = true, .Pfad = Programm(name).string()});
    return liste;
}

std::string OrdnerWeg::Entfernen(std::string_view fassung) const {
    return Fassungsordner::Entferne(wurzel_, name_, fassung);
}

std::optional<std::string> OrdnerWeg::SchonDa(std::string_view fassung) const {
    if (!modell::Werkzeugpflege::GueltigeFassung(fassung) || fassung == "neueste") return std::nullopt;
    const fs::path ordner = Werkzeugarchiv::Unterordner(wurzel_, fassung);
    std::error_code fehler;
    if (!fs::is_directory(ordner, fehler)) return std::nullopt;
    return Fassungsordner::SchonInstalliert(name_, fassung, ordner);
}

std::string OrdnerWeg::LadeUndEntpackeAsync(std::string_view fassung, const Archivdatei& archiv,
                                            plattform::HashArt verfahren, bool ohneWurzel, std::stop_token stop,
                                            const Nachher& nachher) const {
    const fs::path ziel = Werkzeugarchiv::Unterordner(wurzel_, fassung);
    std::error_code fehler;
    if (fs::exists(ziel, fehler)) return Fassungsordner::SchonInstalliert(name_, fassung, ziel);
    fs::create_directories(wurzel_);
    fs::path teil = ziel;
    teil += ".teil";
    fs::path laden = ziel;
    laden += ".laden-" + fs::path(archiv.Name).filename().string();
    const fs::path programm = Programm(fassung);
    try {
        Werkzeugarchiv::Weg(teil);
        Werkzeugarchiv::LadeAsync(*http_, archiv.Url, laden, verfahren, archiv.Hash, stop);
        try {
            Werkzeugarchiv::Entpacke(laden, teil, ohneWurzel, false);
        } catch (...) {
            fs::remove(laden, fehler);
            throw;
        }
        fs::remove(laden, fehler);
        if (nachher) nachher(teil);
        // Reporting a program path that does not exist would let activation link nothing.
        const fs::path relativ = programm.lexically_relative(ziel);
        if (!fs::exists(fs::symlink_status(teil / relativ, fehler)))
            throw plattform::UngueltigeDaten(name_ + " " + std::string(fassung) + ": im Archiv fehlt " +
                                             relativ.generic_string() + " – nichts installiert.");
        fs::rename(teil, ziel);
    } catch (const fs::filesystem_error& e) {
        Werkzeugarchiv::Weg(teil);
        fs::remove(laden, fehler);
        throw plattform::EinAusgabeFehler(e.what());
    } catch (...) {
        Werkzeugarchiv::Weg(teil);
        fs::remove(laden, fehler);
        throw;
    }
    Werkzeugarchiv::Weg(teil);
    return Fassungsordner::Installiert(name_, fassung, ziel, programm);
}

std::string OrdnerWeg::TextAsync(std::string_view url, std::stop_token stop) const {
    return Werkzeugarchiv::TextAsync(*http_, url, std::move(stop));
}

plattform::JsonWert OrdnerWeg::JsonAsync(std::string_view url, std::stop_token stop) const {
    return plattform::Json::Lies(TextAsync(url, std::move(stop)));
}

std::string OrdnerWeg::Https(std::string_view host) { return "https://" + std::string(host); }

}  // namespace orvane::werkzeugwege
