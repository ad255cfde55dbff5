#pragma once

// An own signing key that travels with a foreign build: kind, key file and password, sealed for
// the building computer as "signierschluessel.ofs" (Quellsiegel, context + "|signierschluessel").
//
// The plain key record (big-endian lengths, UTF-8 texts):
//
//   "OSS1" or "OSS2" | n (1) | kind (n) | p (2; 65535: no password) | password (p)
//   | d (4) | key data (d)
//   OSS2 goes on with the notarisation key:
//   | k (2) | key id (k) | i (2) | issuer id (i) | a (4, exactly what is left) | API key data (a)
//
// An OSS1 record ends exactly after the key data. The open key owns copies of the key bytes and
// wipes them, the notarisation key's bytes and the password when it is disposed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "modell/bau/Notarschluessel.h"
#include "plattform/Krypto.h"
#include "plattform/Schluessel.h"

namespace orvane::modell {

class Signierschluessel {
public:
    // The two kinds of key, compared exactly: "pkcs12" and "gpg".
    static const std::vector<std::string>& Arten();
    // Appended to the Quellsiegel context of a sealed key, by the sealing and the opening side, so
    // that a sealed source never opens as a key nor the other way round.
    static constexpr std::string_view KontextZusatz = "|signierschluessel";
    // The largest plain record that opening accepts: 1 MiB and 64 bytes.
    static constexpr std::size_t GroessterDatensatz = 1048640;

    struct Beschreibung {
        // The certificate's subject name.
        std::string Inhaber;
        // SHA-256 of the certificate, upper-case hexadecimal.
        std::string Fingerabdruck;
    };

    Signierschluessel(std::string art, plattform::ByteSicht daten, std::optional<std::string> kennwort,
                      std::optional<Notarschluessel> notar);
    ~Signierschluessel();
    Signierschluessel(Signierschluessel&&) noexcept;
    Signierschluessel& operator=(Signierschluessel&&) noexcept;
    Signierschluessel(const Signierschluessel&) = delete;
    Signierschluessel& operator=(const Signierschluessel&) = delete;

    // ObjektEntsorgt once disposed.
    const std::string& Art() const;
    plattform::ByteSicht Daten() const;
    const std::optional<std::string>& Kennwort() const;
    const std::optional<Notarschluessel>& Notar() const;
    bool IstEntsorgt() const { return entsorgt_; }

    // Overwrites the key data, the notarisation key's data and the password with zeros. Nothing
    // on disk is touched.
    void Dispose() noexcept;

    // Reads a plain key record; KryptoFehler with the German message of what is wrong.
    static Signierschluessel Entpacken(plattform::ByteSicht datensatz);
    // Opens a sealed key record (the arguments of Quellsiegel::EntschluesselnAsync) and reads it.
    static Signierschluessel OeffnenAsync(plattform::ByteSicht versiegelt, std::string_view kontext,
                                          const plattform::Schluessel& empfaenger,
                                          std::string_view absenderSchluessel, std::stop_token abbruch = {});
    // Subject and SHA-256 thumbprint of the key's certificate: the first leaf certificate with
    // "Developer ID Application" in its subject, else the first leaf, else the first certificate.
    static Beschreibung Beschreibe(const Signierschluessel& schluessel);

    // The sending side (SignierschluesselPacken.cpp).
    //
    // "pkcs12" for .pfx and .p12, "gpg" for .asc, .gpg, .pgp and .key (any letter case), else null.
    static std::optional<std::string> ArtAusEndung(const std::filesystem::path& datei);
    // The plain key record. ArgumentFehler for a kind over 255 bytes, a password of 65535 bytes
    // or more (65535 marks "no password"), and any other length its field cannot hold.
    static plattform::GeheimeBytes Packen(const Signierschluessel& s);
    // The record sealed for one receiver (Quellsiegel::VerschluesselnAsync with the same context,
    // receiver key and sender); the plain record is wiped in every case.
    static plattform::Bytes VersiegelnAsync(const Signierschluessel& s, std::string_view kontext,
                                            std::string_view empfaengerSchluessel,
                                            const plattform::Schluessel& absender, std::stop_token abbruch = {});

private:
    void PruefeOffen() const;

    std::string art_;
    plattform::GeheimeBytes daten_;
    std::optional<std::string> kennwort_;
    // The notarisation key's bytes, held writable so that Dispose can wipe them.
    std::shared_ptr<std::vector<std::uint8_t>> notarDaten_;
    std::optional<Notarschluessel> notar_;
    bool entsorgt_ = false;
};

}  // namespace orvane::modell
