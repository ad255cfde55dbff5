#pragma once

// This computer's own two P-256 key pairs: one for key agreement (secrets sent to this computer
// are sealed for it) and one for signatures (secrets this computer sends are signed with it).
//
// File rechnerschluessel.pem in the settings folder, shared by the helper and the MCP server:
// UTF-8 text of exactly two PEM blocks, each a PKCS#8 private key, the key-agreement key first,
// the signature key second, each block followed by one "\n". Block labels are not checked on
// reading. The file is created once, owner-only (0600), through a temporary neighbour and a
// rename; creation runs under an advisory lock, so a helper and an MCP server starting together
// end up with the same keys.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "modell/austausch/RechnerSchluessel.h"
#include "plattform/Schluessel.h"

namespace orvane::kunde {

class EigeneSchluessel {
public:
    static constexpr std::string_view Dateiname = "rechnerschluessel.pem";

    // Loads the pair from `ordner`/rechnerschluessel.pem, or creates and stores it when the file
    // does not exist. Not exactly two blocks: UngueltigeDaten "<path>: erwartet zwei Schlüssel.";
    // a block that is no P-256 PKCS#8 key: KryptoFehler; file-system failures: EinAusgabeFehler.
    static EigeneSchluessel LadenOderErzeugen(const std::filesystem::path& ordner);
    // Reads the file's text; `pfad` is only named in the message.
    static EigeneSchluessel AusText(std::string_view text, const std::string& pfad);
    static EigeneSchluessel Erzeuge();

    virtual ~EigeneSchluessel();
    EigeneSchluessel(EigeneSchluessel&&) noexcept;
    EigeneSchluessel& operator=(EigeneSchluessel&&) noexcept;
    EigeneSchluessel(const EigeneSchluessel&) = delete;
    EigeneSchluessel& operator=(const EigeneSchluessel&) = delete;

    // The published form: both public keys as Base64 of their DER SubjectPublicKeyInfo.
    modell::RechnerSchluessel Oeffentlich(std::string_view rechner) const;
    // The file's text; the caller wipes it (plattform::Tilge).
    std::string AlsText() const;

    // ObjektEntsorgt once disposed.
    const plattform::Schluessel& Vereinbarung() const;
    const plattform::Schluessel& Signatur() const;

    // Releases both keys.
    virtual void Dispose() noexcept;
    bool IstEntsorgt() const { return !vereinbarung_; }

private:
    EigeneSchluessel(plattform::Schluessel vereinbarung, plattform::Schluessel signatur);

    std::optional<plattform::Schluessel> vereinbarung_;
    std::optional<plattform::Schluessel> signatur_;
};

}  // namespace orvane::kunde
