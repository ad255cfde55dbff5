/*
 * Registers the program with Windows through three channels: schtasks.exe for the logon task, the
 * user Path through a pair of read and write functions, and PowerShell for the start-menu
 * shortcut. The task is addressed by one fixed name, so creating, starting, stopping, querying and
 * deleting it all meet the same entry. Creating the task or shortcut and starting the helper throw
 * on a nonzero exit code, while stopping and deleting ignore it. Path changes read the whole
 * value, split it, and write it back only when an entry is added or removed.
 */
#include "einrichtung/WindowsDienste.h"

#include <filesystem>

#include "einrichtung/Systemdienste.h"
#include "plattform/Base64.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"
#include "plattform/windows/BenutzerPfad.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAufgabe = "Orvane Steuerhof-Helfer";

// Strips all trailing backslashes, so "C:\Prog\\" and "C:\Prog" compare equal.
std::string ohneRueckstriche(std::string_view text) {
    while (!text.empty() && text.back() == '\\') text.remove_suffix(1);
    return std::string(text);
}

// Sixteen random bytes as 32 lowercase hex digits without hyphens, high half first: 0x3F becomes
// "3f". It keeps the names of concurrent task files apart.
std::string guid() {
    std::uint8_t bytes[16];
    plattform::Zufall::Fuelle(bytes);
    static constexpr char kZiffern[] = "0123456789abcdef";
    std::string text;
    for (auto b : bytes) {
        text += kZiffern[b >> 4];
        text += kZiffern[b & 0xF];
    }
    return text;
}

}  // namespace

// An empty Path is reported as missing; Eintraege treats both alike.
BenutzerPfadZugang BenutzerPfadZugang::System() {
    return {.Lesen = []() -> std::optional<std::string> {
                auto wert = plattform::windows::BenutzerPfad::Lesen();
                if (wert.empty()) return std::nullopt;
                return wert;
            },
            .Schreiben = [](const std::string& text) { plattform::windows::BenutzerPfad::Schreiben(text); }};
}

WindowsDienste::WindowsDienste(Orte orte, IProzesse& prozesse, BenutzerPfadZugang pfad, std::string benutzer,
                               std::string temp)
    : orte_(std::move(orte)),
      prozesse_(prozesse),
      pfad_(std::move(pfad)),
      benutzer_(std::move(benutzer)),
      temp_(std::move(temp)) {}

// Account and arguments are escaped because they land inside XML elements. The trigger names the
// account, so other users' logons don't start the task, and the interactive token needs no stored
// password. PT0S lifts the run time limit, which would otherwise end a long-running helper.
std::string WindowsDienste::Aufgabe(std::string_view waechter) const {
    const std::string benutzer = plattform::Text::Maskiert(benutzer_);
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
           "<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">\r\n"
           "  <RegistrationInfo><Description>Orvane Steuerhof-Helfer (Steuerhof-Einrichtung)</Description>"
           "</RegistrationInfo>\r\n"
           "  <Triggers><LogonTrigger><Enabled>true</Enabled><UserId>" +
           benutzer +
           "</UserId></LogonTrigger></Triggers>\r\n"
           "  <Principals><Principal id=\"Author\"><UserId>" +
           benutzer +
           "</UserId><LogonType>InteractiveToken</LogonType><RunLevel>LeastPrivilege</RunLevel></Principal>"
           "</Principals>\r\n"
           "  <Settings>\r\n"
           "    <MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>\r\n"
           "    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>\r\n"
           "    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>\r\n"
           "    <ExecutionTimeLimit>PT0S</ExecutionTimeLimit>\r\n"
           "    <RestartOnFailure><Interval>PT1M</Interval><Count>3</Count></RestartOnFailure>\r\n"
           "    <Enabled>true</Enabled>\r\n"
           "    <Priority>5</Priority>\r\n"
           "  </Settings>\r\n"
           "  <Actions Context=\"Author\"><Exec><Command>conhost.exe</Command><Arguments>" +
           plattform::Text::Maskiert("--headless \"" + std::string(waechter) + "\"") +
           "</Arguments></Exec></Actions>\r\n"
           "</Task>";
}

// Hands back exit code and output unjudged; each caller decides whether a failure matters.
ProzessErgebnis WindowsDienste::SchtasksAsync(std::vector<std::string> argumente, std::stop_token abbruch) {
    return prozesse_.LaufeAsync("schtasks.exe", argumente, abbruch);
}

// Goes through a temporary file because schtasks takes a full definition only as a file.
void WindowsDienste::AutostartEinrichtenAsync(const std::string& waechter, std::stop_token abbruch) {
    const fs::path datei = fs::path(temp_) / ("steuerhof-aufgabe-" + guid() + ".xml");
    // Declared before the file is written, so the file also goes when writing or the schtasks call
    // throws; the error code keeps the destructor from throwing.
    struct Aufraeumen {
        fs::path pfad;
        ~Aufraeumen() {
            std::error_code fehler;
            fs::remove(pfad, fehler);
        }
    } aufraeumen{datei};
    auto bytes = plattform::Text::Utf16Le(Aufgabe(waechter));
    // The little-endian byte order mark, matching the UTF-16 declared in the XML header.
    bytes.insert(bytes.begin(), {0xFF, 0xFE});
    plattform::Datei::Ersetze(datei, bytes);
    // /F replaces a task of the same name without asking, so setup can be repeated.
    const auto ergebnis = SchtasksAsync({"/Create", "/TN", kAufgabe, "/XML", datei.string(), "/F"}, abbruch);
    if (ergebnis.Code != 0) throw plattform::UngueltigeOperation("Autostart nicht eingerichtet: " + ergebnis.Ausgabe);
}

// Ends the running instance first, since deleting a task doesn't stop it. Both results are
// ignored, so a missing task is no error.
void WindowsDienste::AutostartEntfernenAsync(std::stop_token abbruch) {
    SchtasksAsync({"/End", "/TN", kAufgabe}, abbruch);
    SchtasksAsync({"/Delete", "/TN", kAufgabe, "/F"}, abbruch);
}

bool WindowsDienste::AutostartVorhandenAsync(std::stop_token abbruch) {
    return SchtasksAsync({"/Query", "/TN", kAufgabe}, abbruch).Code == 0;
}

// Stops first because the task's IgnoreNew policy would drop a start request while an instance is
// still running.
void WindowsDienste::HelferStartenAsync(std::stop_token abbruch) {
    HelferAnhaltenAsync(abbruch);
    const auto ergebnis = SchtasksAsync({"/Run", "/TN", kAufgabe}, abbruch);
    if (ergebnis.Code != 0) throw plattform::UngueltigeOperation("Helfer startet nicht: " + ergebnis.Ausgabe);
}

void WindowsDienste::HelferAnhaltenAsync(std::stop_token abbruch) { SchtasksAsync({"/End", "/TN", kAufgabe}, abbruch); }

// Trims the entry and ignores letter case and trailing backslashes on both sides: " c:\prog\"
// matches the root "C:\Prog".
bool WindowsDienste::IstWurzel(std::string_view eintrag) const {
    return plattform::Text::GleichOhneFall(ohneRueckstriche(plattform::Text::Getrimmt(eintrag)),
                                           ohneRueckstriche(orte_.Programme));
}

// Splits at semicolons and drops empty parts: "a;;b;" gives "a" and "b". A missing or empty Path
// gives an empty list.
std::vector<std::string> WindowsDienste::Eintraege() const {
    const std::string wert = pfad_.Lesen().value_or("");
    std::vector<std::string> eintraege;
    std::size_t anfang = 0;
    while (anfang <= wert.size()) {
        auto ende = wert.find(';', anfang);
        if (ende == std::string::npos) ende = wert.size();
        if (ende > anfang) eintraege.push_back(wert.substr(anfang, ende - anfang));
        // Steps past the semicolon; after the last part this exceeds the size and ends the loop.
        anfang = ende + 1;
    }
    return eintraege;
}

namespace {
// Relies on entries being non-empty: an empty first one would get no separator after it.
std::string verbunden(const std::vector<std::string>& eintraege) {
    std::string text;
    for (const auto& eintrag : eintraege) text += (text.empty() ? "" : ";") + eintrag;
    return text;
}
}  // namespace

// The program list is unused, since one Path entry for the root folder covers every program in it.
// The entry is appended last, leaving the order of the others unchanged.
void WindowsDienste::PfadErgaenzen(const std::vector<std::string>&) {
    auto eintraege = Eintraege();
    for (const auto& eintrag : eintraege) {
        if (IstWurzel(eintrag)) return;
    }
    eintraege.push_back(orte_.Programme);
    pfad_.Schreiben(verbunden(eintraege));
}

// Drops every entry that names the root, duplicates included, and leaves the Path unwritten when
// none does.
void WindowsDienste::PfadEntfernen() {
    std::vector<std::string> bleiben;
    bool gefunden = false;
    for (auto& eintrag : Eintraege()) {
        if (IstWurzel(eintrag)) {
            gefunden = true;
        } else {
            bleiben.push_back(std::move(eintrag));
        }
    }
    if (gefunden) pfad_.Schreiben(verbunden(bleiben));
}

void WindowsDienste::FreigebenAsync(const std::string& programm, std::stop_token) {
    // A file that never came from the internet has no such stream; failures change nothing.
    std::error_code fehler;
    // NTFS addresses a named stream as "file:stream", so this removes only the mark and leaves the
    // program itself.
    fs::remove(programm + ":Zone.Identifier", fehler);
}

// Turns it's into 'it''s'. The result includes the outer quotes, so callers insert it into a
// script as it is.
std::string WindowsDienste::Zitiert(std::string_view text) {
    // PowerShell ends a single-quoted string at any of these; doubling keeps each one literal.
    static constexpr std::string_view kZeichen[] = {"'", "\u2018", "\u2019", "\u201A", "\u201B"};
    std::string aus = "'";
    for (std::size_t pos = 0; pos < text.size();) {
        // Text advances byte by byte, but a typographic quote takes several bytes in UTF-8 and
        // must be doubled and skipped as a whole.
        std::size_t laenge = 1;
        for (auto zeichen : kZeichen) {
            if (text.substr(pos).starts_with(zeichen)) {
                aus += zeichen;
                laenge = zeichen.size();
                break;
            }
        }
        aus += text.substr(pos, laenge);
        pos += laenge;
    }
    return aus + "'";
}

// The working directory is everything before the last separator: "C:\a\b.exe" gives "C:\a". A bare
// file name gives an empty one.
std::string WindowsDienste::Skript(std::string_view einrichtung) const {
    const auto trenner = einrichtung.find_last_of("\\/");
    const std::string_view ordner = trenner == std::string_view::npos ? std::string_view{} : einrichtung.substr(0, trenner);
    return "$v = (New-Object -ComObject WScript.Shell).CreateShortcut(" + Zitiert(orte_.Startpunkt) +
           "); $v.TargetPath = " + Zitiert(einrichtung) + "; $v.WorkingDirectory = " + Zitiert(ordner) +
           "; $v.Description = 'Steuerhof-Einrichtung'; $v.Save()";
}

// The shortcut's folder is created first, as saving into a missing one fails. PowerShell expects
// -EncodedCommand as Base64 over UTF-16LE, which also spares the script's quotes any command-line
// quoting.
void WindowsDienste::StartpunktAnlegenAsync(const std::string& einrichtung, std::stop_token abbruch) {
    const auto trenner = orte_.Startpunkt.find_last_of("\\/");
    if (trenner != std::string::npos) fs::create_directories(orte_.Startpunkt.substr(0, trenner));
    const auto kodiert = plattform::Base64::Kodiere(plattform::Text::Utf16Le(Skript(einrichtung)));
    const auto ergebnis = prozesse_.LaufeAsync(
        "powershell.exe", {"-NoProfile", "-NonInteractive", "-EncodedCommand", kodiert}, abbruch);
    if (ergebnis.Code != 0) {
        throw plattform::UngueltigeOperation("Startmenü-Eintrag nicht angelegt: " + ergebnis.Ausgabe);
    }
}

void WindowsDienste::StartpunktEntfernen() { Systemdienste::Weg(orte_.Startpunkt); }

}  // namespace orvane::einrichtung
