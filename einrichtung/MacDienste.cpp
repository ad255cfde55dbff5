#include "einrichtung/MacDienste.h"

#include <filesystem>

#include "einrichtung/Ordnerkopie.h"
#include "einrichtung/Systemdienste.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLabel = "org.orvane.steuerhof";

std::string ohneSchraegstrich(std::string pfad) {
    while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
    return pfad;
}

}  // namespace

MacDienste::MacDienste(Orte orte, IProzesse& prozesse, std::string heim)
    : UnixDienste(std::move(orte)),
      prozesse_(prozesse),
      heim_(std::move(heim)),
      plist_((fs::path(heim_) / "Library" / "LaunchAgents" / "org.orvane.steuerhof.plist").string()) {}

std::string MacDienste::Agent(std::string_view waechter) const {
    const std::string protokoll = (fs::path(heim_) / "Library" / "Logs" / "orvane-steuerhof.log").string();
    // The watchdog is pointed at the root the setup program fills; its default store is elsewhere.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r\n"
           "<plist version=\"1.0\"><dict>\r\n"
           "  <key>Label</key><string>org.orvane.steuerhof</string>\r\n"
           "  <key>ProgramArguments</key><array><string>" +
           plattform::Text::Maskiert(waechter) + "</string><string>--ort</string><string>" + plattform::Text::Maskiert(Ortsangaben().Programme) +
           "</string></array>\r\n"
           "  <key>RunAtLoad</key><true/>\r\n"
           "  <key>KeepAlive</key><true/>\r\n"
           "  <key>StandardErrorPath</key><string>" +
           plattform::Text::Maskiert(protokoll) +
           "</string>\r\n"
           "</dict></plist>";
}

std::string MacDienste::UidAsync(std::stop_token abbruch) {
    return std::string(plattform::Text::Getrimmt(prozesse_.LaufeAsync("id", {"-u"}, abbruch).Ausgabe));
}

void MacDienste::AutostartEinrichtenAsync(const std::string& waechter, std::stop_token) {
    fs::create_directories(fs::path(plist_).parent_path());
    plattform::Datei::Ersetze(plist_, Agent(waechter));
}

void MacDienste::AutostartEntfernenAsync(std::stop_token abbruch) {
    HelferAnhaltenAsync(abbruch);
    Systemdienste::Weg(plist_);
}

bool MacDienste::AutostartVorhandenAsync(std::stop_token) { return fs::exists(plist_); }

void MacDienste::HelferStartenAsync(std::stop_token abbruch) {
    HelferAnhaltenAsync(abbruch);
    const auto ergebnis = prozesse_.LaufeAsync("launchctl", {"bootstrap", "gui/" + UidAsync(abbruch), plist_}, abbruch);
    if (ergebnis.Code != 0) throw plattform::UngueltigeOperation("Helfer startet nicht: " + ergebnis.Ausgabe);
}

void MacDienste::HelferAnhaltenAsync(std::stop_token abbruch) {
    prozesse_.LaufeAsync("launchctl", {"bootout", "gui/" + UidAsync(abbruch) + "/" + kLabel}, abbruch);
}

void MacDienste::FreigebenAsync(const std::string& programm, std::stop_token abbruch) {
    prozesse_.LaufeAsync("xattr", {"-dr", "com.apple.quarantine", programm}, abbruch);
    // A valid signature is kept; only an unsigned or broken program is signed ad hoc.
    if (prozesse_.LaufeAsync("codesign", {"--verify", programm}, abbruch).Code != 0) {
        prozesse_.LaufeAsync("codesign", {"--force", "--deep", "--sign", "-", programm}, abbruch);
    }
}

void MacDienste::StartpunktAnlegenAsync(const std::string& einrichtung, std::stop_token) {
    const auto stelle = einrichtung.rfind(".app/");
    if (stelle == std::string::npos) return;
    const std::string buendel = einrichtung.substr(0, stelle + 4);
    if (ohneSchraegstrich(buendel) == ohneSchraegstrich(Ortsangaben().Startpunkt)) return;
    Systemdienste::Weg(Ortsangaben().Startpunkt);
    KopiereOrdner(buendel, Ortsangaben().Startpunkt);
}

void MacDienste::StartpunktEntfernen() { Systemdienste::Weg(Ortsangaben().Startpunkt); }

}  // namespace orvane::einrichtung
