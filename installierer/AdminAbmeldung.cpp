#include "installierer/AdminAbmeldung.h"

#include "installierer/Ordnergriff.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::installierer {

namespace fs = std::filesystem;

namespace {

bool Aufraeumbar(const fs::path& ordner) {
    auto name = ordner.filename().string();
    return name == "Orvane" || name == "Steuerhof" || name == "orvane-steuerhof";
}

}  // namespace

Abmeldung AdminAbmeldung::Aufraeumen(const fs::path& programmOrdner, const fs::path& auftragsOrdner,
                                     const fs::path& werkzeugOrdner, const std::optional<fs::path>& eigenerPfad,
                                     bool programm, bool werkzeuge, const Kette& kette) {
    if (programmOrdner.empty()) throw plattform::ArgumentFehler("programmOrdner: Der Ordner fehlt.", "programmOrdner");
    if (auftragsOrdner.empty()) throw plattform::ArgumentFehler("auftragsOrdner: Der Ordner fehlt.", "auftragsOrdner");
    if (werkzeugOrdner.empty()) throw plattform::ArgumentFehler("werkzeugOrdner: Der Ordner fehlt.", "werkzeugOrdner");
    Abmeldung ergebnis;
    // Where the folder really is, or none when its chain may not be followed (then it stays).
    const auto oeffne = [&](const fs::path& ordner) -> std::optional<Ordnerkette::Griffe> {
        if (!kette) return Ordnerkette::Griffe{.Ordner = {}, .Pfad = ordner};
        try {
            return kette(ordner);
        } catch (const plattform::UngueltigeOperation& e) {
            ergebnis.Zeilen.push_back(ordner.string() + " bleibt: " + e.Meldung());
            return std::nullopt;
        }
    };
    const auto weg = [&](const std::optional<Ordnerkette::Griffe>& griffe) {
        if (!griffe) return false;
        return kette ? Weg(*griffe, ergebnis.Zeilen) : Weg(griffe->Pfad, ergebnis.Zeilen);
    };
    if (programm) {
        bool programmWeg = true;
        const auto programmGriffe = oeffne(programmOrdner);
        if (programmGriffe && eigenerPfad && Innerhalb(*eigenerPfad, programmGriffe->Pfad))
            ergebnis.Zeilen.push_back(programmGriffe->Pfad.string() +
                                      " bleibt: der Installierer läuft selbst von dort (von Hand löschen oder über die "
                                      "Tafel abmelden).");
        else
            programmWeg = weg(programmGriffe);
        const bool auftraegeWeg = weg(oeffne(auftragsOrdner));
        ergebnis.Gut = programmWeg && auftraegeWeg;
    }
    if (werkzeuge) ergebnis.Gut = weg(oeffne(werkzeugOrdner)) && ergebnis.Gut;
    return ergebnis;
}

std::string AdminAbmeldung::Voll(const fs::path& pfad) {
    auto text = fs::absolute(pfad).lexically_normal().string();
    while (text.size() > 1 && text.ends_with('/')) text.pop_back();
    return text;
}

bool AdminAbmeldung::Innerhalb(const fs::path& pfad, const fs::path& ordner) {
    return plattform::Text::BeginntOhneFall(Voll(pfad), Voll(ordner) + "/");
}

bool AdminAbmeldung::Weg(const fs::path& ordner, std::vector<std::string>& zeilen) {
    const fs::path voll = Voll(ordner);
    Ordnerkette::Griffe griffe{.Ordner = {}, .Pfad = ordner};
    std::error_code fehler;
    if (!fs::exists(fs::symlink_status(voll, fehler))) return Weg(griffe, zeilen);
    // The parents that tidying may reach, each by its own path; where one cannot be opened,
    // tidying stops below it.
    const fs::path eltern = voll.parent_path();
    for (const fs::path& oben : {eltern.parent_path().parent_path(), eltern.parent_path()}) {
        try {
            griffe.Ordner.emplace_back(oben);
        } catch (const plattform::Fehler&) {
            griffe.Ordner.clear();
        }
    }
    try {
        // Through the parent's handle: a link in the folder's place is removed, not followed.
        griffe.Ordner.emplace_back(eltern);
    } catch (const plattform::EinAusgabeFehler& e) {
        zeilen.push_back(ordner.string() + " liess sich nicht ganz entfernen: " + e.Meldung());
        return false;
    }
    return Weg(griffe, zeilen);
}

bool AdminAbmeldung::Weg(const Ordnerkette::Griffe& griffe, std::vector<std::string>& zeilen) {
    const auto& ordner = griffe.Ordner;
    const std::string name = fs::path(Voll(griffe.Pfad)).filename().string();
    if (ordner.empty() || ordner.back().ArtVon(name) == Ordnergriff::Art::Fehlt) {
        zeilen.push_back(griffe.Pfad.string() + " gibt es nicht.");
        return true;
    }
    try {
        ordner.back().EntferneBaum(name);
    } catch (const plattform::EinAusgabeFehler& e) {
        zeilen.push_back(griffe.Pfad.string() + " liess sich nicht ganz entfernen: " + e.Meldung());
        return false;
    } catch (const plattform::ZugriffVerweigert& e) {
        zeilen.push_back(griffe.Pfad.string() + " liess sich nicht ganz entfernen: " + e.Meldung());
        return false;
    }
    zeilen.push_back(griffe.Pfad.string() + " entfernt.");
    // At most two levels of parents with the system's own names, each through the handle of the
    // folder above it.
    for (std::size_t stufe = 0; stufe < 2 && stufe + 1 < ordner.size(); ++stufe) {
        const auto& eltern = ordner[ordner.size() - 1 - stufe];
        if (!Aufraeumbar(eltern.Pfad())) break;
        try {
            if (!ordner[ordner.size() - 2 - stufe].EntferneLeer(eltern.Pfad().filename().string())) break;
        } catch (const plattform::Fehler&) {
            break;
        }
    }
    return true;
}

}  // namespace orvane::installierer
