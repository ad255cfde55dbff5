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
                                     bool programm, bool werkzeuge) {
    if (programmOrdner.empty()) throw plattform::ArgumentFehler("programmOrdner: Der Ordner fehlt.", "programmOrdner");
    if (auftragsOrdner.empty()) throw plattform::ArgumentFehler("auftragsOrdner: Der Ordner fehlt.", "auftragsOrdner");
    if (werkzeugOrdner.empty()) throw plattform::ArgumentFehler("werkzeugOrdner: Der Ordner fehlt.", "werkzeugOrdner");
    Abmeldung ergebnis;
    if (programm) {
        bool programmWeg = true;
        if (eigenerPfad && Innerhalb(*eigenerPfad, programmOrdner))
            ergebnis.Zeilen.push_back(programmOrdner.string() +
                                      " bleibt: der Installierer läuft selbst von dort (von Hand löschen oder über die "
                                      "Tafel abmelden).");
        else
            programmWeg = Weg(programmOrdner, ergebnis.Zeilen);
        const bool auftraegeWeg = Weg(auftragsOrdner, ergebnis.Zeilen);
        ergebnis.Gut = programmWeg && auftraegeWeg;
    }
    if (werkzeuge) ergebnis.Gut = Weg(werkzeugOrdner, ergebnis.Zeilen) && ergebnis.Gut;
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
    std::error_code fehler;
    if (!fs::exists(fs::symlink_status(voll, fehler))) {
        zeilen.push_back(ordner.string() + " gibt es nicht.");
        return true;
    }
    try {
        // Through the parent's handle: a link in the folder's place is removed, not followed.
        Ordnergriff eltern(voll.parent_path());
        eltern.EntferneBaum(voll.filename().string());
    } catch (const plattform::EinAusgabeFehler& e) {
        zeilen.push_back(ordner.string() + " liess sich nicht ganz entfernen: " + e.Meldung());
        return false;
    } catch (const plattform::ZugriffVerweigert& e) {
        zeilen.push_back(ordner.string() + " liess sich nicht ganz entfernen: " + e.Meldung());
        return false;
    }
    zeilen.push_back(ordner.string() + " entfernt.");
    fs::path eltern = voll.parent_path();
    for (int stufe = 0; stufe < 2 && eltern.has_relative_path() && Aufraeumbar(eltern); ++stufe) {
        try {
            Ordnergriff oben(eltern.parent_path());
            if (!oben.EntferneLeer(eltern.filename().string())) break;
        } catch (const plattform::Fehler&) {
            break;
        }
        eltern = eltern.parent_path();
    }
    return true;
}

}  // namespace orvane::installierer
