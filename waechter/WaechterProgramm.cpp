/*
 * Reads the options, prepares the data folder and the service client, and then runs one of two
 * loops. The probe loop asks the service, writes a heartbeat and waits ten seconds, until its
 * parent is gone or a stop is requested. The supervisor loop takes the single-instance lock, wires
 * store, helper process and supervisor together, and runs a round with five seconds of waiting in
 * between. When a round reports a new build, the supervisor is halted and the lock released before
 * the new watchdog takes over.
 */
#include "waechter/WaechterProgramm.h"

#include <unistd.h>

#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>

#include "kunde/HelferEinstellungen.h"
#include "modell/ressourcen/Rid.h"
#include "plattform/Zugriffsrechte.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "waechter/Einzig.h"
#include "waechter/HelferZustand.h"
#include "waechter/Huelle.h"
#include "waechter/Kindprozess.h"
#include "waechter/Lager.h"
#include "waechter/StarterProbe.h"
#include "waechter/WaechterAufsicht.h"
#include "waechter/WaechterDienst.h"

namespace orvane::waechter {

namespace fs = std::filesystem;

namespace {

constexpr auto Vorsatz = WaechterProgramm::Vorsatz;

// False when the wait was cancelled.
bool Warte(std::chrono::milliseconds dauer, std::stop_token stop) {
    // Nothing notifies this local condition variable and the predicate is constantly false, so the
    // wait ends by the timeout or by the stop token.
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock sperre(m);
    cv.wait_for(sperre, stop, dauer, [] { return false; });
    return !stop.stop_requested();
}

plattform::DatumZeit JetztUtc() { return plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()); }

std::string Rechnername() {
    // The last byte is held back and the array starts zeroed, so a name that was cut short is
    // still terminated.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

std::optional<fs::path> EigenesProgramm() {
    std::error_code fehler;
    auto pfad = fs::read_symlink("/proc/self/exe", fehler);
    // On Linux the link of a deleted program file ends in ` (deleted)`; such a path is no regular
    // file and gives an empty result.
    if (fehler || !fs::is_regular_file(pfad, fehler)) return std::nullopt;
    return pfad;
}

int Probemodus(const WaechterOptionen& o, const fs::path& ort, IFassungsDienst& dienst, const std::string& rechner,
               const std::string& rid, std::stop_token stop) {
    for (;;) {
        if (stop.stop_requested()) return 0;
        // Without `--eltern` there is no parent to watch, and the probe runs until it is stopped.
        if (o.Eltern && !StarterProbe::Lebt(*o.Eltern)) return 0;
        // Just the second half of the answer matters: the probe shows that it reaches the service
        // and leaves a possible order alone.
        bool erreicht = dienst.ZielAsync(rid, rechner, stop).second;
        StarterProbe::Schlage(ort, modell::Herzschlag{.Zeit = JetztUtc(), .Dienst = erreicht},
                              WaechterProgramm::Herzschlagdatei);
        if (!Warte(std::chrono::seconds(10), stop)) return 0;
    }
}

int Aufsichtsmodus(const WaechterOptionen& o, const fs::path& ort, IFassungsDienst& dienst,
                   const std::optional<kunde::HelferEinstellungen>& einstellungen, const std::string& rechner,
                   const std::string& rid, std::stop_token stop) {
    std::optional<pid_t> halter;
    // Taken before the store and the helper process are set up, so a second watchdog on the same
    // folder ends with 1 before it gets to either.
    auto sperre = Einzig::Versuche(ort, WaechterProgramm::Sperrname, &halter);
    if (!sperre) {
        std::cerr << WaechterProgramm::LaeuftSchon(halter) << std::endl;
        return 1;
    }
    Lager lager(ort, rid);
    // The helper gets this path as `--auslauf` and the supervisor writes its drain mark there, so
    // both must use the same value.
    auto auslauf = ort / "auslaufen";
    Kindprozess kind(ort / "helfer.log", "Helfer",
                     {"--waechter", std::to_string(::getpid()), "--auslauf", auslauf.string()}, false, {}, true);
    HelferZustand zustand(einstellungen ? einstellungen->Port : kunde::HelferEinstellungen::StandardPort);
    std::optional<std::string> eigeneSha;
    // Hashed at start-up, because an update may later put another file in this place. If the own
    // path is unknown, the hash stays empty.
    if (auto programm = EigenesProgramm()) eigeneSha = Aufsicht::Sha(*programm);
    StarterProbe probe(ort, WaechterProgramm::Herzschlagdatei);
    // Declared after the store, the helper process, the state and the probe, so the supervisor is
    // destroyed before the objects it was given.
    auto teile = WaechterAufsicht::Erzeuge(lager, kind, zustand, dienst, rechner, &probe, eigeneSha, auslauf);
    auto& aufsicht = *teile.Aufsicht;
    std::cout << "Steuerhof-Wächter für " << rechner << " (" << rid << ") in " << ort.string() << std::endl;

    auto r = Rundenende::Weiter;
    try {
        while (!stop.stop_requested() && r == Rundenende::Weiter) {
            // The three failures that are logged below cost one round: `r` stays `Weiter` and the
            // next try follows after the wait. A cancellation leaves the loop, and anything else
            // goes to the outer handler.
            try {
                r = aufsicht.RundeAsync(JetztUtc(), stop);
            } catch (const plattform::AbbruchFehler&) {
                break;
            } catch (const plattform::EinAusgabeFehler& f) {
                std::cerr << Vorsatz << f.what() << std::endl;
            } catch (const plattform::ZugriffVerweigert& f) {
                std::cerr << Vorsatz << f.what() << std::endl;
            } catch (const plattform::UngueltigeOperation& f) {
                std::cerr << Vorsatz << f.what() << std::endl;
            }
            if (!Warte(std::chrono::seconds(5), stop)) break;
        }
    } catch (...) {
        // The supervisor is halted on this way out too, so that an unexpected failure does not
        // leave the helper running; the exception then goes on to the caller.
        aufsicht.Anhalten();
        throw;
    }
    aufsicht.Anhalten();
    if (r != Rundenende::NeuerStarter) return 0;
    // The new watchdog needs the same lock; if it were still held, that one would end with 1 as a
    // second instance.
    sperre->Dispose();
    // An outer hull is waiting for this exit code and starts the new build itself, so hulls do not
    // nest.
    if (o.UnterHuelle) return Huelle::Uebergabe;
    auto neu = lager.Programm("orvane-steuerhof-waechter");
    return Huelle::HalteAsync([&]() -> std::optional<int> {
        // Checked right before the start, so that a program which another account could change is
        // not run. An empty result tells the hull that there was no start.
        if (auto befund = plattform::Zugriffsrechte::FremdAenderbarWeg(neu)) {
            std::cerr << Vorsatz << "Der neue Wächter startet nicht: " << *befund << std::endl;
            return std::nullopt;
        }
        try {
            // With `--unter-huelle` the new watchdog reports its own next hand-over by exit code
            // to this process instead of becoming a hull too.
            auto prozess = plattform::Prozess::Starte(plattform::ProzessAufruf{
                .Programm = neu.string(), .Argumente = {"--ort", ort.string(), "--unter-huelle"}});
            return prozess.Warte().Code;
        } catch (const plattform::EinAusgabeFehler&) {
            return std::nullopt;
        }
    });
}

}  // namespace

WaechterOptionen WaechterOptionen::Lies(const std::vector<std::string>& argumente) {
    WaechterOptionen o;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const auto& a = argumente[i];
        if (a == "--ort") {
            // The value is consumed together with the option, so a folder called `--probe` is not
            // read as an option. A trailing `--ort` without a value has no effect.
            if (i + 1 < argumente.size()) o.Ort = argumente[++i];
        } else if (a == "--probe") {
            o.Probe = true;
        } else if (a == "--unter-huelle") {
            o.UnterHuelle = true;
        } else if (a == "--eltern" && i + 1 < argumente.size()) {
            auto zahl = plattform::Text::LiesGanzzahl(plattform::Text::Getrimmt(argumente[i + 1]));
            // The next argument is consumed only if it is a number in the 32-bit range: `--eltern
            // 12` stores 12, while in `--eltern --probe` the second word is still read as an
            // option.
            if (zahl && *zahl >= INT32_MIN && *zahl <= INT32_MAX) {
                o.Eltern = static_cast<long>(*zahl);
                ++i;
            }
        }
    }
    return o;
}

std::string WaechterProgramm::LaeuftSchon(std::optional<pid_t> halter) {
    if (!halter) return "Steuerhof-Wächter läuft schon.";
    return "Steuerhof-Wächter läuft schon (Prozess " + std::to_string(*halter) + ").";
}

fs::path WaechterProgramm::StandardOrt() { return plattform::Ordner::LokaleDaten() / "Orvane" / "Steuerhof"; }

int WaechterProgramm::Main(const std::vector<std::string>& argumente, std::stop_token stop) {
    auto o = WaechterOptionen::Lies(argumente);
    // Made absolute because the path is also handed to child processes as an argument.
    auto ort = fs::absolute(o.Ort.value_or(StandardOrt()));
    // The data folder holds the programs the watchdog starts and the helper's log: the
    // operator's alone, with every folder that is made in front of it.
    plattform::Zugriffsrechte::LegeOrdnerAn(ort, plattform::Zugriffsrechte::EigenerOrdner);
    // One made by hand (mkdir -p, 0775 with a private group) is narrowed to that when no other
    // account can change it; one that another account can change is named where it matters.
    plattform::Zugriffsrechte::EngeOrdnerEin(ort, plattform::Zugriffsrechte::EigenerOrdner);

    std::optional<kunde::HelferEinstellungen> einstellungen;
    try {
        // Unreadable or invalid settings do not end the watchdog: the error is printed,
        // `einstellungen` stays empty, and `OhneDienst`, the default port and the system's host
        // name take their place.
        einstellungen = kunde::HelferEinstellungen::Lies(kunde::HelferEinstellungen::Ordner() / "steuerhof.json");
    } catch (const plattform::EinAusgabeFehler& f) {
        std::cerr << Vorsatz << f.what() << std::endl;
    } catch (const plattform::UngueltigeDaten& f) {
        std::cerr << Vorsatz << f.what() << std::endl;
    } catch (const plattform::JsonFehler& f) {
        std::cerr << Vorsatz << f.what() << std::endl;
    }
    std::unique_ptr<WaechterDienst> kunde;
    if (einstellungen) kunde = std::make_unique<WaechterDienst>(einstellungen->Dienst, einstellungen->Schluessel);
    OhneDienst ohne;
    IFassungsDienst& dienst = kunde ? static_cast<IFassungsDienst&>(*kunde) : ohne;
    auto rechner = einstellungen ? einstellungen->RechnerName() : Rechnername();
    auto rid = modell::Rid::Eigene();

    // Disposes of the client on each way out, exceptions included. It is declared after `kunde`
    // and therefore destroyed first, while the pointer is still valid.
    struct Entsorger {
        WaechterDienst* kunde;
        ~Entsorger() {
            if (kunde) kunde->Dispose();
        }
    } entsorger{kunde.get()};
    // The probe takes no lock, since it runs beside the watchdog that started it and that holds
    // the lock.
    if (o.Probe) return Probemodus(o, ort, dienst, rechner, rid, stop);
    return Aufsichtsmodus(o, ort, dienst, einstellungen, rechner, rid, stop);
}

}  // namespace orvane::waechter
