#include "einrichtung/LinuxDienste.h"

#include <filesystem>

#include "einrichtung/Einrichtungssymbol.h"
#include "einrichtung/Systemdienste.h"
#include "plattform/Zugriffsrechte.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEinheit = "orvane-steuerhof.service";

bool leer(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// A unit's quoted word: C-style escapes for '\' and '"' and the specifier '%' doubled, so a home
// with blanks or '%' still names the program. Only arguments expand variables, so only they get
// '$' doubled; in the program word "$$" would stay as it is.
std::string einheitWort(std::string_view text, bool argument) {
    std::string wort = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') wort += '\\';
        if (c == '%' || (argument && c == '$')) wort += c;
        wort += c;
    }
    return wort + "\"";
}

// A desktop entry's quoted argument: '"', '`', '$' and '\' escaped inside the quotes, then the
// string value's own backslash escape on top, and '%' doubled for the field codes.
std::string eintragWort(std::string_view text) {
    std::string zitiert;
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') zitiert += '\\';
        zitiert += c;
    }
    std::string wort = "\"";
    for (char c : zitiert) {
        if (c == '\\') wort += '\\';
        if (c == '%') wort += '%';
        wort += c;
    }
    return wort + "\"";
}

}  // namespace

LinuxDienste::LinuxDienste(Orte orte, IProzesse& prozesse, std::string heim, std::string xdgKonfiguration)
    : UnixDienste(std::move(orte)), prozesse_(prozesse), heim_(std::move(heim)) {
    const fs::path konfiguration = leer(xdgKonfiguration) ? fs::path(heim_) / ".config" : fs::path(xdgKonfiguration);
    datei_ = (konfiguration / "systemd" / "user" / kEinheit).string();
}

std::string LinuxDienste::Symbolpfad() const {
    return (fs::path(Ortsangaben().Startpunkt).parent_path().parent_path() / "icons" / "hicolor" / "256x256" /
            "apps" / "orvane-steuerhof-einrichtung.png")
        .string();
}

std::string LinuxDienste::Einheit(std::string_view waechter) const {
    // The watchdog is pointed at the root the setup program fills; its default store is elsewhere.
    return "[Unit]\r\n"
           "Description=Orvane Steuerhof-Helfer\r\n"
           "\r\n"
           "[Service]\r\n"
           "ExecStart=" +
           einheitWort(waechter, false) + " --ort " + einheitWort(Ortsangaben().Programme, true) +
           "\r\n"
           "Restart=always\r\n"
           "RestartSec=10\r\n"
           "\r\n"
           "[Install]\r\n"
           "WantedBy=default.target\r\n";
}

std::string LinuxDienste::Eintrag(std::string_view einrichtung) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Steuerhof-Einrichtung\n"
           "Comment=Steuerhof auf diesem Rechner einrichten oder entfernen\n"
           "Exec=" +
           eintragWort(einrichtung) +
           "\n"
           "Icon=orvane-steuerhof-einrichtung\n"
           "Terminal=false\n"
           "Categories=Utility;\n"
           "StartupWMClass=org.orvane.steuerhof.einrichtung\n";
}

ProzessErgebnis LinuxDienste::SystemctlAsync(const std::vector<std::string>& argumente, std::stop_token abbruch) {
    std::vector<std::string> alle{"--user"};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    return prozesse_.LaufeAsync("systemctl", alle, abbruch);
}

void LinuxDienste::AutostartEinrichtenAsync(const std::string& waechter, std::stop_token abbruch) {
    // The unit decides which program runs as the operator at logon: its folders and the file are
    // never writable by others, whatever the umask.
    plattform::Zugriffsrechte::LegeOrdnerAn(fs::path(datei_).parent_path(), plattform::Zugriffsrechte::LesbarerOrdner);
    plattform::Datei::Ersetze(datei_, Einheit(waechter));
    SystemctlAsync({"daemon-reload"}, abbruch);
    SystemctlAsync({"enable", kEinheit}, abbruch);
    SystemctlAsync({"import-environment", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"}, abbruch);
}

void LinuxDienste::AutostartEntfernenAsync(std::stop_token abbruch) {
    if (!AutostartVorhandenAsync(abbruch)) return;
    SystemctlAsync({"disable", "--now", kEinheit}, abbruch);
    Systemdienste::Weg(datei_);
    SystemctlAsync({"daemon-reload"}, abbruch);
}

bool LinuxDienste::AutostartVorhandenAsync(std::stop_token) { return fs::exists(datei_); }

void LinuxDienste::HelferStartenAsync(std::stop_token abbruch) {
    const auto ergebnis = SystemctlAsync({"restart", kEinheit}, abbruch);
    if (ergebnis.Code != 0) throw plattform::UngueltigeOperation("Helfer startet nicht: " + ergebnis.Ausgabe);
}

void LinuxDienste::HelferAnhaltenAsync(std::stop_token abbruch) { SystemctlAsync({"stop", kEinheit}, abbruch); }

void LinuxDienste::FreigebenAsync(const std::string&, std::stop_token) {}

void LinuxDienste::StartpunktAnlegenAsync(const std::string& einrichtung, std::stop_token) {
    const fs::path eintrag(Ortsangaben().Startpunkt);
    plattform::Zugriffsrechte::LegeOrdnerAn(eintrag.parent_path(), plattform::Zugriffsrechte::LesbarerOrdner);
    const fs::path symbol(Symbolpfad());
    plattform::Zugriffsrechte::LegeOrdnerAn(symbol.parent_path(), plattform::Zugriffsrechte::LesbarerOrdner);
    const auto bytes = Einrichtungssymbol();
    if (bytes.empty()) throw plattform::UngueltigeOperation("Symbol einrichtung.png fehlt im Programm.");
    plattform::Datei::Ersetze(symbol, bytes);
    plattform::Datei::Ersetze(eintrag, Eintrag(einrichtung));
}

void LinuxDienste::StartpunktEntfernen() {
    Systemdienste::Weg(Ortsangaben().Startpunkt);
    Systemdienste::Weg(Symbolpfad());
}

}  // namespace orvane::einrichtung
