/*
 * Sets up the general store in `Ablage` for this product and fills in two of its hooks. The
 * constructor packs program names, limits and a signature check into one `AblageVorgaben` and
 * hands it to the base class. `Zusaetze` puts the plugin folder under the name `plugin` into the
 * flat folder it is given, and `NachAktivieren` looks for that same name in the release's folder
 * when it refreshes the copy in the root.
 */
#include "waechter/Lager.h"

#include <system_error>

#include "modell/mcp/Fassungssignatur.h"
#include "plattform/Fehler.h"

#ifndef ORVANE_PRODUKTSCHLUESSEL
#define ORVANE_PRODUKTSCHLUESSEL ""
#endif

namespace orvane::waechter {

namespace fs = std::filesystem;

namespace {

AblageVorgaben LagerVorgaben(const fs::path& ort, std::string rid, std::optional<std::string> schluessel) {
    return AblageVorgaben{
        .Ort = ort,
        .Rid = std::move(rid),
        .Hauptprogramm = "orvane-steuerhof-helfer",
        .Pruefung = [schluessel = std::move(schluessel)](const fs::path&, const modell::FassungsAuftrag& a,
                                                         const std::optional<std::string>& rid,
                                                         const std::string& sha) -> std::optional<std::string> {
            // The lambda owns its copy of the key, so this view stays valid during the check. A
            // key given to the constructor wins over the built-in one.
            auto key = schluessel ? std::string_view(*schluessel) : Lager::EingebauterSchluessel();
            // An empty result lets the package pass; a text is the reason for refusing it.
            if (modell::Fassungssignatur::Pruefe(a.Fassung, rid, sha, a.Signatur, key)) return std::nullopt;
            return "Signatur ungültig – nicht ausgeführt.";
        },
        .Pflicht = std::vector<std::string>{"orvane-steuerhof-helfer", "orvane-steuerhof-mcp"},
        .Programme = std::vector<std::string>(Lager::Programme.begin(), Lager::Programme.end()),
        .GanzerOrdner = false,
        .FesteOrte = {"orvane-steuerhof-helfer", "orvane-steuerhof-mcp", "orvane-steuerhof-einrichtung"},
        .Starter = "orvane-steuerhof-waechter",
        .Hoechstens = 3,
    };
}

bool IstOrdner(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_directory(pfad, fehler);
}

}  // namespace

std::string_view Lager::EingebauterSchluessel() { return ORVANE_PRODUKTSCHLUESSEL; }

Lager::Lager(const fs::path& ort, std::string rid, std::optional<std::string> schluessel,
             std::optional<fs::path> buendel)
    : Ablage(LagerVorgaben(ort, std::move(rid), std::move(schluessel))), buendel_(std::move(buendel)) {}

void Lager::Zusaetze(const fs::path& inhalt, const fs::path& flach) {
    // The second place is where a macOS application bundle keeps the folder.
    for (const auto& plugin : {inhalt / "plugin", inhalt / ".." / "Resources" / "plugin"}) {
        // A missing plugin is no error: the first place that exists is copied, and with neither
        // present nothing happens.
        if (!IstOrdner(plugin)) continue;
        Kopiere(plugin, flach / "plugin");
        return;
    }
}

void Lager::NachAktivieren(const std::string& fassung) {
    auto plugin = Fassungen() / fassung / "plugin";
    if (IstOrdner(plugin)) {
        // The old copy goes first, so that files the new release has dropped do not linger. A
        // release without a plugin leaves the root copy as it is.
        TryWeg(Wurzel() / "plugin");
        Kopiere(plugin, Wurzel() / "plugin");
    }
    auto einrichtung = Fassungen() / fassung / Datei("orvane-steuerhof-einrichtung");
    std::error_code fehler;
    // The program in the bundle is replaced only if the release brings one and the bundle has its
    // `MacOS` folder; otherwise the step is skipped without an error.
    if (buendel_ && fs::is_regular_file(einrichtung, fehler) && IstOrdner(*buendel_ / "Contents" / "MacOS"))
        Ersetze(einrichtung, *buendel_ / "Contents" / "MacOS" / "orvane-steuerhof-einrichtung");
}

}  // namespace orvane::waechter
