// The ordering side of a foreign build: the source folder and, for signed builds, this
// computer's own signing key are sealed for the one computer that builds, put into the local
// store under a fresh key and registered for a day; the building helper fetches them from there.
// A deposit that fails leaves nothing behind: neither the sealed file nor the temporary package
// nor emptied folders.

#include <fstream>
#include <system_error>

#include "kunde/Ablageort.h"
#include "kunde/Fremdquelle.h"
#include "modell/austausch/Ablageregeln.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/Quellarchiv.h"
#include "modell/bau/Quellsiegel.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"

namespace orvane::kunde {

namespace fs = std::filesystem;

namespace {

// Both deposits call this before they create a folder, so a missing argument leaves nothing to
// remove. It also lets them dereference `an` later without asking again.
void PruefeArgumente(DienstKunde* ablage, const std::optional<modell::RechnerSchluessel>& an) {
    if (ablage == nullptr) throw plattform::ArgumentFehler("Der Dienst fehlt.", "ablage");
    if (!an) throw plattform::ArgumentFehler("Der Empfänger fehlt.", "an");
}

fs::path NeueDatei(const fs::path& wurzel, std::string_view projekt, const std::string& schluessel,
                   std::string_view name) {
    auto datei = Ablageort::Datei(wurzel, projekt, schluessel, name);
    std::error_code fehler;
    // A folder that already exists is no error here. This step runs before `Aufgeraeumt` takes
    // over, so its own failure goes straight to the caller.
    fs::create_directories(datei.parent_path(), fehler);
    if (fehler)
        throw plattform::EinAusgabeFehler("Der Ordner " + datei.parent_path().string() +
                                          " lässt sich nicht anlegen: " + fehler.message());
    return datei;
}

// Both deposits register with the same retention and without a `Fassung`; they differ in the file
// name, the product and the measured values.
modell::Ablagemeldung Meldung(const std::string& schluessel, std::string_view datei, std::string_view rechner,
                              std::int64_t groesse, std::string sha, std::string_view produkt) {
    return modell::Ablagemeldung{.Schluessel = schluessel,
                                 .Datei = std::string(datei),
                                 .Rechner = std::string(rechner),
                                 .Groesse = groesse,
                                 .Sha256 = std::move(sha),
                                 .Tage = Fremdquelle::Aufbewahrung,
                                 .Fassung = std::nullopt,
                                 .Produkt = std::string(produkt)};
}

// Runs `schritte`; on any failure the written files go first.
template <class F>
auto Aufgeraeumt(const fs::path& datei, const fs::path& wurzel, F&& schritte) {
    // Catches everything, cancellation and standard library errors included, and rethrows the
    // original exception with its type intact. The steps must close their streams before they
    // leave, which their local scopes ensure.
    try {
        return schritte();
    } catch (...) {
        Fremdquelle::Weg(datei, wurzel);
        throw;
    }
}

}  // namespace

AbgelegteQuelle Fremdquelle::AblegenAsync(DienstKunde* ablage, const fs::path& wurzel, std::string_view projekt,
                                          const fs::path& ordner, std::string_view rechner,
                                          const std::optional<modell::RechnerSchluessel>& an,
                                          const plattform::Schluessel& signierer, std::stop_token abbruch) {
    PruefeArgumente(ablage, an);
    // This one key goes into the store path, the seal's context and the registration. The fetching
    // side builds its path and context from it, so all three must agree.
    const auto schluessel = modell::Fremdbau::NeuerQuellschluessel();
    const auto datei = NeueDatei(wurzel, projekt, schluessel, QuellDatei);
    return Aufgeraeumt(datei, wurzel, [&] {
        auto paketpfad = datei;
        // The ending is one of those `Weg` knows, so the unsealed package is also removed when a
        // later step fails.
        paketpfad += ".tar.gz";
        modell::Quellarchiv::Gepackt gepackt;
        {
            // One stream writes the package and then reads it back for sealing. Without the
            // truncating mode, opening for reading and writing would fail on a file that does not
            // exist yet.
            std::fstream paket(paketpfad, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
            if (!paket) throw plattform::EinAusgabeFehler(paketpfad.string() + " lässt sich nicht anlegen.");
            gepackt = modell::Quellarchiv::PackenAsync(ordner, paket, abbruch);
            paket.flush();
            // After packing, the write position is the package's length. Exactly 1073741824 bytes
            // still pass, one more is refused. A failed stream reports -1, which becomes the
            // largest unsigned number here and is refused too.
            const auto laenge = static_cast<std::uint64_t>(paket.tellp());
            // Checked before sealing, so that an oversized source costs no encryption.
            if (laenge > GroessteQuelle) {
                throw plattform::UngueltigeOperation("Die gepackte Quelle ist grösser als " +
                                                     modell::Ablageregeln::Groesse(GroessteQuelle) + ".");
            }
            // A file stream has one common position for reading and writing. Without going back to
            // the start, sealing would begin at the end of the package.
            paket.seekg(0);
            std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
            if (!aus) throw plattform::EinAusgabeFehler(datei.string() + " lässt sich nicht anlegen.");
            // Sealed with the receiver's public key and signed by the sender; `HolenAsync` needs
            // the matching private key and the sender's signing key to open it.
            modell::Quellsiegel::VerschluesselnAsync(paket, aus, modell::Quellsiegel::Kontext(schluessel, rechner, an->Rechner),
                                                     an->Verschluesseln, signierer, abbruch);
            // The close writes out the remaining bytes, so the stream is tested only afterwards.
            // The digest below would otherwise be taken from an incomplete file.
            aus.close();
            if (!aus) throw plattform::EinAusgabeFehler("Schreibfehler in " + datei.string() + ".");
        }
        std::error_code fehler;
        // The stream was closed at the end of the block above. The unsealed package goes before
        // the service learns of the deposit.
        fs::remove(paketpfad, fehler);
        // The digest covers the sealed file, because the receiving side compares it with the store
        // file before opening anything.
        const auto sha = Ablageort::ShaAsync(datei, abbruch);
        // This form of `file_size` throws on an error, which leads into the cleanup like every
        // other failure in these steps.
        const auto groesse = static_cast<std::int64_t>(fs::file_size(datei));
        // A returned text means refusal, no text means success. Registering comes last, so the
        // service is told only of a file that is fully written and measured.
        if (auto text = ablage->AblageMeldenAsync(projekt, Meldung(schluessel, QuellDatei, rechner, groesse, sha, QuellProdukt),
                                                  abbruch))
            throw plattform::UngueltigeOperation("Quelle nicht verzeichnet: " + *text);
        // `Groesse` is the size of the sealed file, not that of the package.
        return AbgelegteQuelle{.Schluessel = schluessel,
                               .Sha256 = sha,
                               .Groesse = groesse,
                               .Dateien = gepackt.Dateien,
                               .Klartext = gepackt.Bytes};
    });
}

AbgelegterSchluessel Fremdquelle::SchluesselAblegenAsync(DienstKunde* ablage, const fs::path& wurzel,
                                                         std::string_view projekt,
                                                         const modell::Signierschluessel& signierschluessel,
                                                         std::string_view rechner,
                                                         const std::optional<modell::RechnerSchluessel>& an,
                                                         const plattform::Schluessel& signierer,
                                                         std::stop_token abbruch) {
    PruefeArgumente(ablage, an);
    const auto schluessel = modell::Fremdbau::NeuerQuellschluessel();
    const auto datei = NeueDatei(wurzel, projekt, schluessel, SchluesselDatei);
    // Unlike the source, the key is sealed in memory, so no unsealed copy is written to disk here.
    return Aufgeraeumt(datei, wurzel, [&] {
        const auto kontext = modell::Quellsiegel::Kontext(schluessel, rechner, an->Rechner) +
                             std::string(modell::Signierschluessel::KontextZusatz);
        const auto versiegelt =
            modell::Signierschluessel::VersiegelnAsync(signierschluessel, kontext, an->Verschluesseln, signierer, abbruch);
        // Checked before writing, so an oversized key never reaches the store. The limit applies
        // to the sealed bytes, and exactly 1048576 still pass.
        if (versiegelt.size() > GroessterSchluessel) {
            throw plattform::UngueltigeOperation("Der Signierschlüssel ist grösser als " +
                                                 modell::Ablageregeln::Groesse(GroessterSchluessel) + ".");
        }
        plattform::Datei::Ersetze(datei, versiegelt);
        // Taken from the bytes in memory, which are the ones just written, so the file need not be
        // read back.
        const auto sha = plattform::Sha256Hex(versiegelt);
        const auto groesse = static_cast<std::int64_t>(versiegelt.size());
        if (auto text = ablage->AblageMeldenAsync(
                projekt, Meldung(schluessel, SchluesselDatei, rechner, groesse, sha, SchluesselProdukt), abbruch))
            throw plattform::UngueltigeOperation("Signierschlüssel nicht verzeichnet: " + *text);
        return AbgelegterSchluessel{.Schluessel = schluessel, .Sha256 = sha, .Groesse = groesse};
    });
}

}  // namespace orvane::kunde
