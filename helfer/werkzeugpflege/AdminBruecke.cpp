#include "helfer/werkzeugpflege/AdminBruecke.h"

#include <pwd.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "helfer/werkzeugpflege/AdminEinrichtung.h"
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
    // The release's installer lies beside this program, or in its release store.
    std::error_code fehler;
    if (const auto programm = fs::read_symlink("/proc/self/exe", fehler); !fehler)
        ordner.Lieferung = AdminEinrichtung::Finde(programm.parent_path());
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
        // Where sudo refused, why, and the set-up where it mends that.
        if (!windows_ && aus.Text.find("sudo:") != std::string::npos)
            text += " – " + SudoBefund(aus.Text, "", stop);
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

std::string AdminBruecke::Einrichtbefehl(bool neueFassung) const {
    std::error_code fehler;
    fs::path installierer;
    if (!ordner_.Lieferung.empty() && fs::is_regular_file(ordner_.Lieferung, fehler) &&
        !fs::equivalent(ordner_.Lieferung, ordner_.Installierer, fehler))
        installierer = ordner_.Lieferung;
    else if (!neueFassung && fs::is_regular_file(ordner_.Installierer, fehler))
        installierer = ordner_.Installierer;
    if (installierer.empty()) return {};
    return "sudo " + fs::absolute(installierer).string() + " --einrichten " + Kontoname();
}

namespace {

// A command of a rule in sudo's listing, and whether it runs without a password.
struct Regelbefehl {
    std::string Befehl;
    bool OhneKennwort = false;
};

// The commands of the rules sudo lists for this account ("    (root) NOPASSWD: /a, /b"), in the
// order sudo weighs them: the last that matches a command decides.
std::vector<Regelbefehl> Regeln(std::string_view liste) {
    std::vector<Regelbefehl> regeln;
    for (auto zeile : Text::Teile(liste, '\n')) {
        auto rest = Text::Getrimmt(zeile);
        if (!rest.starts_with("(")) continue;
        const auto zu = rest.find(')');
        if (zu == std::string_view::npos) continue;
        rest = Text::Getrimmt(rest.substr(zu + 1));
        bool ohne = false;
        for (auto befehl : Text::Teile(rest, ',')) {
            auto b = Text::Getrimmt(befehl);
            // Tags stand before the command and hold for the following ones of the line.
            for (bool weiter = true; weiter;) {
                weiter = false;
                for (std::string_view marke : {"NOPASSWD:", "PASSWD:", "NOEXEC:", "EXEC:", "SETENV:", "NOSETENV:"})
                    if (b.starts_with(marke)) {
                        if (marke == "NOPASSWD:") ohne = true;
                        if (marke == "PASSWD:") ohne = false;
                        b = Text::Getrimmt(b.substr(marke.size()));
                        weiter = true;
                    }
            }
            if (!b.empty()) regeln.push_back({std::string(b), ohne});
        }
    }
    return regeln;
}

}  // namespace

std::string AdminBruecke::SudoBefund(const std::string& ausgabe, const std::string& detail, std::stop_token stop) const {
    const auto klammer = [&](const std::string& text) { return detail.empty() ? text : text + " (" + detail + ")"; };
    // Where sudo cannot become root at all, no rule of any set-up helps.
    if (ausgabe.find("no new privileges") != std::string::npos)
        return klammer("sudo kann den Installierer hier nicht mit Root-Rechten starten: der Prozess läuft mit „no new "
                       "privileges“ (Container oder Sandbox)");
    for (std::string_view zeichen : {"must be owned by uid", "effective uid is not", "is owned by uid", "PERM_SUDOERS",
                                     "no valid sudoers sources"})
        if (ausgabe.find(zeichen) != std::string::npos)
            return klammer("sudo wirkt hier nicht: in diesem Benutzernamensraum (Container oder Sandbox) wird es nicht "
                           "root");
    if (ausgabe.find("must have a tty") != std::string::npos)
        return klammer("sudo verlangt ein Terminal (Defaults requiretty), das der Helfer nicht hat; die Einrichtung "
                       "ändert daran nichts");
    if (ausgabe.find("password is required") == std::string::npos) return klammer("sudo erlaubt den Installierer nicht");

    // What sudo lists for this account, where it lists without a password: the set-up's rule,
    // and whether a later one that asks for a password overrides it.
    const std::string installierer = ordner_.Installierer.string();
    const std::string probe = installierer + " --auftrag " + fs::absolute(ordner_.Auftraege).string() + "/*";
    std::string befund = "kein sudoers-Eintrag ohne Kennwort";
    bool hilft = true;
    try {
        const auto liste = laeufer_("sudo", {"-n", "-l"}, ordner_.Auftraege, stop);
        if (liste.Code == 0) {
            befund = "sudoers-Eintrag fehlt";
            bool eigene = false, ueberdeckt = false, mitKennwort = false, andere = false;
            for (const auto& regel : Regeln(liste.Text)) {
                const bool installiererRegel = regel.Befehl.starts_with(installierer);
                const bool deckt = regel.Befehl == "ALL" || regel.Befehl == installierer || regel.Befehl == probe;
                if (regel.Befehl == probe && regel.OhneKennwort) {
                    eigene = true;
                    ueberdeckt = false;
                } else if (eigene && deckt && !regel.OhneKennwort) {
                    ueberdeckt = true;
                }
                if (installiererRegel && !regel.OhneKennwort) mitKennwort = true;
                if (installiererRegel && regel.OhneKennwort && regel.Befehl != probe) andere = true;
            }
            if (ueberdeckt) {
                befund = "ein späterer sudoers-Eintrag verlangt ein Kennwort und geht dem der Einrichtung vor";
                hilft = false;
            } else if (mitKennwort) {
                befund = "der sudoers-Eintrag verlangt ein Kennwort";
            } else if (eigene || andere) {
                befund = "sudoers-Eintrag passt nicht";
            }
        }
    } catch (const plattform::EinAusgabeFehler&) {
    }
    const auto einrichten = hilft ? Einrichtbefehl() : std::string();
    return "sudo erlaubt den Installierer nicht ohne Kennwort (" + befund + (detail.empty() ? "" : "; " + detail) + ")" +
           (einrichten.empty() ? "" : "; einrichten mit: " + einrichten);
}

std::optional<std::string> AdminBruecke::PruefenAsync(std::stop_token stop) const {
    std::error_code fehler;
    // A set-up with the release's installer puts both in place.
    const auto mitEinrichtung = [&](std::string text) {
        const auto einrichten = windows_ ? std::string() : Einrichtbefehl(true);
        return einrichten.empty() ? text : text + "; einrichten mit: " + einrichten;
    };
    if (!fs::is_regular_file(ordner_.Installierer, fehler))
        return mitEinrichtung("der Installierer fehlt (" + ordner_.Installierer.string() + ")");
    if (!fs::is_directory(ordner_.Auftraege, fehler))
        return mitEinrichtung("der Auftragsordner fehlt (" + ordner_.Auftraege.string() + ")");
    // The probe runs as an order runs, through "sudo -n" with the order command: only the
    // installer itself answers it in its own words, so a rule that permits the command but asks
    // for a password, or another program in the installer's place, is no readiness.
    const fs::path probe = fs::absolute(ordner_.Auftraege) / std::string(Adminmodus::Probeauftrag);
    Prozessausgabe aus;
    try {
        aus = windows_ ? laeufer_("schtasks", {"/query", "/tn", std::string(Aufgabe)}, ordner_.Auftraege, stop)
                       : laeufer_("sudo", {"-n", ordner_.Installierer.string(), "--auftrag", probe.string()},
                                  ordner_.Auftraege, stop);
    } catch (const plattform::EinAusgabeFehler& e) {
        return std::string("Prüfung nicht möglich: ") + e.Meldung();
    }
    if (aus.Code == 0 && (windows_ || aus.Text.find(Adminmodus::Probeantwort) != std::string::npos)) return std::nullopt;
    const std::string zeile = ErsteZeile(aus.Text);
    const std::string detail = std::to_string(aus.Code) + (zeile.empty() ? "" : ": " + zeile);
    if (!windows_) {
        // An installer older than the probe takes it for an order and answers it in a file.
        Loesche(ordner_.Auftraege / (fs::path(Adminmodus::Probeauftrag).stem().string() + ".ergebnis.json"));
        if (aus.Code != 0 && aus.Text.find("sudo:") != std::string::npos) return SudoBefund(aus.Text, detail, stop);
        // Only another installer than the one in place mends it: the release's.
        const auto einrichten = Einrichtbefehl(true);
        return "der Installierer beantwortet die Probe nicht (" + detail + ")" +
               (einrichten.empty() ? "" : "; neu einrichten mit: " + einrichten);
    }
    if (ZugriffVerweigert(aus.Code, aus.Text))
        return std::string("der Benutzer darf die geplante Aufgabe nicht starten (Einrichtung älter als 2.3.0.138)");
    return "die geplante Aufgabe „" + std::string(Aufgabe) + "“ fehlt (" + detail + ")";
}

}  // namespace orvane::helfer
