#include "helfer/werkzeugpflege/AdminBruecke.h"

#include <pwd.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "helfer/werkzeugpflege/Frist.h"
#include "helfer/werkzeugwege/Ergebnisdatei.h"
#include "modell/ModellJson.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/ressourcen/AdminErgebnis.h"
#include "modell/ressourcen/Adminmodus.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Adminmodus;
using plattform::Text;
using plattform::UngueltigeOperation;

namespace {

void Loesche(const fs::path& datei) {
    std::error_code fehler;
    fs::remove(datei, fehler);
}

bool Da(const fs::path& datei) {
    std::error_code fehler;
    return fs::exists(fs::symlink_status(datei, fehler));
}

// The first non-empty line of a program's output, trimmed.
std::string ErsteZeile(std::string_view text) {
    for (auto z : Text::Teile(text, '\n'))
        if (auto t = Text::Getrimmt(z); !t.empty()) return std::string(t);
    return {};
}

// The signed-in account's name, for the set-up command.
std::string Kontoname() {
    if (const passwd* eintrag = ::getpwuid(::getuid()); eintrag && eintrag->pw_name) return eintrag->pw_name;
    return std::to_string(::getuid());
}

// Waits `spanne` unless the token is cancelled first.
void Schlafe(std::stop_token stop, std::chrono::milliseconds spanne) {
    std::mutex m;
    std::condition_variable_any wecker;
    std::unique_lock sperre(m);
    wecker.wait_for(sperre, stop, spanne, [] { return false; });
}

}  // namespace

AdminBruecke::AdminBruecke(ProzessLaeufer laeufer, Ordner ordner, Neueinrichtung neu, bool windows,
                           std::optional<std::chrono::milliseconds> warteLimit)
    : laeufer_(laeufer ? std::move(laeufer) : ProzessLaeufer(&ProzessStarter::LaufeMitFehlernAsync)),
      ordner_(std::move(ordner)),
      neu_(std::move(neu)),
      windows_(windows),
      warteLimit_(warteLimit.value_or(std::chrono::minutes(30))) {}

AdminBruecke AdminBruecke::Standard(ProzessLaeufer laeufer, Neueinrichtung neu) {
    Ordner ordner{.Auftraege = Adminmodus::AuftragsOrdner(),
                  .Installierer = fs::path(Adminmodus::ProgrammOrdner()) / Adminmodus::Programmname(),
                  .Werkzeuge = Adminmodus::WerkzeugOrdner()};
    return AdminBruecke(std::move(laeufer), std::move(ordner), std::move(neu),
                        modell::Bauvorschriften::EigenesSystem() == "windows");
}

bool AdminBruecke::Eingerichtet() const {
    std::error_code fehler;
    return fs::is_regular_file(ordner_.Installierer, fehler) && fs::is_directory(ordner_.Auftraege, fehler);
}

bool AdminBruecke::ZugriffVerweigert(int code, const std::optional<std::string>& ausgabe) {
    if (code == 0 || !ausgabe) return false;
    for (std::string_view zeichen : {"Zugriff verweigert", "Access is denied", "0x80070005", "Accès refusé"})
        if (Text::EnthaeltOhneFall(*ausgabe, zeichen)) return true;
    return false;
}

Prozessausgabe AdminBruecke::AnstossenAsync(const fs::path& auftragsDatei, std::stop_token stop) const {
    if (windows_) return laeufer_("schtasks", {"/run", "/tn", std::string(Aufgabe)}, ordner_.Auftraege, stop);
    return laeufer_("sudo", {"-n", ordner_.Installierer.string(), "--auftrag", fs::absolute(auftragsDatei).string()},
                    ordner_.Auftraege, stop);
}

Prozessausgabe AdminBruecke::Anstossen(const fs::path& datei, std::stop_token stop) const {
    try {
        return AnstossenAsync(datei, stop);
    } catch (const plattform::EinAusgabeFehler& e) {
        Loesche(datei);
        throw UngueltigeOperation(std::string("Der Installierer liess sich nicht starten: ") + e.Meldung());
    } catch (const plattform::AbbruchFehler&) {
        Loesche(datei);
        throw;
    }
}

std::optional<std::string> AdminBruecke::LiesErgebnis(const fs::path& datei) const {
    if (windows_) return plattform::Datei::LiesText(datei);
    return werkzeugwege::Ergebnisdatei::Lies(datei.parent_path(), datei.filename().string());
}

std::string AdminBruecke::AusfuehrenAsync(const std::optional<modell::AdminAuftrag>& auftrag,
                                          std::stop_token stop) const {
    if (!auftrag) throw plattform::ArgumentFehler("Der Auftrag fehlt.", "auftrag");
    if (!Eingerichtet())
        throw UngueltigeOperation(
            "Der Installierer ist nicht eingerichtet: einmal als Admin „orvane-steuerhof-installierer --einrichten“ "
            "ausführen.");
    if (Text::IstLeer(auftrag->Signatur))
        throw UngueltigeOperation(
            "Der Werkzeugkatalog ist nicht signiert (steuerhof-werkzeuge.json.sig fehlt; werkzeuge_signieren) – als "
            "Admin wird nichts installiert.");
    const std::string name = Adminmodus::NeuerAuftragsname();
    const fs::path datei = ordner_.Auftraege / (name + ".json");
    const fs::path ergebnis = ordner_.Auftraege / (name + ".ergebnis.json");
    plattform::Datei::Ersetze(datei, modell::ModellJson::Schreibe(*auftrag));

    auto aus = Anstossen(datei, stop);
    std::optional<std::string> neuText;
    if (windows_ && ZugriffVerweigert(aus.Code, aus.Text) && !Da(ergebnis)) {
        if (!neu_) {
            Loesche(datei);
            throw UngueltigeOperation("Der Installierer liess sich nicht starten (" + std::to_string(aus.Code) +
                                      "): " + std::string(Text::Getrimmt(aus.Text)) +
                                      " – die Einrichtung ist älter als 2.3.0.138: Adminmodus einmal neu einrichten "
                                      "(Tafel, Reiter Geräte, „Adminmodus einrichten“).");
        }
        try {
            neuText = neu_(stop);
        } catch (const UngueltigeOperation& e) {
            Loesche(datei);
            throw UngueltigeOperation(
                std::string("Der Benutzer darf die geplante Aufgabe nicht starten (Einrichtung älter als 2.3.0.138); "
                            "das Neueinrichten scheiterte: ") +
                e.Meldung());
        }
        aus = Anstossen(datei, stop);
    }
    if (aus.Code != 0 && !Da(ergebnis)) {
        Loesche(datei);
        std::string text = "Der Installierer liess sich nicht starten (" + std::to_string(aus.Code) +
                           "): " + std::string(Text::Getrimmt(aus.Text));
        // Where sudo refused, why, and the set-up that mends it.
        if (!windows_ && aus.Text.find("sudo:") != std::string::npos)
            text += " – " + SudoBefund(stop) + "; einrichten mit: " + Einrichtbefehl();
        throw UngueltigeOperation(text);
    }

    {
        Frist frist(stop, warteLimit_);
        while (!Da(ergebnis) && !frist.Token().stop_requested()) Schlafe(frist.Token(), std::chrono::milliseconds(500));
        if (!Da(ergebnis) || frist.Token().stop_requested()) {
            Loesche(datei);
            if (stop.stop_requested()) throw plattform::AbbruchFehler();
            if (!Da(ergebnis)) throw UngueltigeOperation("Der Installierer antwortete nicht.");
        }
        Schlafe(frist.Token(), std::chrono::milliseconds(100));
        if (stop.stop_requested()) {
            Loesche(datei);
            throw plattform::AbbruchFehler();
        }
    }

    std::optional<modell::AdminErgebnis> e;
    if (auto text = LiesErgebnis(ergebnis)) e = modell::ModellJson::Lies<std::optional<modell::AdminErgebnis>>(*text);
    Loesche(ergebnis);
    if (e && e->Gut) {
        if (neuText) return "Adminmodus nachgezogen (SW.41): " + *neuText + "\n" + e->Protokoll;
        return e->Protokoll;
    }
    if (!e || e->Protokoll.empty()) throw UngueltigeOperation("Der Installierer meldete kein Ergebnis.");
    throw UngueltigeOperation(e->Protokoll);
}

std::string AdminBruecke::Einrichtbefehl() const {
    return "sudo " + ordner_.Installierer.string() + " --einrichten " + Kontoname();
}

std::string AdminBruecke::SudoBefund(std::stop_token stop) const {
    // What sudo lists for this account: a rule without password for the installer means the
    // drop-in is there but does not take effect for the order command (a later rule that asks
    // for a password, another command or folder); none, or a list sudo itself guards with a
    // password, means it is missing.
    try {
        const auto liste = laeufer_("sudo", {"-n", "-l"}, ordner_.Auftraege, stop);
        if (liste.Code == 0)
            for (auto zeile : Text::Teile(liste.Text, '\n'))
                if (zeile.find("NOPASSWD:") != std::string_view::npos &&
                    zeile.find(ordner_.Installierer.string()) != std::string_view::npos)
                    return "sudoers-Eintrag passt nicht";
    } catch (const plattform::EinAusgabeFehler&) {
    }
    return "sudoers-Eintrag fehlt";
}

std::optional<std::string> AdminBruecke::PruefenAsync(std::stop_token stop) const {
    std::error_code fehler;
    if (!fs::is_regular_file(ordner_.Installierer, fehler))
        return "der Installierer fehlt (" + ordner_.Installierer.string() + ")";
    if (!fs::is_directory(ordner_.Auftraege, fehler)) return "der Auftragsordner fehlt (" + ordner_.Auftraege.string() + ")";
    // The probe runs as an order runs, through "sudo -n" with the order command: only the
    // installer itself answers it with 0, so a rule that permits the command but asks for a
    // password is no readiness.
    const fs::path probe = fs::absolute(ordner_.Auftraege) / std::string(Adminmodus::Probeauftrag);
    Prozessausgabe aus;
    try {
        aus = windows_ ? laeufer_("schtasks", {"/query", "/tn", std::string(Aufgabe)}, ordner_.Auftraege, stop)
                       : laeufer_("sudo", {"-n", ordner_.Installierer.string(), "--auftrag", probe.string()},
                                  ordner_.Auftraege, stop);
    } catch (const plattform::EinAusgabeFehler& e) {
        return std::string("Prüfung nicht möglich: ") + e.Meldung();
    }
    if (aus.Code == 0) return std::nullopt;
    const std::string zeile = ErsteZeile(aus.Text);
    const std::string detail = std::to_string(aus.Code) + (zeile.empty() ? "" : ": " + zeile);
    if (!windows_) {
        // An installer older than the probe takes it for an order and answers it in a file.
        Loesche(ordner_.Auftraege / (fs::path(Adminmodus::Probeauftrag).stem().string() + ".ergebnis.json"));
        if (aus.Text.find("sudo:") == std::string::npos)
            return "der Installierer beantwortet die Probe nicht (" + detail + "); neu einrichten mit: " + Einrichtbefehl();
        return "sudo erlaubt den Installierer nicht ohne Kennwort (" + SudoBefund(stop) + "; " + detail +
               "); einrichten mit: " + Einrichtbefehl();
    }
    if (ZugriffVerweigert(aus.Code, aus.Text))
        return std::string("der Benutzer darf die geplante Aufgabe nicht starten (Einrichtung älter als 2.3.0.138)");
    return "die geplante Aufgabe „" + std::string(Aufgabe) + "“ fehlt (" + detail + ")";
}

}  // namespace orvane::helfer
