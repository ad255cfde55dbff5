#pragma once

// The secret courier: carries out this computer's side of the secret transfers at the central
// service. As holder it seals requested files for the requesting computer; as receiver it checks,
// opens and writes the packages sent to it. Files are sealed end to end with the computers' key
// pairs, so the service only ever sees opaque packages. Requests marked `Rueckfrage` wait for the
// operator's answer on the local approval page.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "helfer/Fehlerzeile.h"
#include "kunde/DienstKunde.h"
#include "kunde/EigeneSchluessel.h"
#include "kunde/HelferEinstellungen.h"
#include "kunde/Vertrauen.h"
#include "modell/austausch/Geheimnis.h"
#include "modell/austausch/RechnerSchluessel.h"
#include "plattform/Uhr.h"
#include "plattform/Zeit.h"

namespace orvane::helfer {

// One pending question to the operator.
struct Rueckfrage {
    modell::Geheimnis Geheimnis{};
    // The requesting computer's fingerprint when the question was asked.
    std::string Fingerabdruck{};
    plattform::DatumZeit Seit{};
    // The project whose repository holds the asked file (place "signatur"), so that the operator
    // sees whose signing key goes out; none for other places.
    std::optional<std::string> Projekt{};
};

class Geheimnisbote {
public:
    static constexpr std::int64_t HoechstGroesse = 10'485'760;
    static constexpr std::int64_t FreigabeSekunden = 900;

    // `nachrichten` sends the operator's question; the helper passes the service client twice.
    // `fehler` takes the standard-error lines; none: standard error.
    Geheimnisbote(std::shared_ptr<kunde::DienstKunde> dienst, std::shared_ptr<kunde::DienstKunde> nachrichten,
                  kunde::HelferEinstellungen einstellungen, std::filesystem::path basis,
                  std::shared_ptr<const kunde::EigeneSchluessel> schluessel, std::shared_ptr<kunde::Vertrauen> vertrauen,
                  plattform::Uhr& uhr, std::optional<std::filesystem::path> signaturPfad = std::nullopt,
                  Fehlerzeile fehler = {});

    // One round; never two at once. Errors of the trust list or the file system end it.
    void RundeAsync(std::stop_token stop = {});

    // The pending questions, oldest first.
    std::vector<Rueckfrage> Offen() const;
    // Records the operator's answer for a pending request that has none yet; false otherwise.
    bool Entscheide(std::string_view id, bool freigegeben);

    const kunde::HelferEinstellungen& Einstellungen() const { return einstellungen_; }
    const kunde::EigeneSchluessel& Schluesselpaar() const { return *schluessel_; }

    // `pfad` itself when it does not exist, else name-1.ext, name-2.ext, ... in the same folder.
    static std::filesystem::path Frei(const std::filesystem::path& pfad);

private:
    using Schluesselliste = std::map<std::string, modell::RechnerSchluessel>;

    void AnforderungAsync(const modell::Geheimnis& g, const modell::RechnerSchluessel* schluessel,
                          std::stop_token stop);
    void EingangAsync(const modell::Geheimnis& g, const modell::RechnerSchluessel* schluessel, std::stop_token stop);
    void FragenAsync(const modell::Geheimnis& g, const std::string& fingerabdruck, std::stop_token stop);
    void AblehnenAsync(const modell::Geheimnis& g, const std::string& grund, std::stop_token stop);
    // A reason to decline when one of the names would end up in the repository unignored.
    std::optional<std::string> NichtIgnoriert(const std::string& repo, const std::filesystem::path& ziel,
                                              std::stop_token stop) const;

    std::shared_ptr<kunde::DienstKunde> dienst_;
    std::shared_ptr<kunde::DienstKunde> nachrichten_;
    kunde::HelferEinstellungen einstellungen_;
    std::filesystem::path basis_;
    std::shared_ptr<const kunde::EigeneSchluessel> schluessel_;
    std::shared_ptr<kunde::Vertrauen> vertrauen_;
    plattform::Uhr& uhr_;
    std::optional<std::filesystem::path> signaturPfad_;
    Fehlerzeile fehler_;
    std::string ich_;

    mutable std::mutex sperre_;
    std::map<std::string, Rueckfrage> offen_;
    std::map<std::string, bool> entschieden_;
};

}  // namespace orvane::helfer
