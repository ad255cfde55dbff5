/*
 * Holds a signing key in memory, reads it from its plain or sealed record and describes its
 * certificate. OeffnenAsync decrypts into a fixed buffer and hands the written part to Entpacken,
 * which parses it with Leser and builds the key. The key keeps its own copies of the secrets;
 * Dispose wipes them and sets entsorgt_, after which the getters throw. A move hands the secrets
 * over and leaves the source disposed.
 */
#include "modell/bau/Signierschluessel.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <streambuf>

#include "modell/bau/Lesepuffer.h"
#include "modell/bau/Quellsiegel.h"
#include "plattform/Fehler.h"
#include "plattform/Zertifikat.h"

namespace orvane::modell {

using plattform::ByteSicht;
using plattform::KryptoFehler;

namespace {

constexpr std::string_view Beschaedigt = "Signierschlüssel beschädigt.";
// Stands in the password's length field for "no password". A length of 0 is something else: a
// password that is present but empty.
constexpr std::uint16_t OhneKennwort = 0xFFFF;

// Reads the record front to back; a read past its end is a damaged record.
class Leser {
public:
    explicit Leser(ByteSicht bytes) : bytes_(bytes) {}

    // The result is a view into the record, not a copy, and is valid only as long as the record
    // is.
    ByteSicht Stueck(std::size_t laenge) {
        // Compared with what is left, not as pos_ + laenge, so that a huge length cannot wrap
        // around. This keeps pos_ at or below the size, on which Rest relies.
        if (laenge > Rest()) throw KryptoFehler(std::string(Beschaedigt));
        auto stueck = bytes_.subspan(pos_, laenge);
        pos_ += laenge;
        return stueck;
    }
    // Most significant byte first: 01 02 gives 258. `breite` may be at most 4, or the leading
    // bytes would be shifted out.
    std::uint32_t Zahl(std::size_t breite) {
        std::uint32_t wert = 0;
        for (auto b : Stueck(breite)) wert = (wert << 8) | b;
        return wert;
    }
    std::string Text(std::size_t laenge) {
        auto stueck = Stueck(laenge);
        return std::string(stueck.begin(), stueck.end());
    }
    std::size_t Rest() const { return bytes_.size() - pos_; }

private:
    ByteSicht bytes_;
    std::size_t pos_ = 0;
};

// A fixed buffer that refuses to grow: more data marks it as overflowed.
class Schreibpuffer : public std::streambuf {
public:
    // The whole target is the put area from the start, so overflow is called only when it is full.
    explicit Schreibpuffer(std::span<std::uint8_t> ziel) {
        auto* anfang = reinterpret_cast<char*>(ziel.data());
        setp(anfang, anfang + ziel.size());
    }
    bool Uebergelaufen() const { return uebergelaufen_; }
    // Only this many bytes from the start of the buffer belong to the record.
    std::size_t Geschrieben() const { return static_cast<std::size_t>(pptr() - pbase()); }

protected:
    int_type overflow(int_type) override {
        // The end-of-file result makes the stream fail; the flag lets OeffnenAsync tell a full
        // buffer from other write errors.
        uebergelaufen_ = true;
        return traits_type::eof();
    }

private:
    bool uebergelaufen_ = false;
};

}  // namespace

const std::vector<std::string>& Signierschluessel::Arten() {
    static const std::vector<std::string> arten{"pkcs12", "gpg"};
    return arten;
}

Signierschluessel::Signierschluessel(std::string art, ByteSicht daten, std::optional<std::string> kennwort,
                                     std::optional<Notarschluessel> notar)
    : art_(std::move(art)), daten_(daten), kennwort_(std::move(kennwort)) {
    if (notar) {
        // A copy of our own, writable, so that Dispose can wipe it.
        notarDaten_ = std::make_shared<std::vector<std::uint8_t>>();
        // Without data the vector stays empty, but the held key's Daten is still non-null.
        if (notar->Daten) *notarDaten_ = *notar->Daten;
        // From here notar_ and notarDaten_ share one buffer, so wiping through notarDaten_ also
        // clears what Notar() shows.
        notar->Daten = notarDaten_;
        notar_ = std::move(notar);
    }
}

Signierschluessel::~Signierschluessel() { Dispose(); }

Signierschluessel::Signierschluessel(Signierschluessel&& andere) noexcept
    : art_(std::move(andere.art_)),
      daten_(std::move(andere.daten_)),
      kennwort_(std::move(andere.kennwort_)),
      notarDaten_(std::move(andere.notarDaten_)),
      notar_(std::move(andere.notar_)),
      entsorgt_(andere.entsorgt_) {
    // A moved-from optional still counts as filled, so it is emptied explicitly. With entsorgt_
    // set, the getters of the source throw.
    andere.kennwort_.reset();
    andere.notar_.reset();
    andere.entsorgt_ = true;
}

Signierschluessel& Signierschluessel::operator=(Signierschluessel&& andere) noexcept {
    if (this != &andere) {
        // The old secrets are wiped before their members are overwritten.
        Dispose();
        art_ = std::move(andere.art_);
        daten_ = std::move(andere.daten_);
        kennwort_ = std::move(andere.kennwort_);
        notarDaten_ = std::move(andere.notarDaten_);
        notar_ = std::move(andere.notar_);
        entsorgt_ = andere.entsorgt_;
        andere.kennwort_.reset();
        andere.notar_.reset();
        andere.entsorgt_ = true;
    }
    return *this;
}

void Signierschluessel::PruefeOffen() const {
    if (entsorgt_) throw plattform::ObjektEntsorgt("Der Signierschlüssel ist schon entsorgt.");
}

const std::string& Signierschluessel::Art() const {
    PruefeOffen();
    return art_;
}

ByteSicht Signierschluessel::Daten() const {
    PruefeOffen();
    return daten_;
}

const std::optional<std::string>& Signierschluessel::Kennwort() const {
    PruefeOffen();
    return kennwort_;
}

const std::optional<Notarschluessel>& Signierschluessel::Notar() const {
    PruefeOffen();
    return notar_;
}

// May run more than once: the destructor calls it again after an explicit call and also on a
// moved-from key.
void Signierschluessel::Dispose() noexcept {
    plattform::Tilge(daten_.Sicht());
    if (notarDaten_) plattform::Tilge(*notarDaten_);
    // The password is as secret as the key it opens.
    if (kennwort_) plattform::Tilge(*kennwort_);
    entsorgt_ = true;
}

// Example: "OSS1", 03, "gpg", FF FF, 00 00 00 02, AB CD is a 16-byte record of kind gpg without a
// password and with two bytes of key data. The fields must be read in this order, since each read
// moves the position.
Signierschluessel Signierschluessel::Entpacken(ByteSicht datensatz) {
    auto beginnt = [&](std::string_view kennung) {
        // The size test protects the comparison, which reads four bytes of the record.
        return datensatz.size() >= 4 && std::equal(kennung.begin(), kennung.end(), datensatz.begin());
    };
    bool mitNotar = beginnt("OSS2");
    if (!mitNotar && !beginnt("OSS1")) throw KryptoFehler("Kein Signierschlüssel (Kennung fehlt).");

    Leser leser(datensatz.subspan(4));
    auto art = leser.Text(leser.Zahl(1));
    std::optional<std::string> kennwort;
    auto kennwortLaenge = leser.Zahl(2);
    if (kennwortLaenge != OhneKennwort) kennwort = leser.Text(kennwortLaenge);
    // Still a view into the caller's record; the constructor makes the copy.
    auto daten = leser.Stueck(leser.Zahl(4));
    std::shared_ptr<std::vector<std::uint8_t>> notarDaten;
    // Wipes the copies made while parsing. The record itself belongs to the caller and stays as it
    // is.
    auto wisch = [&] {
        if (kennwort) plattform::Tilge(*kennwort);
        if (notarDaten) plattform::Tilge(*notarDaten);
    };
    // Bytes after the key data are an error in OSS1; in OSS2 they are the notarisation part, whose
    // end is checked below.
    if (std::find(Arten().begin(), Arten().end(), art) == Arten().end() || (!mitNotar && leser.Rest() != 0)) {
        wisch();
        throw KryptoFehler(std::string(Beschaedigt));
    }

    std::optional<Notarschluessel> notar;
    try {
        if (mitNotar) {
            auto keyId = leser.Text(leser.Zahl(2));
            auto issuer = leser.Text(leser.Zahl(2));
            auto laenge = leser.Zahl(4);
            // The last length must match the rest exactly, so neither missing nor extra bytes
            // pass. A result from Pruefe counts as an objection.
            if (laenge != leser.Rest() || Notarschluessel::Pruefe(keyId, issuer))
                throw KryptoFehler("Notar-Schlüssel beschädigt.");
            // The key takes its own copy; this one is wiped below.
            auto api = leser.Stueck(laenge);
            notarDaten = std::make_shared<std::vector<std::uint8_t>>(api.begin(), api.end());
            notar = Notarschluessel{.KeyId = std::move(keyId), .Issuer = std::move(issuer), .Daten = notarDaten};
        }
        // The password is passed as a copy and the constructor copies the API key bytes, so the
        // wipe that follows does not reach the new key.
        Signierschluessel schluessel(std::move(art), daten, kennwort, notar);
        wisch();
        return schluessel;
    } catch (...) {
        wisch();
        throw;
    }
}

Signierschluessel Signierschluessel::OeffnenAsync(ByteSicht versiegelt, std::string_view kontext,
                                                  const plattform::Schluessel& empfaenger,
                                                  std::string_view absenderSchluessel, std::stop_token abbruch) {
    // Sized by the input but capped: 1000 sealed bytes give 1064, 2 MiB give 1048640. The size is
    // fixed, so the plain record is not spread over reallocated memory.
    plattform::GeheimeBytes puffer(std::min(versiegelt.size() + 64, GroessterDatensatz));
    Lesepuffer lesepuffer(versiegelt);
    std::istream ein(&lesepuffer);
    Schreibpuffer schreibpuffer(puffer.Sicht());
    std::ostream aus(&schreibpuffer);
    try {
        Quellsiegel::EntschluesselnAsync(ein, aus, kontext, empfaenger, absenderSchluessel, abbruch);
    } catch (const plattform::EinAusgabeFehler&) {
        // A full buffer surfaces as a general I/O error; only the flag shows that size was the
        // cause. Other I/O errors pass through unchanged.
        if (schreibpuffer.Uebergelaufen()) throw KryptoFehler("Signierschlüssel zu gross.");
        throw;
    }
    // `puffer` is wiped when it goes out of scope, also on failure.
    return Entpacken(puffer.Sicht().first(schreibpuffer.Geschrieben()));
}

Signierschluessel::Beschreibung Signierschluessel::Beschreibe(const Signierschluessel& schluessel) {
    if (schluessel.Art() != "pkcs12") throw plattform::UngueltigeOperation("Nur PKCS#12 lässt sich hier beschreiben.");
    plattform::Pkcs12Inhalt inhalt;
    try {
        inhalt = plattform::Pkcs12::Lies(schluessel.Daten(), schluessel.Kennwort(), false);
    } catch (const KryptoFehler&) {
        throw KryptoFehler("PKCS#12 lässt sich nicht öffnen (Kennwort falsch oder Datei beschädigt).");
    }
    const auto& alle = inhalt.Zertifikate;
    if (alle.empty()) throw KryptoFehler("PKCS#12 enthält kein Zertifikat.");
    // Both pointers refer into `inhalt`, which therefore has to live until the result is built.
    const plattform::Zertifikat* gewaehlt = nullptr;
    const plattform::Zertifikat* ersterBlatt = nullptr;
    for (const auto& z : alle) {
        if (z.IstZertifizierungsstelle()) continue;
        // With a CA, leaf A and a "Developer ID Application" leaf B, B is chosen; without B it is
        // A, and with the CA alone the CA.
        if (!ersterBlatt) ersterBlatt = &z;
        if (z.Inhaber().find("Developer ID Application") != std::string::npos) {
            gewaehlt = &z;
            break;
        }
    }
    // front() is valid because an empty list was refused above.
    if (!gewaehlt) gewaehlt = ersterBlatt ? ersterBlatt : &alle.front();
    return Beschreibung{.Inhaber = gewaehlt->Inhaber(), .Fingerabdruck = gewaehlt->FingerabdruckSha256()};
}

}  // namespace orvane::modell
