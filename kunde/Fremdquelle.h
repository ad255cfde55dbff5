#pragma once

// Fetches the sealed files of a foreign build from the computer that ordered it: the source tree
// ("quelle.ofq") and, for signed builds, that computer's own signing key
// ("signierschluessel.ofs"). Both come through the local file store: the service is asked to have
// the sender hand the file over, the file courier writes it into the store, and the wait ends when
// the store file has the announced digest. The sender's published keys are checked against the
// trust list before anything is opened, and a file opens only when it was sealed by that sender
// for this computer (the seal's context binds store key, sender and receiver).
//
// Working file: the opened archive "quelle.tar.gz" beside the build folder, deleted whenever a
// fetch ends. The sealed source stays in the store until `WegraeumenAsync`; the sealed key is
// deleted right after it was read.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "kunde/AbgelegteQuelle.h"
#include "kunde/DienstKunde.h"
#include "kunde/EigeneSchluessel.h"
#include "kunde/Vertrauen.h"
#include "modell/austausch/RechnerSchluessel.h"
#include "modell/bau/FremdbauEingabe.h"
#include "modell/bau/Signierschluessel.h"
#include "plattform/Uhr.h"

namespace orvane::kunde {

struct FremdquelleOptionen {
    std::chrono::milliseconds Abfrage{2000};
    std::chrono::milliseconds Frist{std::chrono::minutes(30)};
    // None: the system clock.
    plattform::Uhr* Uhr = nullptr;
};

class Fremdquelle {
public:
    static constexpr std::string_view QuellDatei = "quelle.ofq";
    static constexpr std::string_view SchluesselDatei = "signierschluessel.ofs";
    static constexpr std::size_t Puffergroesse = 81920;
    static constexpr std::uint64_t GroessteQuelle = 1073741824;
    static constexpr std::size_t GroessterSchluessel = 1048576;
    static constexpr std::int32_t Aufbewahrung = 1;
    static constexpr std::string_view QuellProdukt = "Fremdbau";
    static constexpr std::string_view SchluesselProdukt = "Fremdbau-Signierschlüssel";

    // ---- The ordering side (FremdquelleAblegen.cpp) ----

    // Packs `ordner`, seals it for `an` signed by `signierer`, puts it into the store under a new
    // key and registers it (one day, product "Fremdbau"). On any failure after the key's folder
    // was made, the sealed file, the temporary package (".tar.gz") and the emptied folders are
    // removed before the failure passes on; a refused registration raises UngueltigeOperation
    // "Quelle nicht verzeichnet: <text>". ArgumentFehler for a missing client or receiver.
    static AbgelegteQuelle AblegenAsync(DienstKunde* ablage, const std::filesystem::path& wurzel,
                                        std::string_view projekt, const std::filesystem::path& ordner,
                                        std::string_view rechner, const std::optional<modell::RechnerSchluessel>& an,
                                        const plattform::Schluessel& signierer, std::stop_token abbruch = {});
    // The same for this computer's own signing key of a build ("signierschluessel.ofs").
    static AbgelegterSchluessel SchluesselAblegenAsync(DienstKunde* ablage, const std::filesystem::path& wurzel,
                                                       std::string_view projekt,
                                                       const modell::Signierschluessel& schluessel,
                                                       std::string_view rechner,
                                                       const std::optional<modell::RechnerSchluessel>& an,
                                                       const plattform::Schluessel& signierer,
                                                       std::stop_token abbruch = {});
    // Deletes a store file and its companions (.tar.gz, .neu, .teil), then the folders that
    // became empty up to the store root. Failures are written to standard error.
    static void Weg(const std::filesystem::path& pfad, const std::filesystem::path& wurzel);

    // Loads this computer's key pair anew for each use.
    using Schluessellader = std::function<EigeneSchluessel()>;

    // The trust list is required: a sender's keys are always checked against it. ArgumentFehler
    // for a missing client, loader or trust list.
    Fremdquelle(std::shared_ptr<DienstKunde> kunde, std::filesystem::path ablage, std::string rechner,
                Schluessellader lader, std::shared_ptr<Vertrauen> vertrauen, FremdquelleOptionen optionen = {});

    // Fetches, opens and unpacks the source into `bauordner`; the number of files unpacked.
    std::int32_t HolenAsync(std::string_view projekt, const modell::FremdbauEingabe& eingabe,
                            const std::filesystem::path& bauordner, std::stop_token abbruch = {});
    // Fetches and opens the order's own signing key; the caller disposes it.
    modell::Signierschluessel SchluesselHolenAsync(std::string_view projekt, const modell::FremdbauEingabe& eingabe,
                                                   std::stop_token abbruch = {});
    // Removes the store file and asks the service to forget it; none when nothing is left, else
    // "<label> in der Ablage (<folder>)".
    std::optional<std::string> WegraeumenAsync(std::string_view projekt, std::string_view schluessel,
                                               std::string_view datei, std::stop_token abbruch = {});

    // Requests the file and waits until it lies in the store with the digest; its local path.
    std::filesystem::path AnkunftAsync(std::string_view projekt, std::string_view schluessel, std::string_view datei,
                                       std::string_view sha256, std::string_view absender, std::string_view etikett,
                                       std::stop_token abbruch = {});
    // The sender's published keys, checked against the trust list.
    modell::RechnerSchluessel AbsenderAsync(std::string_view absender, std::stop_token abbruch = {});
    // The file exists and has the digest (letter case ignored); a read failure counts as false.
    static bool StimmtAsync(const std::filesystem::path& pfad, std::string_view sha256, std::stop_token abbruch = {});
    // `Weg` below this fetcher's store root.
    void Weg(const std::filesystem::path& pfad) const { Weg(pfad, ablage_); }

private:
    std::shared_ptr<DienstKunde> kunde_;
    std::filesystem::path ablage_;
    std::string rechner_;
    Schluessellader lader_;
    std::shared_ptr<Vertrauen> vertrauen_;
    FremdquelleOptionen optionen_;
    plattform::Uhr& uhr_;
};

}  // namespace orvane::kunde
