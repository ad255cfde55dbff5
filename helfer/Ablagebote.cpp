/*
 * Moves files between computers by acting on transfer states kept at the service: a round uploads
 * what is requested from this computer, fetches what is ready for it, then reconciles the store
 * register with the disk. Both directions form the local path from project, key and file name,
 * pass it through the secrets check and compare checksums. Failures that another round would only
 * repeat are reported at once through FehlerAsync; failed transmissions and a wrong checksum on
 * arrival go through VersuchAsync, which counts them in versuche_ and reports at the limit. The
 * counts live in memory and start afresh with the process.
 */
#include "helfer/Ablagebote.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "kunde/Ablageort.h"
#include "kunde/HelferEinstellungen.h"
#include "modell/austausch/Ablagemeldung.h"
#include "modell/austausch/WeitergabeMeldung.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Weitergabe;
using modell::WeitergabeZustand;

namespace {

// Hex digests may come in either case, so "AB12" and "ab12" count as equal.
bool GleichePruefsumme(const std::string& a, const std::string& b) { return plattform::Text::GleichOhneFall(a, b); }

std::string LiesText(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) throw plattform::EinAusgabeFehler(datei.string() + " lässt sich nicht lesen.");
    return std::string((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
}

}  // namespace

Ablagebote::Ablagebote(std::shared_ptr<kunde::DienstKunde> dienst, std::string rechner, fs::path wurzel,
                       Fehlerzeile fehler, std::optional<fs::path> einstellungsordner)
    : dienst_(std::move(dienst)),
      ich_(std::move(rechner)),
      wurzel_(std::move(wurzel)),
      fehler_(fehler ? std::move(fehler) : Fehlerausgabe::Standard()),
      geheim_(einstellungsordner ? std::move(*einstellungsordner) : kunde::HelferEinstellungen::Ordner()) {}

// The two queries differ in which side this computer's name filters: holder first, receiver
// second. Transfers in other states are passed over, so one that is reported as failed or fetched
// is not taken up again by this loop.
int Ablagebote::RundeAsync(std::stop_token stop) {
    for (const auto& w : dienst_->WeitergabenAsync(ich_, std::nullopt, stop))
        if (w.Zustand == WeitergabeZustand::Angefordert) HochladenAsync(w, stop);
    int erhalten = 0;
    for (const auto& w : dienst_->WeitergabenAsync(std::nullopt, ich_, stop))
        if (w.Zustand == WeitergabeZustand::Bereit && AbholenAsync(w, stop)) ++erhalten;
    AufraeumenAsync(stop);
    return erhalten;
}

void Ablagebote::HochladenAsync(const Weitergabe& w, std::stop_token stop) {
    fs::path datei;
    try {
        // A path that cannot be formed stays so in later rounds, hence a final report instead of a
        // counted attempt.
        datei = kunde::Ablageort::Datei(wurzel_, w.Projekt, w.Schluessel, w.Datei);
    } catch (const plattform::ArgumentFehler& f) {
        return FehlerAsync(w, f.Meldung(), stop);
    }
    std::error_code fc;
    // With the error code the test does not throw; a missing file, a folder and an unreadable
    // state all end as missing.
    if (!fs::is_regular_file(datei, fc)) return FehlerAsync(w, w.Schluessel + "/" + w.Datei + " fehlt auf " + ich_ + ".", stop);
    // The store path may lead to the settings folder (a link in the store, a store root above it).
    if (auto nein = geheim_.Abweisung(datei, w.Schluessel + "/" + w.Datei)) return FehlerAsync(w, *nein, stop);
    // The file may have changed since it was registered, and sending it would only make the
    // receiver's check fail.
    if (!GleichePruefsumme(kunde::Ablageort::ShaAsync(datei, stop), w.Sha256))
        return FehlerAsync(w, w.Schluessel + "/" + w.Datei + " wurde auf " + ich_ + " verändert (Prüfsumme stimmt nicht mehr).",
                           stop);
    if (const auto text = dienst_->WeitergabeHochladenAsync(w.Nr, datei, stop)) VersuchAsync(w, "Hochladen: " + *text, stop);
}

bool Ablagebote::AbholenAsync(const Weitergabe& w, std::stop_token stop) {
    fs::path datei;
    try {
        datei = kunde::Ablageort::Datei(wurzel_, w.Projekt, w.Schluessel, w.Datei);
    } catch (const plattform::ArgumentFehler& f) {
        FehlerAsync(w, f.Meldung(), stop);
        return false;
    }
    // Checked before the download, so that not even the temporary file is written to a refused
    // place.
    if (auto nein = geheim_.AbweisungZiel(datei, w.Schluessel + "/" + w.Datei)) {
        FehlerAsync(w, *nein, stop);
        return false;
    }
    // The download gets a neighbouring name, such as a.zip.neu for a.zip, so the real name never
    // shows half a file and the later rename stays within one folder.
    fs::path neu = datei;
    neu += ".neu";
    // Below the limit nothing is reported to the service, so the transfer remains ready and the
    // next round tries again.
    if (!dienst_->WeitergabeHolenAsync(w.Nr, neu, stop)) {
        VersuchAsync(w, "Herunterladen fehlgeschlagen.", stop);
        return false;
    }
    if (!GleichePruefsumme(kunde::Ablageort::ShaAsync(neu, stop), w.Sha256)) {
        std::error_code egal;
        fs::remove(neu, egal);
        VersuchAsync(w, "Prüfsumme am Ziel stimmt nicht.", stop);
        return false;
    }
    // Replaces an existing file of that name. It must follow the checksum test and precede the
    // registration, which promises that the file is here.
    fs::rename(neu, datei);

    // Registered before the transfer is reported as fetched: if this call throws, the transfer is
    // still ready and a later round repeats it.
    dienst_->AblageMeldenAsync(w.Projekt,
                               modell::Ablagemeldung{.Schluessel = w.Schluessel,
                                                     .Datei = w.Datei,
                                                     .Rechner = ich_,
                                                     .Groesse = w.Groesse,
                                                     .Sha256 = w.Sha256,
                                                     .Tage = std::nullopt,
                                                     .Fassung = std::nullopt,
                                                     .Produkt = std::nullopt},
                               stop);

    // A failed hand-over copy does not fail the transfer, since the file is already in the store;
    // the reason only travels along with the Abgeholt report.
    std::optional<std::string> grund;
    const auto auftrag = kunde::Ablageort::Holauftrag(wurzel_, w.Nr);
    std::error_code fc;
    if (fs::exists(auftrag, fc)) {
        std::string ziel;
        try {
            ziel = plattform::Text::Getrimmt(LiesText(auftrag));
            const auto sha = kunde::Ablageort::KopierenAsync(datei, ziel, stop);
            if (!GleichePruefsumme(sha, w.Sha256)) grund = "Kopie nach " + ziel + ": Prüfsumme stimmt nicht.";
        } catch (const plattform::EinAusgabeFehler& f) {
            grund = "Kopie nach " + ziel + ": " + f.Meldung();
        } catch (const plattform::ZugriffVerweigert& f) {
            grund = "Kopie nach " + ziel + ": " + f.Meldung();
        } catch (const plattform::ArgumentFehler& f) {
            grund = "Kopie nach " + ziel + ": " + f.Meldung();
        } catch (const plattform::NichtUnterstuetzt& f) {
            grund = "Kopie nach " + ziel + ": " + f.Meldung();
        } catch (const fs::filesystem_error& f) {
            grund = "Kopie nach " + ziel + ": " + f.code().message();
        }
        // The order goes whether or not the copy worked, so it is served once.
        fs::remove(auftrag, fc);
    }
    versuche_.erase(w.Nr);
    dienst_->WeitergabeMeldenAsync(w.Nr, modell::WeitergabeMeldung{WeitergabeZustand::Abgeholt, grund}, stop);
    return true;
}

void Ablagebote::AufraeumenAsync(std::stop_token stop) {
    const auto eintraege = dienst_->AblageAsync(std::nullopt, std::nullopt, ich_, stop);
    // No answer is different from an empty list: nothing can be concluded from it, so nothing is
    // deleted or deregistered.
    if (!eintraege) return;
    for (const auto& e : *eintraege) {
        try {
            const auto datei = kunde::Ablageort::Datei(wurzel_, e.Projekt, e.Schluessel, e.Datei);
            std::error_code fc;
            const bool da = fs::exists(datei, fc);
            // A file that is simply absent leaves fc clear. An error means its state is unknown,
            // and going on could deregister a file that is still there.
            if (fc) throw plattform::EinAusgabeFehler(datei.string() + ": " + fc.message());
            // An expired entry loses its file and then its registration; a valid one with its file
            // is left alone; a valid one whose file is gone only loses the registration.
            if (e.Abgelaufen) {
                // remove also returns false, without an error, when the file was already gone, so
                // only a set fc counts as failure.
                if (da && !fs::remove(datei, fc) && fc)
                    throw plattform::EinAusgabeFehler(datei.string() + " lässt sich nicht löschen: " + fc.message());
                kunde::Ablageort::LeereOrdnerWeg(datei.parent_path(), wurzel_);
            } else if (da) {
                continue;
            }
            dienst_->AblageEntfernenAsync(e.Projekt, e.Schluessel, ich_, e.Datei, true, stop);
        } catch (const plattform::EinAusgabeFehler& f) {
            fehler_("Ablage " + e.Schluessel + "/" + e.Datei + ": " + f.Meldung());
        } catch (const plattform::ZugriffVerweigert& f) {
            fehler_("Ablage " + e.Schluessel + "/" + e.Datei + ": " + f.Meldung());
        } catch (const plattform::ArgumentFehler& f) {
            // A path that cannot be formed must not stop the tidy-up of every later entry.
            fehler_("Ablage " + e.Schluessel + "/" + e.Datei + ": " + f.Meldung());
        }
    }
}

// With the limit of 3, the first and second failure only write a line; the third also reports the
// transfer as failed.
void Ablagebote::VersuchAsync(const Weitergabe& w, const std::string& grund, std::stop_token stop) {
    const int n = ++versuche_[w.Nr];
    fehler_("Weitergabe " + std::to_string(w.Nr) + " (" + w.Schluessel + "/" + w.Datei + "): " + grund + " (Versuch " +
            std::to_string(n) + " von " + std::to_string(Versuche) + ").");
    if (n >= Versuche) FehlerAsync(w, grund, stop);
}

void Ablagebote::FehlerAsync(const Weitergabe& w, const std::string& grund, std::stop_token stop) {
    // Clearing the count first lets a transfer requested again under the same number start at
    // attempt 1, even if the report below throws.
    versuche_.erase(w.Nr);
    dienst_->WeitergabeMeldenAsync(w.Nr, modell::WeitergabeMeldung{WeitergabeZustand::Fehler, grund}, stop);
}

}  // namespace orvane::helfer
