#include "installierer/Program.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "installierer/AdminAbmeldung.h"
#include "installierer/AdminLauf.h"
#include "installierer/Adminmodus.h"
#include "installierer/Ordnergriff.h"
#include "installierer/Ordnerkette.h"
#include "installierer/Rootlauf.h"
#include "installierer/Unixrechte.h"
#include "modell/ressourcen/Adminmodus.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"

namespace orvane::installierer {

namespace fs = std::filesystem;

namespace {

std::string Voll(const fs::path& pfad) { return AdminAbmeldung::Voll(pfad); }

// Characters that stand for themselves in a sudoers command line; anything else could widen it.
bool SudoersTauglich(std::string_view pfad) {
    return !pfad.empty() && std::all_of(pfad.begin(), pfad.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
               c == '_' || c == '-';
    });
}

}  // namespace

Program::Program(Rahmen rahmen)
    : r_(std::move(rahmen)), aus_(r_.Aus ? *r_.Aus : std::cout), fehler_(r_.Fehler ? *r_.Fehler : std::cerr) {}

Rahmen Program::Systemrahmen(std::string schluessel) {
    Rahmen rahmen;
#ifdef __APPLE__
    rahmen.System = "osx";
#else
    rahmen.System = "linux";
#endif
    rahmen.Erhoeht = ::geteuid() == 0;
    std::error_code fehler;
    auto eigen = fs::read_symlink("/proc/self/exe", fehler);
    if (!fehler) rahmen.EigenerPfad = eigen;
    rahmen.Schluessel = std::move(schluessel);
    if (rahmen.Erhoeht) rahmen.Vorbereiten = Rootlauf::Vorbereite;
    return rahmen;
}

int Program::Hauptprogramm(Rahmen rahmen, int argc, char** argv) {
    Program programm(std::move(rahmen));
    try {
        return programm.Main(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        // Kinds the program does not expect (a folder that cannot be created, a download that ran
        // into its time-out) still end with one line and a failure code.
        programm.fehler_ << "Installierer: " << e.what() << std::endl;
        return 1;
    }
}

fs::path Program::Ort(const std::string& systemPfad) const {
    if (r_.System == "windows") {
        std::string pfad;
        for (char c : systemPfad)
            if (c != ':') pfad.push_back(c == '\\' ? '/' : c);
        return r_.Wurzel / pfad;
    }
    return r_.Wurzel / fs::path(systemPfad).relative_path();
}

fs::path Program::ProgrammOrdner() const { return Ort(modell::Adminmodus::ProgrammOrdner(r_.System)); }
fs::path Program::AuftragsOrdner() const { return Ort(modell::Adminmodus::AuftragsOrdner(r_.System)); }
fs::path Program::WerkzeugOrdner() const { return Ort(modell::Adminmodus::WerkzeugOrdner(r_.System)); }
fs::path Program::DotnetOrdner() const { return ProgrammOrdner().parent_path().parent_path() / "dotnet"; }

std::shared_ptr<const plattform::WebHttp> Program::Http() const {
    return werkzeugwege::Werkzeugwege::Kunde(Kennung, r_.Http);
}

int Program::Main(const std::vector<std::string>& argumente) {
    try {
        if (argumente.empty()) {
            fehler_ << Aufruf << std::endl;
            return 2;
        }
        const auto& befehl = argumente[0];
        const std::vector<std::string> flags(argumente.begin() + 1, argumente.end());
        const bool gueltig =
            befehl == "--einrichten" ||
            (befehl == "--abmelden" &&
             std::all_of(flags.begin(), flags.end(),
                         [](const std::string& f) { return f == "--programm" || f == "--werkzeuge"; })) ||
            (befehl == "--auftraege" && argumente.size() == 1) || (befehl == "--auftrag" && argumente.size() == 2);
        if (!gueltig) {
            fehler_ << Aufruf << std::endl;
            return 2;
        }
        if (r_.Vorbereiten)
            if (auto abgelehnt = r_.Vorbereiten()) {
                fehler_ << "Installierer: " << *abgelehnt << std::endl;
                return 1;
            }
        if (befehl == "--einrichten") return Einrichten(argumente);
        if (befehl == "--abmelden") return Abmelden(flags);
        if (befehl == "--auftraege") return AuftraegeAsync();
        return AuftragAsync(argumente[1]);
    } catch (const plattform::EinAusgabeFehler& e) {
        fehler_ << "Installierer: " << e.Meldung() << std::endl;
    } catch (const plattform::ZugriffVerweigert& e) {
        fehler_ << "Installierer: " << e.Meldung() << std::endl;
    } catch (const plattform::UngueltigeOperation& e) {
        fehler_ << "Installierer: " << e.Meldung() << std::endl;
    } catch (const plattform::ArgumentFehler& e) {
        fehler_ << "Installierer: " << e.Meldung() << std::endl;
    }
    return 1;
}

int Program::Laufe(const std::string& programm, const std::vector<std::string>& argumente) {
    constexpr int Sekunden = 120;
    int code;
    try {
        if (r_.System == "windows") {
            code = r_.Windows->Laufe(programm, argumente, Sekunden);
        } else {
            std::optional<plattform::Prozess> prozess;
            try {
                prozess.emplace(plattform::Prozess::Starte({.Programm = programm, .Argumente = argumente}));
            } catch (const plattform::EinAusgabeFehler&) {
                throw plattform::EinAusgabeFehler(programm + " liess sich nicht starten.");
            }
            code = Unixrechte::Warte(&*prozess, std::chrono::seconds(Sekunden), fs::path(programm).filename().string());
        }
    } catch (const plattform::AbbruchFehler& e) {
        throw plattform::UngueltigeOperation(e.Meldung());
    }
    if (code != 0) fehler_ << "Installierer: " << programm << " endete mit " << code << "." << std::endl;
    return code;
}

fs::path Program::Kopieren() {
    fs::path ordner = ProgrammOrdner();
    const fs::path ziel = ordner / modell::Adminmodus::Programmname(r_.System);
    if (r_.System == "windows")
        fs::create_directories(ordner);
    else
        ordner = Sichere(ordner);
    if (!r_.EigenerPfad) throw plattform::UngueltigeOperation("Eigener Pfad unbekannt.");
    // The running program's path has its links resolved, so it is compared with the real place.
    const auto eigen = Voll(*r_.EigenerPfad);
    const auto echt = Voll(ordner / ziel.filename());
    const bool gleich = r_.System == "windows" ? plattform::Text::GleichOhneFall(eigen, echt) : eigen == echt;
    if (!gleich) {
        // Through a neighbour and a rename: the old copy may be running.
        if (r_.System == "windows") {
            plattform::Datei::Ersetze(ziel, plattform::Datei::LiesBytes(*r_.EigenerPfad));
        } else {
            // 0755 from the neighbour's creation on: sudo runs this file as root.
            Ordnergriff(ordner).Ersetze(ziel.filename().string(), plattform::Datei::LiesText(*r_.EigenerPfad), 0755);
        }
    }
    return ziel;
}

fs::path Program::Sichere(const fs::path& ordner) { return Ordnerkette::Sichere(r_.Wurzel, ordner, gesichert_); }

fs::path Program::Echt(const fs::path& ordner) const {
    if (r_.System == "windows") return ordner;
    return Ordnerkette::Ziel(r_.Wurzel, ordner);
}

fs::path Program::EchterAuftragsOrdner() const {
    const auto auftraege = AuftragsOrdner();
    return Echt(auftraege.parent_path()) / auftraege.filename();
}

int Program::Einrichten(const std::vector<std::string>& argumente) {
    std::optional<std::string> benutzer;
    if (argumente.size() > 1) benutzer = argumente[1];
    if (r_.System == "windows") return EinrichtenWindows(benutzer);
    return EinrichtenUnix(benutzer);
}

int Program::EinrichtenWindows(std::optional<std::string> sid) {
    if (!sid) {
        sid = r_.Windows->BenutzerSid();
        if (sid) sid = plattform::Text::Gross(*sid);
    }
    if (!modell::Adminmodus::GueltigeSid(sid)) {
        fehler_ << "Installierer: unter Windows --einrichten [<SID des Benutzers>]." << std::endl;
        return 2;
    }
    if (!r_.Windows->Erhoeht()) {
        // The start right goes to the user who ran the command, also when another account
        // confirms the raised start.
        if (!r_.EigenerPfad) throw plattform::UngueltigeOperation("Eigener Pfad unbekannt.");
        auto code = r_.Windows->StarteErhoeht(*r_.EigenerPfad, {"--einrichten", *sid});
        return code ? *code : 1;
    }
    const auto programm = Kopieren();
    const auto auftraege = AuftragsOrdner();
    fs::create_directories(auftraege);
    fs::create_directories(WerkzeugOrdner());
    // Only the set-up user may drop orders: the inherited rights (which let every local user
    // create files there) are cut off and replaced by administrators, the system and that user.
    Laufe("icacls", {auftraege.string(), "/inheritance:r", "/grant:r", "*S-1-5-18:(OI)(CI)F",
                     "*S-1-5-32-544:(OI)(CI)F", "*" + *sid + ":(OI)(CI)M"});
    const auto xml = ProgrammOrdner() / "aufgabe.xml";
    plattform::Datei::Ersetze(xml, Adminmodus::Utf16Le(Adminmodus::AufgabeXml(programm.string(), *sid)));
    int code;
    try {
        code = Laufe("schtasks", Adminmodus::AufgabeAnlegen(xml.string()));
    } catch (...) {
        std::error_code egal;
        fs::remove(xml, egal);
        throw;
    }
    std::error_code egal;
    fs::remove(xml, egal);
    if (code != 0) throw plattform::UngueltigeOperation("Die geplante Aufgabe liess sich nicht anlegen.");
    if (Laufe(Adminmodus::PowerShell(r_.Windows->Systemordner()), Adminmodus::AufgabeRechteSetzen(*sid)) != 0)
        throw plattform::UngueltigeOperation("Die Rechte der geplanten Aufgabe liessen sich nicht setzen.");
    aus_ << "Eingerichtet: " << programm.string() << ", geplante Aufgabe „" << Adminmodus::Aufgabenname
         << "“ (SYSTEM, starten darf " << *sid << "), Aufträge in " << auftraege.string() << "." << std::endl;
    return 0;
}

bool Program::Sicher(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '-') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_';
    });
}

std::string Program::Sudoers(std::string_view benutzer, const fs::path& programm, const fs::path& auftragsOrdner) {
    if (!Sicher(benutzer)) throw plattform::ArgumentFehler("Ungültiger Benutzername „" + std::string(benutzer) + "“.");
    for (const auto& pfad : {programm.string(), auftragsOrdner.string()})
        if (!SudoersTauglich(pfad))
            throw plattform::UngueltigeOperation("Der Pfad " + pfad + " taugt nicht für einen sudoers-Eintrag.");
    // The wildcard also matches "/" and "..": the installer itself accepts only a file directly
    // in the orders folder.
    return "# orvane-steuerhof-installierer --einrichten; removed by --abmelden.\n" + std::string(benutzer) +
           " ALL=(root) NOPASSWD: " + programm.string() + " --auftrag " + auftragsOrdner.string() + "/*\n";
}

int Program::EinrichtenUnix(const std::optional<std::string>& benutzer) {
    if (!benutzer || !Sicher(*benutzer)) {
        fehler_ << "Installierer: unter " << (r_.System == "osx" ? "macOS" : "Linux") << " --einrichten <benutzer>."
                << std::endl;
        return 2;
    }
    if (!r_.Erhoeht) throw plattform::ZugriffVerweigert("--einrichten braucht Root-Rechte (sudo oder pkexec).");
    struct passwd* konto = ::getpwnam(benutzer->c_str());
    if (!konto) throw plattform::UngueltigeOperation("Den Benutzer „" + *benutzer + "“ gibt es nicht.");
    const unsigned uid = konto->pw_uid, gid = konto->pw_gid;
    const auto auftraege = AuftragsOrdner();
    // All three chains hold before the program is placed. Everything above the orders folder is
    // root's; the folder itself is the user's, and never a link.
    Sichere(ProgrammOrdner());
    const auto auftraegeEcht = Sichere(auftraege.parent_path()) / auftraege.filename();
    Sichere(WerkzeugOrdner());
    const auto programm = Kopieren();
    if (::mkdir(auftraegeEcht.c_str(), 0700) != 0 && errno != EEXIST)
        throw plattform::EinAusgabeFehler(auftraege.string() + " lässt sich nicht anlegen (" +
                                          std::strerror(errno) + ").");
    // Opened without following a link: the user's folder, and only the user's.
    Ordnergriff(auftraegeEcht).Uebergib(uid, gid, 0700);
    const auto text = Sudoers(*benutzer, programm, auftraege);
    const auto sudoers = r_.Wurzel / r_.SudoersOrdner;
    // sudo skips names with a dot, so the candidate is never read before it passed visudo.
    const auto neu = sudoers / (std::string(Dropin) + ".neu");
    plattform::Datei::Ersetze(neu, text);
    fs::permissions(neu, fs::perms::owner_read | fs::perms::group_read);
    const auto visudo = plattform::Prozess::FindeProgramm("visudo");
    int code;
    try {
        code = Laufe(visudo ? visudo->string() : "/usr/sbin/visudo", {"-c", "-q", "-f", neu.string()});
    } catch (...) {
        std::error_code egal;
        fs::remove(neu, egal);
        throw;
    }
    if (code != 0) {
        std::error_code egal;
        fs::remove(neu, egal);
        throw plattform::UngueltigeOperation("Der sudoers-Eintrag besteht die Prüfung von visudo nicht.");
    }
    fs::rename(neu, sudoers / Dropin);
    for (const auto& ordner : gesichert_)
        aus_ << ordner << " war für andere beschreibbar: jetzt 0755." << std::endl;
    aus_ << "Eingerichtet: " << programm.string() << ", sudo ohne Kennwort für " << *benutzer << " ("
         << (sudoers / Dropin).string() << "), Aufträge in " << auftraege.string() << "." << std::endl;
    return 0;
}

int Program::Abmelden(const std::vector<std::string>& flags) {
    if (r_.System == "windows") {
        if (!r_.Windows->Erhoeht()) {
            if (!r_.EigenerPfad) throw plattform::UngueltigeOperation("Eigener Pfad unbekannt.");
            std::vector<std::string> argumente{"--abmelden"};
            argumente.insert(argumente.end(), flags.begin(), flags.end());
            auto code = r_.Windows->StarteErhoeht(*r_.EigenerPfad, argumente);
            return code ? *code : 1;
        }
        // A missing task is no failure; the exit code is only reported.
        Laufe("schtasks", {"/delete", "/tn", std::string(Adminmodus::Aufgabenname), "/f"});
    } else {
        if (!r_.Erhoeht) throw plattform::ZugriffVerweigert("--abmelden braucht Root-Rechte (sudo oder pkexec).");
        Ordnergriff(r_.Wurzel / r_.SudoersOrdner).Entferne(Dropin);
    }
    aus_ << "Abgemeldet: der Helfer kann den Installierer nicht mehr anstossen." << std::endl;
    auto hat = [&](std::string_view f) { return std::find(flags.begin(), flags.end(), f) != flags.end(); };
    // What a link of root's stands for goes, through the handles of the checked chain; where
    // the check refuses the chain, nothing of it goes (never the unresolved path instead). The
    // orders folder is the user's: a link in its place goes itself.
    AdminAbmeldung::Kette kette;
    if (r_.System != "windows")
        kette = [&](const fs::path& ordner) {
            const auto echt = ordner == AuftragsOrdner() ? EchterAuftragsOrdner() : Echt(ordner);
            return Ordnerkette::Oeffne(r_.Wurzel, echt);
        };
    auto ergebnis = AdminAbmeldung::Aufraeumen(ProgrammOrdner(), AuftragsOrdner(), WerkzeugOrdner(), r_.EigenerPfad,
                                               hat("--programm"), hat("--werkzeuge"), kette);
    for (const auto& zeile : ergebnis.Zeilen) aus_ << zeile << std::endl;
    return ergebnis.Gut ? 0 : 1;
}

AdminLauf Program::Lauf() const {
    auto meldung = [this](const std::string& zeile) { fehler_ << "Installierer: " << zeile << std::endl; };
    // Every order goes to where the tools folder really is; a chain that may not be followed
    // answers each order with its refusal.
    fs::path werkzeuge;
    try {
        werkzeuge = Echt(WerkzeugOrdner());
    } catch (const plattform::UngueltigeOperation& e) {
        return AdminLauf::Gesperrt(e.Meldung(), meldung);
    }
    auto http = Http();
    auto wege = r_.Wege ? r_.Wege(http, werkzeuge) : AdminLauf::SystemWege(http, werkzeuge, DotnetOrdner());
    return AdminLauf(std::move(wege), werkzeuge, r_.Schluessel, meldung);
}

int Program::AuftraegeAsync() {
    auto n = Lauf().AuftraegeAsync(EchterAuftragsOrdner(), {});
    aus_ << n << " Aufträge bearbeitet." << std::endl;
    return 0;
}

int Program::AuftragAsync(const std::string& datei) {
    const std::string ordner = Voll(AuftragsOrdner());
    const fs::path voll = Voll(datei);
    const std::string text = voll.string();
    // Directly in the orders folder, not below it: under sudo a sub-folder could be a link to
    // anywhere, and the result is written and the order deleted as root.
    if (!text.starts_with(ordner + "/") || !text.ends_with(".json") || text.ends_with(".ergebnis.json") ||
        voll.parent_path().string() != ordner) {
        fehler_ << "Installierer: der Auftrag muss im Auftragsordner liegen." << std::endl;
        return 2;
    }
    // The helper's readiness probe: that sudo let it come this far is all it asks.
    if (voll.filename() == modell::Adminmodus::Probeauftrag) {
        aus_ << modell::Adminmodus::Probeantwort << std::endl;
        return 0;
    }
    // Its outcome could not be answered: refused before anything is done.
    if (AdminLauf::NameZuLang(voll.filename().string())) {
        fehler_ << "Installierer: der Name des Auftrags ist zu lang für seine Ergebnisdatei – nichts getan." << std::endl;
        return 2;
    }
    auto ergebnis = Lauf().EinenAsync(EchterAuftragsOrdner() / voll.filename(), {});
    aus_ << ergebnis.Protokoll << std::endl;
    return ergebnis.Gut ? 0 : 1;
}

}  // namespace orvane::installierer
