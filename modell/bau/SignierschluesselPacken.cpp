/*
 * Derives a key's kind from its file name, lays out the plain key record and seals it for a
 * receiver. Packen checks the lengths, adds up the exact size and writes the fields in the order
 * in which Entpacken reads them, so the two must change together. VersiegelnAsync streams that
 * record through Quellsiegel. The key is read through its getters, so a disposed one throws.
 */
#include "modell/bau/Signierschluessel.h"

#include <istream>
#include <limits>
#include <sstream>

#include "modell/bau/Lesepuffer.h"
#include "modell/bau/Quellsiegel.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::ArgumentFehler;

namespace {

constexpr std::uint32_t OhneKennwort = 0xFFFF;

// Writes into a buffer of exactly the record's size, so that no reallocation leaves a copy.
class Schreiber {
public:
    // Neither Zahl nor Stueck checks for the end of the buffer: `laenge` must cover every field
    // written later.
    explicit Schreiber(std::size_t laenge) : bytes_(laenge) {}

    void Zahl(std::uint64_t wert, int breite) {
        // Most significant byte first, as Leser::Zahl expects: 258 in two bytes is written as 01
        // 02.
        for (int i = breite - 1; i >= 0; --i) bytes_.data()[pos_++] = static_cast<std::uint8_t>(wert >> (8 * i));
    }
    void Stueck(plattform::ByteSicht stueck) {
        std::copy(stueck.begin(), stueck.end(), bytes_.data() + pos_);
        pos_ += stueck.size();
    }
    // Moves the buffer out, so it is the last call on a writer.
    plattform::GeheimeBytes Fertig() { return std::move(bytes_); }

private:
    plattform::GeheimeBytes bytes_;
    std::size_t pos_ = 0;
};

// A length field of `breite` bytes must hold `laenge`; with `gesperrt` one value is reserved.
void PruefeLaenge(std::size_t laenge, int breite, std::string_view was, bool gesperrt = false) {
    // One byte holds up to 255, two up to 65535, or 65534 with `gesperrt`. `breite` must stay
    // below 8, since a shift by 64 bits is undefined.
    std::uint64_t groesste = (std::uint64_t{1} << (8 * breite)) - 1;
    if (gesperrt) --groesste;
    if (laenge > groesste)
        throw ArgumentFehler(std::string(was) + " ist zu lang für den Signierschlüssel (höchstens " +
                             std::to_string(groesste) + " Bytes).");
}

}  // namespace

std::optional<std::string> Signierschluessel::ArtAusEndung(const std::filesystem::path& datei) {
    // Only the last extension counts: "a.tar.GPG" gives ".gpg".
    std::string endung = plattform::Text::Klein(datei.extension().string());
    if (endung == ".pfx" || endung == ".p12") return "pkcs12";
    if (endung == ".asc" || endung == ".gpg" || endung == ".pgp" || endung == ".key") return "gpg";
    return std::nullopt;
}

plattform::GeheimeBytes Signierschluessel::Packen(const Signierschluessel& s) {
    const std::string& art = s.Art();
    plattform::ByteSicht daten = s.Daten();
    const auto& kennwort = s.Kennwort();
    const auto& notar = s.Notar();
    // Every length is checked before anything is laid out: a wrapped length field would make a
    // record that opens as a different key.
    PruefeLaenge(art.size(), 1, "Die Art");
    if (kennwort) PruefeLaenge(kennwort->size(), 2, "Das Kennwort", true);
    PruefeLaenge(daten.size(), 4, "Der Schlüssel");
    // Kind "pkcs12", a password of 3 bytes and 100 bytes of data make 4 + 1 + 6 + 2 + 3 + 4 + 100
    // = 120. A new field must be added here as well as below.
    std::size_t laenge = 4 + 1 + art.size() + 2 + (kennwort ? kennwort->size() : 0) + 4 + daten.size();
    plattform::ByteSicht notarDaten;
    if (notar) {
        // A notarisation key without data is written with length 0.
        if (notar->Daten) notarDaten = *notar->Daten;
        PruefeLaenge(notar->KeyId.size(), 2, "Die Schlüssel-ID");
        PruefeLaenge(notar->Issuer.size(), 2, "Der Aussteller");
        PruefeLaenge(notarDaten.size(), 4, "Der Notar-Schlüssel");
        laenge += 2 + notar->KeyId.size() + 2 + notar->Issuer.size() + 4 + notarDaten.size();
    }

    Schreiber w(laenge);
    // The presence of the notarisation key alone decides the identifier, and with it whether the
    // reader expects the second part.
    w.Stueck(plattform::AlsBytes(notar ? "OSS2" : "OSS1"));
    w.Zahl(art.size(), 1);
    w.Stueck(plattform::AlsBytes(art));
    if (kennwort) {
        // An empty password is written as length 0, so after reading it still differs from having
        // none.
        w.Zahl(kennwort->size(), 2);
        w.Stueck(plattform::AlsBytes(*kennwort));
    } else {
        w.Zahl(OhneKennwort, 2);
    }
    w.Zahl(daten.size(), 4);
    w.Stueck(daten);
    if (notar) {
        w.Zahl(notar->KeyId.size(), 2);
        w.Stueck(plattform::AlsBytes(notar->KeyId));
        w.Zahl(notar->Issuer.size(), 2);
        w.Stueck(plattform::AlsBytes(notar->Issuer));
        w.Zahl(notarDaten.size(), 4);
        w.Stueck(notarDaten);
    }
    return w.Fertig();
}

plattform::Bytes Signierschluessel::VersiegelnAsync(const Signierschluessel& s, std::string_view kontext,
                                                    std::string_view empfaengerSchluessel,
                                                    const plattform::Schluessel& absender, std::stop_token abbruch) {
    // Wiped when it goes out of scope, also on failure.
    plattform::GeheimeBytes klar = Packen(s);
    // `klar` is declared before the buffer and the stream that read from it, so it is destroyed
    // after them.
    Lesepuffer lesepuffer(klar.Sicht());
    std::istream ein(&lesepuffer);
    std::ostringstream aus;
    Quellsiegel::VerschluesselnAsync(ein, aus, kontext, empfaengerSchluessel, absender, abbruch);
    std::string versiegelt = std::move(aus).str();
    return plattform::Bytes(versiegelt.begin(), versiegelt.end());
}

}  // namespace orvane::modell
