/*
 * Brings a sealed source or signing key into the local store, opens it with this computer's keys
 * and removes what is no longer needed. Both fetches take the same path: wait for the file with
 * the announced digest, get the sender's checked keys, then open the seal. The key pair is loaded
 * anew for each opening and disposed straight after it. The source is unpacked from a working
 * archive on disk, while the signing key is opened in memory.
 */
#include "kunde/Fremdquelle.h"

#include <fstream>
#include <iostream>
#include <system_error>
#include <utility>
#include <vector>

#include "kunde/Ablageort.h"
#include "modell/bau/Quellarchiv.h"
#include "modell/bau/Quellsiegel.h"
#include "modell/bau/Verbund.h"
#include "plattform/Base64.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::kunde {

namespace {

// Disposes the loaded key pair on every way out.
struct Schluesselpaar {
    EigeneSchluessel Paar;
    ~Schluesselpaar() { Paar.Dispose(); }
};

// Errors are dropped because this runs in a destructor, where an exception thrown during another
// failure would end the program.
void Loesche(const std::filesystem::path& pfad) {
    std::error_code fehler;
    std::filesystem::remove(pfad, fehler);
}

// Every name other than `QuellDatei` gets the signing key's label.
std::string Etikett(std::string_view datei) {
    return datei == Fremdquelle::QuellDatei ? "Quelle" : "Signierschlüssel";
}

}  // namespace

Fremdquelle::Fremdquelle(std::shared_ptr<DienstKunde> kunde, std::filesystem::path ablage, std::string rechner,
                         Schluessellader lader, std::shared_ptr<Vertrauen> vertrauen, FremdquelleOptionen optionen)
    : kunde_(std::move(kunde)),
      ablage_(std::move(ablage)),
      rechner_(std::move(rechner)),
      lader_(std::move(lader)),
      vertrauen_(std::move(vertrauen)),
      optionen_(optionen),
      uhr_(optionen.Uhr ? *optionen.Uhr : plattform::Uhr::System()) {
    // The checks look at the members because the parameters have already been moved from. `uhr_`
    // is a reference, so a clock given in the options must outlive this object.
    if (!kunde_) throw plattform::ArgumentFehler("Die Fremdquelle braucht einen Dienstkunden.");
    if (!lader_) throw plattform::ArgumentFehler("Die Fremdquelle braucht die Rechnerschlüssel.");
    if (!vertrauen_) throw plattform::ArgumentFehler("Die Fremdquelle braucht die Vertrauensliste.");
}

bool Fremdquelle::StimmtAsync(const std::filesystem::path& pfad, std::string_view sha256, std::stop_token abbruch) {
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(pfad, fehler)) return false;
    try {
        return plattform::Text::GleichOhneFall(Ablageort::ShaAsync(pfad, abbruch), sha256);
    } catch (const plattform::AbbruchFehler&) {
        // A cancellation must not count as a digest mismatch, or the wait in `AnkunftAsync` would
        // carry on after it.
        throw;
    } catch (const plattform::Fehler&) {
        return false;
    }
}

std::filesystem::path Fremdquelle::AnkunftAsync(std::string_view projekt, std::string_view schluessel,
                                                std::string_view datei, std::string_view sha256,
                                                std::string_view absender, std::string_view etikett,
                                                std::stop_token abbruch) {
    auto pfad = Ablageort::Datei(ablage_, projekt, schluessel, datei);
    // A file left by an earlier fetch with the right digest is used at once, without asking the
    // service.
    if (StimmtAsync(pfad, sha256, abbruch)) return pfad;

    auto antwort = kunde_->WeitergabeAnfordernAsync(projekt, schluessel, datei, absender, rechner_, abbruch);
    if (!antwort.Weitergabe)
        throw plattform::UngueltigeOperation(std::string(etikett) + " bei " + std::string(absender) +
                                             " nicht angefordert: " + antwort.Fehler.value_or(""));
    const auto nr = antwort.Weitergabe->Nr;
    // The limit is taken from the monotonic clock, so setting the computer's time neither shortens
    // nor lengthens the wait.
    const auto frist = uhr_.Monoton() + optionen_.Frist;
    while (true) {
        if (!uhr_.Warte(optionen_.Abfrage, abbruch)) throw plattform::AbbruchFehler();
        // The digest decides whether the file has arrived, not the state the service reports. A
        // half-written file does not match and the loop goes on; a complete one wins even if the
        // handover is reported as failed.
        if (StimmtAsync(pfad, sha256, abbruch)) return pfad;
        for (const auto& weitergabe : kunde_->WeitergabenAsync(std::nullopt, rechner_, abbruch)) {
            // Only the handover requested above counts; another one for this computer may have
            // failed without concerning this wait.
            if (weitergabe.Nr != nr) continue;
            if (weitergabe.Zustand == modell::WeitergabeZustand::Fehler)
                throw plattform::UngueltigeOperation(std::string(etikett) + " von " + std::string(absender) +
                                                     " kam nicht an: " + weitergabe.Grund.value_or(""));
            break;
        }
        // The limit is tested at the end of a round, so the store is looked at at least once after
        // the request, even with a limit of zero. The text gives whole minutes: 90 seconds reads
        // as 1.
        if (uhr_.Monoton() > frist) {
            auto minuten = std::chrono::duration_cast<std::chrono::minutes>(optionen_.Frist).count();
            throw plattform::UngueltigeOperation(std::string(etikett) + " von " + std::string(absender) + " kam in " +
                                                 std::to_string(minuten) + " Minuten nicht an (Helfer dort aus?).");
        }
    }
}

modell::RechnerSchluessel Fremdquelle::AbsenderAsync(std::string_view absender, std::stop_token abbruch) {
    // A sender may be given with a node; only the computer part is compared with the published
    // keys.
    auto [rechner, knoten] = modell::Verbund::RechnerUndKnoten(std::string(absender));
    for (auto& schluessel : kunde_->RechnerSchluesselAsync(abbruch)) {
        if (schluessel.Rechner != rechner) continue;
        auto lage = vertrauen_->Pruefe(schluessel);
        // The first entry for the computer decides. If the trust list does not confirm it, the
        // search ends with an error instead of trying a later entry.
        if (!lage.Gleich) throw plattform::KryptoFehler(lage.Fehler.value_or(""));
        // The entry belongs to the list that lives only as long as the loop, so it is moved out
        // into the result.
        return std::move(schluessel);
    }
    throw plattform::KryptoFehler(std::string(absender) +
                                  " hat keine Rechnerschlüssel gemeldet – die Signatur lässt sich nicht prüfen.");
}

std::int32_t Fremdquelle::HolenAsync(std::string_view projekt, const modell::FremdbauEingabe& eingabe,
                                     const std::filesystem::path& bauordner, std::stop_token abbruch) {
    auto versiegelt = AnkunftAsync(projekt, eingabe.Quelle, QuellDatei, eingabe.QuelleSha256, eingabe.QuelleRechner,
                                   "Quelle", abbruch);
    // The sender's keys are fetched and checked before the working archive is created, so an
    // unconfirmed sender leaves nothing to clean up here.
    auto absender = AbsenderAsync(eingabe.QuelleRechner, abbruch);

    std::error_code fehler;
    auto voll = std::filesystem::absolute(bauordner, fehler);
    if (fehler) voll = bauordner;
    // The archive lies beside the build folder, not in it: for "/b/17/src" it is
    // "/b/17/quelle.tar.gz". It therefore does not mix with the unpacked files.
    const auto archiv = voll.lexically_normal().parent_path() / "quelle.tar.gz";
    std::filesystem::create_directories(archiv.parent_path(), fehler);
    // The opened archive never outlives the fetch, whatever happens.
    struct Aufraeumen {
        // Refers to `archiv`, which is declared earlier and so outlives this object. The streams
        // below are declared later and are closed before the deletion runs.
        const std::filesystem::path& Pfad;
        ~Aufraeumen() { Loesche(Pfad); }
    } aufraeumen{archiv};

    {
        // The block ends the life of the key pair before unpacking starts. The buffers are
        // declared before their streams because a stream may still use its buffer while it is
        // being closed.
        Schluesselpaar eigene{lader_()};
        std::vector<char> einPuffer(Puffergroesse), ausPuffer(Puffergroesse);
        std::ifstream ein;
        // The buffer is set before opening, since the standard library may ignore it once the file
        // is in use.
        ein.rdbuf()->pubsetbuf(einPuffer.data(), static_cast<std::streamsize>(einPuffer.size()));
        ein.open(versiegelt, std::ios::binary);
        if (!ein) throw plattform::EinAusgabeFehler(versiegelt.string() + " lässt sich nicht lesen.");
        std::ofstream aus;
        aus.rdbuf()->pubsetbuf(ausPuffer.data(), static_cast<std::streamsize>(ausPuffer.size()));
        aus.open(archiv, std::ios::binary | std::ios::trunc);
        if (!aus) throw plattform::EinAusgabeFehler(archiv.string() + " lässt sich nicht anlegen.");
        // Key, sender and receiver must be the same values in the same order as in `AblegenAsync`,
        // or the seal does not open.
        modell::Quellsiegel::EntschluesselnAsync(
            ein, aus, modell::Quellsiegel::Kontext(eingabe.Quelle, eingabe.QuelleRechner, rechner_),
            eigene.Paar.Vereinbarung(), absender.Signieren, abbruch);
        // Closed by hand so that an error while writing the last bytes is noticed; the destructor
        // would swallow it and a cut-off archive would be unpacked.
        aus.close();
        if (!aus) throw plattform::EinAusgabeFehler(archiv.string() + " lässt sich nicht schreiben.");
    }

    std::vector<char> puffer(4096);
    std::ifstream gepackt;
    gepackt.rdbuf()->pubsetbuf(puffer.data(), static_cast<std::streamsize>(puffer.size()));
    gepackt.open(archiv, std::ios::binary);
    if (!gepackt) throw plattform::EinAusgabeFehler(archiv.string() + " lässt sich nicht lesen.");
    return modell::Quellarchiv::AuspackenAsync(gepackt, bauordner, abbruch);
}

modell::Signierschluessel Fremdquelle::SchluesselHolenAsync(std::string_view projekt,
                                                            const modell::FremdbauEingabe& eingabe,
                                                            std::stop_token abbruch) {
    // Checked before anything is requested, since both values are dereferenced in the next call.
    if (!eingabe.Schluessel || !eingabe.SchluesselSha256)
        throw plattform::UngueltigeOperation("Der Fremdbau hat keinen eigenen Signierschlüssel.");
    auto versiegelt = AnkunftAsync(projekt, *eingabe.Schluessel, SchluesselDatei, *eingabe.SchluesselSha256,
                                   eingabe.QuelleRechner, "Signierschlüssel", abbruch);
    auto absender = AbsenderAsync(eingabe.QuelleRechner, abbruch);

    std::vector<std::uint8_t> bytes;
    try {
        bytes = plattform::Datei::LiesBytes(versiegelt);
    } catch (...) {
        // A failed read removes the sealed key as well, so both ways out of the read delete it. A
        // later attempt has to request it again.
        Weg(versiegelt);
        throw;
    }
    // The sealed key never stays on disk longer than the read.
    Weg(versiegelt);

    // The suffix must be the one that `SchluesselAblegenAsync` appends, because the context has to
    // match on both sides.
    auto kontext = modell::Quellsiegel::Kontext(*eingabe.Schluessel, eingabe.QuelleRechner, rechner_) +
                   std::string(modell::Signierschluessel::KontextZusatz);
    // The lambda limits the key pair to the opening itself; it is disposed before the kind is
    // compared.
    auto schluessel = [&] {
        Schluesselpaar eigene{lader_()};
        return modell::Signierschluessel::OeffnenAsync(bytes, kontext, eigene.Paar.Vereinbarung(),
                                                       absender.Signieren, abbruch);
    }();
    // An order that names no kind is refused like one that names another kind. The opened key is
    // disposed here because the caller, who would otherwise do it, never receives it.
    if (!eingabe.SchluesselArt || schluessel.Art() != *eingabe.SchluesselArt) {
        schluessel.Dispose();
        throw plattform::KryptoFehler("Art des Signierschlüssels stimmt nicht mit dem Auftrag überein.");
    }
    return schluessel;
}

std::optional<std::string> Fremdquelle::WegraeumenAsync(std::string_view projekt, std::string_view schluessel,
                                                        std::string_view datei, std::stop_token abbruch) {
    auto pfad = Ablageort::Datei(ablage_, projekt, schluessel, datei);
    // The local files go first, so they are already deleted if one of the service calls below
    // throws.
    Weg(pfad);
    kunde_->AblageEntfernenAsync(projekt, schluessel, rechner_, std::nullopt, true, abbruch);
    kunde_->AblageEntfernenAsync(projekt, schluessel, std::nullopt, std::nullopt, false, abbruch);
    std::error_code fehler;
    const auto ordner = pfad.parent_path();
    // The folder is checked as well as the file: another file in it keeps it from being removed,
    // and it is then reported as left over.
    if (std::filesystem::exists(pfad, fehler) || std::filesystem::exists(ordner, fehler))
        return Etikett(datei) + " in der Ablage (" + ordner.string() + ")";
    return std::nullopt;
}

void Fremdquelle::Weg(const std::filesystem::path& pfad, const std::filesystem::path& wurzel) {
    // The empty ending stands for the file itself. The others are appended to the full name, so
    // "quelle.ofq" also covers "quelle.ofq.tar.gz". Whoever writes a companion with a new ending
    // must add it here.
    for (const char* endung : {"", ".tar.gz", ".neu", ".teil"}) {
        auto datei = pfad;
        datei += endung;
        std::error_code fehler;
        if (!std::filesystem::exists(datei, fehler)) continue;
        std::filesystem::remove(datei, fehler);
        if (fehler) std::cerr << "Steuerhof: " << datei.string() << ": " << fehler.message() << std::endl;
    }
    // A failure is only reported, not passed on, because callers run this while handling another
    // failure, which would otherwise be replaced by this one.
    try {
        Ablageort::LeereOrdnerWeg(pfad.parent_path(), wurzel);
    } catch (const plattform::Fehler& e) {
        std::cerr << "Steuerhof: " << e.what() << std::endl;
    }
}

}  // namespace orvane::kunde
