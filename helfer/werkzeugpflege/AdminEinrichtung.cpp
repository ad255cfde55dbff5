/*
 * Turns a request for admin mode into one elevated command line and, once that has run, into a new
 * value at werkzeuge.modus in the settings file. Aufruf and AufrufAbmelden only build a
 * Startbeschreibung; MitAdminAsync runs it through the injected hook or StartenAsync and rewords
 * failures for the user. ModusSetzen comes last in both flows, so an exception on the way leaves
 * the settings as they were. BenutzermodusEinschalten needs no raised rights and goes straight to
 * the settings. The target system is a string kept in the object, not a compile-time switch, so
 * commands for another system can be built too.
 */
#include "helfer/werkzeugpflege/AdminEinrichtung.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>

#include "kunde/AndereKiEinbindung.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/ressourcen/Adminmodus.h"
#include "modell/ressourcen/Fassungsnummer.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "plattform/windows/Erhoehungsfehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Adminmodus;
using plattform::UngueltigeOperation;

namespace {

// ModusSetzen writes the result back, so a root that is an array or a bare number must end in an
// exception here and not be replaced by new settings.
plattform::JsonWert LiesObjekt(const fs::path& pfad) {
    auto wurzel = plattform::Json::Lies(plattform::Datei::LiesText(pfad));
    if (!wurzel.is_object()) throw plattform::UngueltigeDaten(pfad.string() + " ist kein JSON-Objekt.");
    return wurzel;
}

// The path is pasted between double quotes into AppleScript source. A quote would end that literal
// early and a backslash would start an escape, so both are refused, not escaped. Blanks are fine,
// because "quoted form of" quotes the value for the shell.
void PruefeMacPfad(const std::string& installierer) {
    if (installierer.find('"') != std::string::npos || installierer.find('\\') != std::string::npos)
        throw UngueltigeOperation("Der Pfad des Installierers ist ungeeignet: " + installierer);
}

}  // namespace

AdminEinrichtung::AdminEinrichtung(fs::path einstellungen, fs::path installierer, StartHaken haken,
                                   std::optional<std::string> system, std::optional<std::string> benutzer)
    : einstellungen_(std::move(einstellungen)),
      installierer_(std::move(installierer)),
      haken_(std::move(haken)),
      system_(system.value_or(std::string(modell::Bauvorschriften::EigenesSystem()))),
      benutzer_(std::move(benutzer)) {}

// The installer beside the program wins; otherwise the active version under the fixed folder is
// tried, for example fassungen/1.4.0/ plus the program name. If neither is a regular file, the
// first path comes back although nothing is there, so a caller must still check it, as
// PruefeInstallierer does.
fs::path AdminEinrichtung::Finde(const fs::path& programmordner) {
    const fs::path a = programmordner / Adminmodus::Programmname();
    std::error_code fehler;
    if (fs::is_regular_file(a, fehler)) return a;
    const fs::path fest = kunde::AndereKiEinbindung::FesterOrdner(programmordner);
    auto aktiv = AktiveFassung(fest / "stand.json");
    if (!aktiv) return a;
    const fs::path b = fest / "fassungen" / *aktiv / Adminmodus::Programmname();
    return fs::is_regular_file(b, fehler) ? b : a;
}

// A missing file, unreadable JSON, a wrong type and an invalid version all give nullopt, so Finde
// can fall back without handling errors.
std::optional<std::string> AdminEinrichtung::AktiveFassung(const fs::path& standDatei) {
    try {
        if (!fs::exists(standDatei)) return std::nullopt;
        auto wurzel = plattform::Json::Lies(plattform::Datei::LiesText(standDatei));
        if (!wurzel.is_object() || !wurzel.contains("aktiv") || !wurzel["aktiv"].is_string()) return std::nullopt;
        auto aktiv = wurzel["aktiv"].get<std::string>();
        // Finde uses this text as a folder name, so it has to pass as a version number first.
        if (!modell::Fassungsnummer::Gueltig(aktiv)) return std::nullopt;
        return aktiv;
    } catch (const plattform::Fehler&) {
    } catch (const fs::filesystem_error&) {
    }
    return std::nullopt;
}

// Accepts 1 to 64 ASCII letters, digits, '-', '.' and '_'. A leading '-' is refused because the
// installer could take the name for an option; "anna-b" passes, "-anna" and "anna b" do not. The
// empty check must come first, as name[0] is read after it.
bool AdminEinrichtung::Sicher(std::string_view name) {
    if (name.empty() || name.size() > 64 || name[0] == '-') return false;
    for (char c : name) {
        const bool gut = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_';
        if (!gut) return false;
    }
    return true;
}

// Windows identifies the user by SID, the other systems by account name, so each branch has its
// own check before the value enters a command line. If both flags are set, windows wins; if
// neither is, the pkexec form is built.
Startbeschreibung AdminEinrichtung::Aufruf(const std::string& installierer, const std::string& benutzer, bool windows,
                                           bool macos) {
    if (windows) {
        if (!Adminmodus::GueltigeSid(benutzer)) throw UngueltigeOperation("Ungültige SID „" + benutzer + "“.");
        return {.Programm = installierer, .Argumente = {"--einrichten", benutzer}, .Verb = "runas", .Erfassen = false};
    }
    if (!Sicher(benutzer)) throw UngueltigeOperation("Ungültiger Benutzername „" + benutzer + "“.");
    if (macos) {
        PruefeMacPfad(installierer);
        // For /opt/x and anna the script reads: do shell script (quoted form of "/opt/x") & "
        // --einrichten " & (quoted form of "anna") with administrator privileges. The name needs
        // no PruefeMacPfad, since Sicher has already ruled out quotes and backslashes.
        return {.Programm = "/usr/bin/osascript",
                .Argumente = {"-e", "do shell script (quoted form of \"" + installierer +
                                        "\") & \" --einrichten \" & (quoted form of \"" + benutzer +
                                        "\") with administrator privileges"},
                .Erfassen = true};
    }
    return {.Programm = "pkexec", .Argumente = {installierer, "--einrichten", benutzer}, .Erfassen = true};
}

Startbeschreibung AdminEinrichtung::AufrufAbmelden(const std::string& installierer, bool windows, bool macos,
                                                   bool programm, bool werkzeuge) {
    std::vector<std::string> liste{"--abmelden"};
    if (programm) liste.emplace_back("--programm");
    if (werkzeuge) liste.emplace_back("--werkzeuge");
    if (windows) return {.Programm = installierer, .Argumente = liste, .Verb = "runas", .Erfassen = false};
    if (macos) {
        PruefeMacPfad(installierer);
        // The flags are fixed words without blanks or quotes, so they can be joined into one
        // literal. With both options set it becomes " --abmelden --programm --werkzeuge"; the
        // leading blank separates it from the quoted path.
        std::string teile;
        for (const auto& t : liste) teile += (teile.empty() ? "" : " ") + t;
        return {.Programm = "/usr/bin/osascript",
                .Argumente = {"-e", "do shell script (quoted form of \"" + installierer + "\") & \" " + teile +
                                        "\" with administrator privileges"},
                .Erfassen = true};
    }
    // pkexec expects the program to run as its first argument, ahead of that program's own flags.
    liste.insert(liste.begin(), installierer);
    return {.Programm = "pkexec", .Argumente = liste, .Erfassen = true};
}

// A name given to the constructor wins, in upper case on Windows, so "s-1-5-21" becomes
// "S-1-5-21". Without one, Windows throws, while the other systems ask the account database and
// then USER. An empty result is possible and is turned down later by Sicher in Aufruf.
std::string AdminEinrichtung::Benutzername() const {
    if (benutzer_) return system_ == "windows" ? plattform::Text::Gross(*benutzer_) : *benutzer_;
    if (system_ == "windows") throw UngueltigeOperation("Die SID des Benutzers ist unbekannt.");
    // The signed-in account, not an effective user a set-uid start may have given us.
    if (const passwd* eintrag = ::getpwuid(::getuid()); eintrag && eintrag->pw_name) return eintrag->pw_name;
    if (const char* name = std::getenv("USER")) return name;
    return {};
}

void AdminEinrichtung::PruefeInstallierer() const {
    std::error_code fehler;
    if (!fs::exists(installierer_, fehler))
        throw UngueltigeOperation("Der Installierer fehlt in dieser Fassung (" + installierer_.string() +
                                  "; auch nicht in der aktiven Fassung unter fassungen/).");
}

// The installer is checked before the user sees a prompt. MitAdminAsync returns only on exit code
// 0, so reaching ModusSetzen means the installer reported success; moving that call up would
// record admin mode even after a refused prompt.
std::string AdminEinrichtung::EinrichtenAsync(std::stop_token stop) {
    PruefeInstallierer();
    MitAdminAsync(Aufruf(installierer_.string(), Benutzername(), system_ == "windows", system_ == "osx"), "eingerichtet",
                  stop);
    ModusSetzen(einstellungen_, "admin");
    return "Installierer eingerichtet (" + Adminmodus::ProgrammOrdner(system_) + "), Modus admin in " +
           einstellungen_.string() + " gesetzt.";
}

std::string AdminEinrichtung::BeendenAsync(bool programm, bool werkzeuge, std::stop_token stop) {
    PruefeInstallierer();
    MitAdminAsync(AufrufAbmelden(installierer_.string(), system_ == "windows", system_ == "osx", programm, werkzeuge),
                  "abgemeldet", stop);
    ModusSetzen(einstellungen_, "benutzer");
    std::string text = "Adminmodus beendet: Installierer abgemeldet";
    if (programm)
        text += ", " + Adminmodus::ProgrammOrdner(system_) + " und " + Adminmodus::AuftragsOrdner(system_) + " entfernt";
    else
        text += " (das Programm bleibt in " + Adminmodus::ProgrammOrdner(system_) + ")";
    if (werkzeuge) text += ", systemweite Werkzeuge in " + Adminmodus::WerkzeugOrdner(system_) + " entfernt";
    return text + "; Modus benutzer in " + einstellungen_.string() + " gesetzt.";
}

// Returns normally only for exit code 0. A refused Windows prompt, a failed start and a non-zero
// code each become an UngueltigeOperation with its own text; `wort` completes the sentence "wurde
// nicht ...".
void AdminEinrichtung::MitAdminAsync(const Startbeschreibung& start, std::string_view wort, std::stop_token stop) {
    int code = 0;
    try {
        // A hook given to the constructor replaces the real process start; an empty std::function
        // counts as none.
        code = haken_ ? haken_(start, stop) : StartenAsync(start, stop);
    } catch (const plattform::windows::Erhoehungsfehler& e) {
        if (e.Code() == plattform::windows::Erhoehungsfehler::VomBenutzerAbgelehnt)
            throw UngueltigeOperation("Die Adminabfrage wurde abgelehnt – nichts geändert.");
        throw UngueltigeOperation(std::string("Der Installierer liess sich nicht starten: ") + e.Meldung());
    } catch (const plattform::EinAusgabeFehler& e) {
        throw UngueltigeOperation(std::string("Der Installierer liess sich nicht starten: ") + e.Meldung());
    }
    if (code == 0) return;
    const std::string anfang = "Der Installierer wurde nicht " + std::string(wort) + " (Rückgabe " + std::to_string(code);
    // pkexec returns 126 when its prompt is dismissed and 127 when authorisation fails, and
    // osascript ends with 1 on a script error such as a cancelled prompt. An installer can exit
    // with 1 as well, so the message only asks whether the prompt was refused.
    if (code == -128 || code == 1 || code == 126 || code == 127)
        throw UngueltigeOperation(anfang + "; Adminabfrage abgelehnt?).");
    throw UngueltigeOperation(anfang + ").");
}

int AdminEinrichtung::StartenAsync(const Startbeschreibung& start, std::stop_token stop) {
    return StartenAsync(start, Standardlimit, stop);
}

int AdminEinrichtung::StartenAsync(const Startbeschreibung& start, std::chrono::milliseconds limit,
                                   std::stop_token stop) {
    // The shell verb exists only on Windows; this build has no elevation prompt of that kind.
    if (start.Verb) throw plattform::NichtUnterstuetzt("Der Start mit „" + *start.Verb + "“ gibt es nur unter Windows.");
    auto e = plattform::Prozess::Laufe(
        {.Programm = start.Programm, .Argumente = start.Argumente, .Sammeln = start.Erfassen, .Zeitlimit = limit}, stop);
    // Cancelling and running out of time are sorted out before the exit code is used, so neither
    // can pass for a result of the installer.
    if (e.Abgebrochen) throw plattform::AbbruchFehler();
    if (e.ZeitUeberschritten) {
        // Rounds to one decimal: 900000 ms gives 15, and 100000 ms gives 1.667, then 16.67, 17 and
        // finally 1.7.
        const double minuten = std::round(static_cast<double>(limit.count()) / 60000.0 * 10.0) / 10.0;
        throw UngueltigeOperation("Keine Antwort innert " + plattform::Text::Zahl(minuten) +
                                  " Minuten (Adminabfrage offen gelassen oder Installierer hängt) – abgebrochen.");
    }
    return e.Code;
}

std::string AdminEinrichtung::BenutzermodusEinschalten() {
    auto wurzel = LiesObjekt(einstellungen_);
    if (wurzel.contains("werkzeuge") && wurzel["werkzeuge"].is_object()) {
        const auto& w = wurzel["werkzeuge"];
        if (w.contains("modus") && w["modus"].is_string()) {
            auto modus = w["modus"].get<std::string>();
            // Only a missing, non-text or empty mode and "aus" count as switched off. An existing
            // "admin" is therefore reported and never lowered to "benutzer" here.
            if (!modus.empty() && modus != "aus") return "Die Werkzeugpflege ist schon eingeschaltet (Modus " + modus + ").";
        }
    }
    ModusSetzen(einstellungen_, "benutzer");
    return "Werkzeugpflege im Benutzermodus eingeschaltet (" + einstellungen_.string() + ").";
}

// Reads the whole file, changes one value and writes everything back, so other settings survive.
// If "werkzeuge" is missing or not an object, it is replaced by an empty object first, because a
// key can't be set inside a text or a number.
void AdminEinrichtung::ModusSetzen(const fs::path& einstellungen, std::string_view modus) {
    auto wurzel = LiesObjekt(einstellungen);
    if (!wurzel.contains("werkzeuge") || !wurzel["werkzeuge"].is_object()) wurzel["werkzeuge"] = plattform::JsonWert::object();
    wurzel["werkzeuge"]["modus"] = std::string(modus);
    // The file holds the computer's key: owner only, also when it was readable by others before.
    plattform::Datei::SchreibeGeschuetzt(einstellungen, plattform::Json::SchreibeKonfiguration(wurzel));
}

}  // namespace orvane::helfer
