// The offer and branch reports. The service hands orders only to computers that can carry them
// out, so every helper reports the rules it may run and the order kinds it takes, and which
// origin branches each project's repository knows, so that orders can name branches. Neither
// takes the one-order lock: the reports run beside a running order.

#include <sys/utsname.h>

#include <set>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/ki/Anschluesse.h"
#include "helfer/ki/KiWerkzeuge.h"
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::Text;

void Bauausfuehrer::AngebotMeldenAsync(std::stop_token stop, bool erzwingen) {
    PruefeOffen();
    std::set<std::string> namen;
    std::set<std::string> gesehen;
    const auto system = modell::Bauvorschriften::EigenesSystem();
    for (const auto& ordner : alleRepos_()) {
        if (!gesehen.insert(ordner).second) continue;
        for (const auto& regel : VorschriftenAusOriginAsync(ordner, stop, erzwingen))
            if (regel.System == system && einstellungen_.DarfBauen(regel.Name)) namen.insert(regel.Name);
    }
    if (anschluesse_)
        for (auto& name : anschluesse_->Angebot()) namen.insert(std::move(name));
    if (kiWerkzeuge_)
        for (auto& name : kiWerkzeuge_->Angebot()) namen.insert(std::move(name));
    if (reiniger_) namen.insert("reinigen");
    if (pfleger_) {
        const bool an = pfleger_->Eingeschaltet();
        if (an) namen.insert({"werkzeug-installieren", "werkzeug-entfernen", "pruefung-beheben"});
        if (an && pfleger_->Aktivierungen()) namen.insert({"werkzeug-aktivieren", "werkzeug-deaktivieren"});
        if (admin_) namen.insert({"admin-einrichten", "admin-beenden"});
        if (!an && admin_) namen.insert("werkzeuge-einschalten");
    }
    namen.insert("zweig-senden");
    if (fremdquelle_) {
        IsolationLesenAsync(stop);
        for (auto& name : FremdbauAngebot()) namen.insert(std::move(name));
    }

    baukunde_->AngebotAsync(modell::RechnerAngebot{.Rechner = einstellungen_.RechnerName(),
                                                   .System = std::string(system),
                                                   .Architektur = Architektur(),
                                                   .Vorschriften = modell::ListeVon(std::vector<std::string>(
                                                       namen.begin(), namen.end()))},
                            stop);
    if (projekte_) ZweigeMeldenAsync(projekte_(), stop);
}

bool Bauausfuehrer::AngebotAuffrischenAsync(std::stop_token stop) {
    PruefeOffen();
    if (!baukunde_->AngebotErneuernAsync(einstellungen_.RechnerName(), stop)) return false;
    AngebotMeldenAsync(std::move(stop), true);
    return true;
}

void Bauausfuehrer::ZweigeMeldenAsync(const std::vector<std::pair<std::string, std::string>>& paare,
                                      std::stop_token stop) {
    std::map<std::string, modell::Liste<std::string>> zweige;
    std::set<std::string> gesehen;
    for (const auto& [projekt, ordner] : paare) {
        if (!gesehen.insert(projekt).second) continue;
        Prozessausgabe ergebnis;
        try {
            ergebnis = ProzessStarter::LaufeAsync(
                "git", {"-C", ordner, "for-each-ref", "--format=%(refname:lstrip=3)", "refs/remotes/origin"}, ordner,
                stop);
        } catch (const plattform::EinAusgabeFehler& e) {
            Fehlermeldung("Zweige von " + projekt + ": " + e.what());
            continue;
        } catch (const plattform::UngueltigeOperation& e) {
            Fehlermeldung("Zweige von " + projekt + ": " + e.what());
            continue;
        }
        if (ergebnis.Code != 0) continue;
        std::vector<std::string> namen;
        for (auto zeile : Text::Teile(ergebnis.Text, '\n')) {
            auto name = std::string(Text::Getrimmt(zeile));
            if (name.empty() || name == "HEAD" || !modell::Bauvorschriften::GueltigerStand(name)) continue;
            namen.push_back(std::move(name));
            if (namen.size() == 2000) break;
        }
        if (!namen.empty()) zweige[projekt] = modell::ListeVon(std::move(namen));
    }
    if (zweige.empty()) return;
    dienst_->ZweigeAsync(
        modell::ZweigMeldung{.Rechner = einstellungen_.RechnerName(), .Zweige = modell::TabelleVon(std::move(zweige))},
        stop);
}

std::string Bauausfuehrer::Architektur(std::string_view maschine) {
    if (maschine == "x86_64" || maschine == "amd64" || maschine == "AMD64") return "X64";
    if (maschine == "aarch64" || maschine == "arm64" || maschine == "ARM64") return "Arm64";
    if (maschine == "i386" || maschine == "i486" || maschine == "i586" || maschine == "i686" || maschine == "x86")
        return "X86";
    if (maschine.rfind("arm", 0) == 0) return "Arm";
    return std::string(maschine);
}

std::string Bauausfuehrer::Architektur() {
    utsname name{};
    if (::uname(&name) != 0) return "X64";
    return Architektur(name.machine);
}

}  // namespace orvane::helfer
