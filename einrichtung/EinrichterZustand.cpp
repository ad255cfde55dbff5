// The installation state and the uninstall.

#include <filesystem>
#include <system_error>

#include "einrichtung/Einrichter.h"
#include "einrichtung/Systemart.h"
#include "einrichtung/Systemdienste.h"
#include "einrichtung/WindowsDienste.h"
#include "kunde/AndereKiEinbindung.h"
#include "kunde/HelferEinstellungen.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;

namespace {

// A missing path or a failed lookup counts as no folder, so the callers below need no error
// handling of their own.
bool IstOrdner(const std::string& pfad) {
    std::error_code fehler;
    return fs::is_directory(pfad, fehler);
}

}  // namespace

Zustand Zustand::Leer() {
    // One shared instance of each collection, so that two empty states compare equal.
    static const Zustand leer{.Repos = modell::TabelleVon(std::map<std::string, std::optional<std::string>>{}),
                              .Bauen = modell::ListeVon(std::vector<std::string>{})};
    return leer;
}

// Holds the same lock as the uninstall for the whole call, service check included, so a state is
// not read while the steps are removing things. An unreadable settings file raises out of the
// first read, which stands outside the try below, and so is not mistaken for a computer that was
// never set up.
Zustand Einrichter::ZustandAsync(std::stop_token abbruch) {
    std::lock_guard sperre(einzeln_);
    const auto objekt = Einstellungsdatei::Lies(orte_.Datei());
    const auto dienst = TextVon(objekt, "dienst");
    const auto schluessel = TextVon(objekt, "schluessel");
    // Both values are needed for the service check. A missing or malformed file reads as an empty
    // object and ends here too.
    if (!dienst || !schluessel) return Zustand::Leer();
    kunde::HelferEinstellungen einstellungen;
    try {
        // Second reading of the same file, now by the helper's own reader. What that reader
        // rejects counts as not set up.
        einstellungen = kunde::HelferEinstellungen::Lies(orte_.Datei());
    } catch (const plattform::UngueltigeDaten&) {
        return Zustand::Leer();
    } catch (const plattform::JsonFehler&) {
        return Zustand::Leer();
    }
    const auto pruefung = pruefung_.PruefeAsync(*dienst, *schluessel, abbruch);
    // The probe is optional. Without one the helper is reported as not running.
    const bool helfer = helferAntwortet_ && helferAntwortet_(abbruch);
    // A rejected key still proves that the service answered: with that one error text
    // DienstErreichbar is true while SchluesselGueltig is false. The comparison is by exact
    // wording, so the text must stay the same as the one the check returns.
    return Zustand{
        .Eingerichtet = true,
        .Adresse = dienst,
        .Rechner = einstellungen.RechnerName(),
        .DienstErreichbar = pruefung.Gueltig || pruefung.Fehler == "Schlüssel ungültig oder gesperrt.",
        .SchluesselGueltig = pruefung.Gueltig,
        .HelferLaeuft = helfer,
        .PluginEingetragen = IstOrdner(orte_.Plugin),
        .Repos = ReposVon(objekt),
        .Bauen = BauenVon(objekt),
        .Ich = pruefung.Ich,
        .AlleBauen = AlleBauenVon(objekt),
        .Fassung = Fassung(fs::path(orte_.Programme) / "stand.json"),
    };
}

// The order matters: autostart and helper go before the program folder, and the settings with the
// key go last. A step returns Ueberspringen when it found nothing to do, nullopt when it has
// nothing to add, or a text for the operator.
Einrichter::Schritte Einrichter::DeinstallierenAsync(const Melder& melder, std::stop_token abbruch) {
    std::lock_guard sperre(einzeln_);
    Liste liste(melder);
    liste.TueAsync("Autostart und Helfer", [&]() -> std::optional<std::string> {
        if (!dienste_.AutostartVorhandenAsync(abbruch)) return Ueberspringen;
        dienste_.AutostartEntfernenAsync(abbruch);
        return std::nullopt;
    });
    PluginAustragenAsync(liste, abbruch);
    liste.TueAsync("Andere KI austragen", [&]() -> std::optional<std::string> {
        if (orte_.Heim.empty()) return Ueberspringen;
        kunde::AndereKiEinbindung::Geschrieben geaendert;
        try {
            geaendert = kunde::AndereKiEinbindung::Austragen(orte_.Heim);
        } catch (const plattform::JsonFehler& fehler) {
            // One broken file of another agent must not leave programs and key behind.
            throw plattform::UngueltigeOperation(fehler.what());
        }
        if (geaendert.empty()) return Ueberspringen;
        std::string liste;
        // The separator goes before each path but the first, so two paths a and b give "a, b".
        for (const auto& pfad : geaendert) liste += (liste.empty() ? "" : ", ") + pfad;
        return liste;
    });
    liste.TueAsync("Programme entfernen", [&]() -> std::optional<std::string> {
        // Noted before anything is removed. The search path entry and the start item are cleared
        // even when the folder is already gone, and only then is the step reported as skipped.
        const bool da = IstOrdner(orte_.Programme);
        dienste_.PfadEntfernen();
        if (systemart_ == Systemart::Windows) {
            Systemdienste::Weg(orte_.Startpunkt);
        } else {
            dienste_.StartpunktEntfernen();
        }
        if (!da) return Ueberspringen;
        if (OrdnerLeeren(orte_.Programme)) return std::nullopt;
        return std::string("Die laufende Einrichtung wird nach dem Schliessen entfernt.");
    });
    liste.TueAsync("Einstellungen löschen", [&]() -> std::optional<std::string> {
        if (!IstOrdner(orte_.Einstellungen)) return Ueberspringen;
        // This overload throws on failure, so the message that the key is gone is returned only
        // after the folder was removed.
        fs::remove_all(orte_.Einstellungen);
        return std::string("Der Schlüssel ist von diesem Rechner entfernt.");
    });
    return liste.Ergebnis();
}

// Decides by the plugin folder, which the placement puts below the program root, so it has to run
// before the programs are removed. Without the claude program the step stays open and names the
// commands to type by hand.
void Einrichter::PluginAustragenAsync(Liste& liste, std::stop_token abbruch) {
    if (!IstOrdner(orte_.Plugin)) {
        liste.Melde("Plugin aus Claude Code", SchrittStand::NichtsZuTun, std::nullopt);
        return;
    }
    const auto claude = prozesse_.Finde("claude");
    if (!claude) {
        liste.Melde("Plugin aus Claude Code", SchrittStand::Offen,
                    "Claude Code nicht gefunden. Dort eingeben: /plugin uninstall " + std::string(Plugin) +
                        " und /plugin marketplace remove " + std::string(Marktplatz) + ".");
        return;
    }
    liste.TueAsync("Plugin aus Claude Code", [&]() -> std::optional<std::string> {
        prozesse_.LaufeAsync(*claude, {"plugin", "uninstall", std::string(Plugin)}, abbruch);
        prozesse_.LaufeAsync(*claude, {"plugin", "marketplace", "remove", std::string(Marktplatz)}, abbruch);
        return std::nullopt;
    });
}

// The pause gives the running setup program time to end and release its file. LiteralPath keeps
// characters such as [ and ] in a folder name from being read as wildcards.
std::string Einrichter::LoeschBefehl(std::string_view ordner) {
    // The registration's quoting: PowerShell ends a quoted string at five different quote marks.
    return "Start-Sleep -Seconds 3; Remove-Item -LiteralPath " + WindowsDienste::Zitiert(ordner) + " -Recurse -Force";
}

// True means the folder is gone, false that a separate process was started to remove the rest.
// Outside Windows a running program's file can be unlinked, so one removal is enough and a failure
// there is thrown to the step.
bool Einrichter::OrdnerLeeren(const std::string& ordner) {
    // Made absolute because the path is also handed to another process, which should not depend on
    // a working directory.
    const auto voll = fs::absolute(ordner);
    if (systemart_ != Systemart::Windows) {
        fs::remove_all(voll);
        return true;
    }
    try {
        fs::remove_all(voll);
        return true;
    } catch (const fs::filesystem_error&) {
    }
    // The running setup program in the root cannot be deleted now: take what can go, and let a
    // separate process remove the rest once this program has ended.
    std::error_code fehler;
    // Entries are tried one by one, so one that is locked does not keep the others. The errors
    // swallowed here concern entries the separate process tries again.
    for (auto it = fs::directory_iterator(voll, fehler); !fehler && it != fs::directory_iterator(); it.increment(fehler)) {
        try {
            Systemdienste::Weg(it->path().string());
        } catch (const plattform::EinAusgabeFehler&) {
        } catch (const plattform::ZugriffVerweigert&) {
        } catch (const fs::filesystem_error&) {
        }
    }
    // EncodedCommand takes Base64 over UTF-16LE text, which also spares the command a further
    // round of command line quoting.
    const auto kodiert = plattform::Base64::Kodiere(plattform::Text::Utf16Le(LoeschBefehl(voll.string())));
    prozesse_.StarteGeloest("powershell.exe", {"-NoProfile", "-NonInteractive", "-WindowStyle", "Hidden",
                                               "-EncodedCommand", kodiert});
    return false;
}

}  // namespace orvane::einrichtung
