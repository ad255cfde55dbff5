// One foreign-build order from the hand-over by the dispatch to the final report: may this computer
// take it, how is it isolated, fetch and unpack the sealed source, run the build under that
// isolation within the order's budget, check the output, package and sign it (with the ordering
// computer's own key when the order brings one), upload the package, and clean up everything the
// order left here and in the drop store, whatever happened before.
//
// The build writes only into the work folder (the container road mounts it whole at /w); the
// package is made in a folder of its own beside it, made fresh for the order and reached by no
// build, and the abort watch and the order's time limit reach over the packing too.
//
// The transcript grows phase by phase and goes out whole with the final report. An order that was
// aborted at the service reports nothing more; the helper writes one line to standard error.

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <future>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/fremdbau/Ausgabebaum.h"
#include "helfer/fremdbau/Fremdpaket.h"
#include "helfer/fremdbau/Signierkoffer.h"
#include "helfer/werkzeugpflege/Frist.h"
#include "kunde/Fremdquelle.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/Fremdisolation.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::BauZustand;
using modell::FremdbauEingabe;

namespace {

// A line that already ends with a line break goes in without a second one.
void Anfuegen(Mitschrift& mitschrift, std::string_view zeile) {
    while (!zeile.empty() && zeile.back() == '\n') zeile.remove_suffix(1);
    mitschrift.Zeile(zeile);
}

std::string Hochgeladen(const std::vector<std::string>& namen) {
    std::string text = "[Steuerhof] " + std::to_string(namen.size()) + " Ergebnis(se) hochgeladen: ";
    for (std::size_t i = 0; i < namen.size() && i < 5; ++i) text += (i ? ", " : "") + namen[i];
    if (namen.size() >= 6) text += " …";
    return text + ".";
}

}  // namespace

void Bauausfuehrer::FremdbauAsync(const modell::Bauauftrag& auftrag, std::string_view art, std::stop_token stop) {
    Mitschrift mitschrift(Fremdgrenze);
    auto zustand = BauZustand::Fehlgeschlagen;
    std::optional<FremdbauEingabe> eingabe;
    bool abgebrochen = false;
    const auto rechner = einstellungen_.RechnerName();
    // Set once the own temporary folder has passed its check (inside the frame, so that a refused
    // one fails the order with its message).
    fs::path ordner;
    fs::path paketordner;
    // Whether the build ran containers of the order's name, which the clean-up makes sure of.
    bool container = false;
    const auto name = "steuerhof-fremdbau-" + std::to_string(auftrag.Nr);
    const auto system = System();
    const Signierkoffer::Finder finder = [this](std::string_view programm) { return Finde(programm); };
    std::exception_ptr weiter;
    auto scheitern = [&](const std::exception& e) { mitschrift.Zeile(std::string(Vorsatz) + e.what()); };

    try {
        ordner = FremdOrdner(auftrag.Nr);
        paketordner = FremdPaketordner(ordner);
        if (!fremdquelle_) throw plattform::UngueltigeOperation(rechner + " nimmt keine Fremdbauten an.");
        if (!einstellungen_.DarfBauen(auftrag.Vorschrift))
            throw plattform::UngueltigeOperation(auftrag.Vorschrift + " ist auf " + rechner +
                                                 " nicht freigeschaltet (steuerhof.json „bauen“).");
        auto text = baukunde_->EingabeAsync(auftrag.Nr, stop);
        eingabe = modell::Fremdbau::Lies(art, text ? std::optional<std::string_view>(*text) : std::nullopt);
        if (!eingabe) throw plattform::UngueltigeOperation("Eingabe des Fremdbaus fehlt oder ist ungültig.");

        bool macos = false;
        if (eingabe->Extern) {
            IsolationLesenAsync(stop);
            const bool docker = BautIsoliert();
            const bool mac = MacosIsoliert();
            if (!docker && !mac)
                throw plattform::UngueltigeOperation(
                    rechner + " baut keine fremden Aufträge (Verwaltung: Meldungen → Bauaufträge → Bau-Rechner, sonst "
                              "steuerhof.json „fremd_isoliert“: „docker“ oder „macos“).");
            if (art == "vorschrift")
                throw plattform::UngueltigeOperation("Fremde Aufträge bringen keine eigene Vorschrift mit.");
            const auto architektur = Architektur();
            macos = mac && modell::Fremdisolation::PasstMacos(art, *eingabe, architektur);
            if (!macos && !(docker && modell::Fremdisolation::Passt(art, *eingabe, architektur)))
                throw plattform::UngueltigeOperation(eingabe->Ziel + " als " + eingabe->Form +
                                                     " baut nicht isoliert auf " + rechner + ".");
            if (eingabe->Schluessel && !(macos && eingabe->SchluesselArt == "pkcs12"))
                throw plattform::UngueltigeOperation(
                    "Den eigenen Signierschlüssel eines fremden PCs öffnet nur ein Mac mit macOS-Isolation "
                    "(fremd_isoliert: macos).");
            auto kopie = *eingabe;
            kopie.Signieren = macos;
            kopie.Programm = std::nullopt;
            kopie.FremderCode = true;
            eingabe = std::move(kopie);
        } else if (art != "docker") {
            if (modell::Fremdbau::System(eingabe->Ziel) != system)
                throw plattform::UngueltigeOperation(eingabe->Ziel + " baut nicht auf " + system + " (" + rechner +
                                                     ").");
        }
        const auto& e = *eingabe;

        Melde(auftrag.Nr, BauZustand::Laeuft,
              "Fremdbau " + std::string(art) + " → " + e.Ziel + " als " + e.Form + " auf " + rechner +
                  ": hole Quelle von " + e.QuelleRechner + " …",
              e.ZeitlimitMinuten + 35, stop);

        const auto beginn = std::chrono::steady_clock::now();

        FremdWurzelAnlegen();
        fs::remove_all(ordner);
        fs::remove_all(paketordner);
        fs::create_directories(ordner / "aus");
        fs::create_directories(ordner / "bau");
        const auto quelle = ordner / "quelle";
        const auto aus = ordner / "aus";
        const auto bau = ordner / "bau";

        const auto dateien = fremdquelle_->HolenAsync(auftrag.Projekt, e, quelle, stop);
        mitschrift.Zeile("[Fremdbau] Quelle: " + std::to_string(dateien) + " Datei(en), Signatur von " +
                         e.QuelleRechner + " geprüft.");

        // The abort watch cancels the run's own source; the helper's stop reaches it too. It
        // watches the build and the packing.
        std::stop_source lauf;
        std::stop_callback verbunden(stop, [&lauf] { lauf.request_stop(); });
        auto wache = std::async(std::launch::async, [this, nr = auftrag.Nr, lauf] {
            return WacheAsync(nr, lauf, lauf.get_token());
        });
        auto wacheBeenden = [&] {
            if (!wache.valid()) return false;
            lauf.request_stop();
            try {
                return wache.get();
            } catch (const std::exception&) {
                return false;
            }
        };
        std::pair<std::vector<std::string>, std::string> gepackt;
        try {
            const auto frist = std::chrono::steady_clock::now() + starter_->Minuten(e.ZeitlimitMinuten);
            const auto abschottung = Abschottung::Fuer(ordner);
            const auto token = lauf.get_token();
            std::optional<std::string> antwort;
            if (art == "vorschrift") {
                antwort = VorschriftAusQuelleAsync(e, quelle, aus, frist, &abschottung, mitschrift, token);
            } else if (macos) {
                antwort = MacosAsync(art, e, ordner, quelle, aus, bau, name, frist, &abschottung, mitschrift, token);
            } else if (!e.Extern || art == "docker") {
                container = art == "docker";
                antwort = SchritteAsync(art, e, quelle, aus, bau, name, frist, &abschottung, mitschrift, token);
            } else {
                container = true;
                antwort = IsoliertAsync(art, e, ordner, quelle, name, frist, mitschrift, token);
            }
            if (antwort) throw plattform::UngueltigeOperation(*antwort);

            const auto ausgabe = fs::path(modell::Fremdbau::Ausgabeordner(art, e, quelle.string(), aus.string(),
                                                                          bau.string()));
            if (e.Extern) {
                std::optional<std::string> verweis;
                if (auto treffer = Fremdpaket::Verweis(ausgabe, ordner.parent_path()))
                    verweis = treffer->lexically_relative(ordner).generic_string();
                else
                    verweis = VerweisNachAussen(ausgabe);
                if (verweis)
                    throw plattform::UngueltigeOperation("Die Ausgabe enthält einen Verweis nach aussen (" + *verweis +
                                                         "); kein Paket.");
            }
            // Nothing of the output is opened before every entry of it is known to be a folder or
            // a regular file (within the bound, for an external source): the secret search reads
            // every byte the packer will, and the packer takes this walk over.
            std::optional<Ausgabebaum> baum;
            std::error_code keinOrdner;
            if (fs::is_directory(ausgabe, keinOrdner)) baum.emplace(Fremdpaket::Ausgabe(e, ausgabe, token));
            if (auto datei = baum ? Abschottung::EnthaeltGeheimnis(*baum, einstellungen_.Schluessel) : std::nullopt)
                throw plattform::UngueltigeOperation("Das Ergebnis enthält Daten des Helfers (" + *datei +
                                                     "); kein Paket.");

            const auto repo = repoDesProjekts_(auftrag.Projekt);
            const auto bash = ProgrammAsync("bash", repo ? fs::path(*repo) : quelle, token);
            Fremdpaket paket(
                starter_,
                [this, bash](std::string_view programm) {
                    if (programm == "bash") return bash;
                    if (programm == "orvane-signieren") return OrvaneSignieren();
                    return Finde(programm);
                },
                system);
            std::optional<fs::path> skript;
            if (repo) skript = fs::path(*repo) / "Zertifikate" / "dist" / "signieren.sh";

            // Made here and now, for the helper alone: a folder of that name standing here already
            // is no package of this order.
            if (::mkdir(paketordner.c_str(), 0700) != 0)
                throw plattform::EinAusgabeFehler("Der Paketordner " + paketordner.string() +
                                                  " lässt sich nicht neu anlegen: " + std::strerror(errno) + ".");
            // Packing counts against what the order announced: its budget plus 35 minutes.
            const auto minuten = e.ZeitlimitMinuten + 35;
            Frist packfrist(token, beginn + starter_->Minuten(minuten) - std::chrono::steady_clock::now());
            std::unique_ptr<Signierkoffer> koffer;
            std::exception_ptr packfehler;
            try {
                if (e.Signieren && e.Schluessel) {
                    auto schluessel = fremdquelle_->SchluesselHolenAsync(auftrag.Projekt, e, packfrist.Token());
                    try {
                        koffer = Signierkoffer::OeffnenAsync(&schluessel, Signierkoffer::OrdnerFuer(auftrag.Nr), system,
                                                             starter_, finder, packfrist.Token());
                    } catch (...) {
                        schluessel.Dispose();
                        throw;
                    }
                    schluessel.Dispose();
                    mitschrift.Zeile("[Fremdbau] Eigener Schlüssel (" + koffer->Art + ") von " + e.QuelleRechner +
                                     ": Inhaber " + koffer->Inhaber + ", Fingerabdruck " + koffer->Fingerabdruck + ".");
                }
                gepackt = paket.SchnuerenAsync(&e, ausgabe, paketordner, skript, packfrist.Token(), koffer.get(),
                                               baum ? &*baum : nullptr);
                Anfuegen(mitschrift, gepackt.second);
            } catch (...) {
                packfehler = std::current_exception();
                if (packfrist.Abgelaufen())
                    packfehler = std::make_exception_ptr(plattform::UngueltigeOperation(
                        "Zeitlimit von " + std::to_string(minuten) + " Minuten beim Packen überschritten."));
            }
            if (koffer) Anfuegen(mitschrift, SchluesselZeile(koffer->VernichtenAsync(), e));
            if (packfehler) std::rethrow_exception(packfehler);
        } catch (...) {
            abgebrochen = wacheBeenden();
            if (!abgebrochen) throw;
        }
        if (!abgebrochen) abgebrochen = wacheBeenden();
        if (!abgebrochen) {
            HochladenAsync(auftrag.Nr, paketordner, gepackt.first, stop);
            mitschrift.Zeile(Hochgeladen(gepackt.first));
            zustand = BauZustand::Fertig;
        }
    } catch (const plattform::UngueltigeOperation& e) {
        scheitern(e);
    } catch (const plattform::UngueltigeDaten& e) {
        scheitern(e);
    } catch (const plattform::JsonFehler& e) {
        scheitern(e);
    } catch (const plattform::EinAusgabeFehler& e) {
        scheitern(e);
    } catch (const plattform::ZugriffVerweigert& e) {
        scheitern(e);
    } catch (const plattform::KryptoFehler& e) {
        scheitern(e);
    } catch (const plattform::HttpFehler& e) {
        scheitern(e);
    } catch (const fs::filesystem_error& e) {
        scheitern(e);
    } catch (const plattform::AbbruchFehler&) {
        if (stop.stop_requested())
            weiter = std::current_exception();
        else
            mitschrift.Zeile("[Steuerhof] Abgebrochen.");
    } catch (...) {
        weiter = std::current_exception();
    }

    const auto aufgeraeumt =
        FremdAufraeumenAsync(auftrag.Projekt, ordner,
                             eingabe && art == "docker" ? std::optional<std::string>(name) : std::nullopt,
                             eingabe ? std::optional<std::string>(eingabe->Quelle) : std::nullopt,
                             container ? std::optional<std::string>(name) : std::nullopt);
    Anfuegen(mitschrift, aufgeraeumt);

    if (eingabe && eingabe->Schluessel) {
        // A refused temporary folder never held the order's key case.
        std::optional<fs::path> kofferordner;
        try {
            kofferordner = Signierkoffer::OrdnerFuer(auftrag.Nr);
        } catch (const plattform::Fehler&) {
        }
        auto bemerkung = kofferordner ? Signierkoffer::VernichtenAsync(*kofferordner, system, starter_, finder)
                                      : std::optional<std::string>();
        auto dazu = [&bemerkung](const std::string& text) { bemerkung = bemerkung ? *bemerkung + "; " + text : text; };
        if (fremdquelle_) {
            try {
                if (auto rest = fremdquelle_->WegraeumenAsync(auftrag.Projekt, *eingabe->Schluessel,
                                                              kunde::Fremdquelle::SchluesselDatei, {}))
                    dazu(*rest);
            } catch (const plattform::EinAusgabeFehler& e) {
                dazu(std::string("Signierschlüssel in der Ablage: ") + e.what());
            } catch (const plattform::ZugriffVerweigert& e) {
                dazu(std::string("Signierschlüssel in der Ablage: ") + e.what());
            } catch (const plattform::HttpFehler& e) {
                dazu(std::string("Signierschlüssel in der Ablage: ") + e.what());
            }
        }
        if (bemerkung || mitschrift.Text().find("[Fremdbau] Schlüssel entfernt") == std::string::npos)
            Anfuegen(mitschrift, SchluesselZeile(bemerkung, *eingabe));
    }

    if (abgebrochen) {
        auto zeile = aufgeraeumt;
        while (!zeile.empty() && zeile.back() == '\n') zeile.pop_back();
        Fehlermeldung("Fremdbau " + std::to_string(auftrag.Nr) + " abgebrochen. " + zeile);
    } else {
        Melde(auftrag.Nr, zustand, mitschrift.Text(), std::nullopt, {});
    }
    if (weiter) std::rethrow_exception(weiter);
}

}  // namespace orvane::helfer
