/*
 * Copies a text file into an answer file piece by piece and notes on the way what is needed later,
 * so that memory use does not grow with the file. `Uebertrage` decodes the characters and hands
 * each to a `Leser`, which fills the output buffer and tracks offsets in the answer file. Trailing
 * blanks can only be recognised at the end, so they are written first and cut off before the file
 * is closed. `Stueck` and `Ende` later fetch single parts from a file by position; every failure
 * to open, read or write raises.
 */
#include "ki/KiAusgabe.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "plattform/Fehler.h"
#include "plattform/Schreibordner.h"
#include "plattform/Text.h"

namespace orvane::ki {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

constexpr std::size_t AnfangEinheiten = 2000;

[[noreturn]] void Scheitere(const fs::path& pfad, std::string_view was) {
    throw plattform::EinAusgabeFehler("Die Datei " + pfad.string() + " lässt sich nicht " + std::string(was) + ".");
}

std::ifstream Oeffne(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) Scheitere(pfad, "lesen");
    return datei;
}

// Characters from U+10000 on take a surrogate pair in UTF-16.
std::size_t Einheiten(char32_t zeichen) { return zeichen >= 0x10000 ? 2 : 1; }

// The walk over the text, one character at a time, with the positions it must remember.
class Leser {
public:
    explicit Leser(KiAusgabe::Art art) : roh_(art == KiAusgabe::Art::Roh) {}

    // One character of the source and its bytes there.
    void Zeichen(char32_t zeichen, std::string_view bytes, std::string& aus) {
        // In `Roh` nothing counts as blank, so neither the start nor the end is trimmed.
        const bool leer = !roh_ && Text::IstLeerraum(zeichen);
        if (!roh_ && !begonnen_ && leer) return;
        begonnen_ = true;
        const auto vorher = aus.size();
        if (roh_)
            aus.append(bytes);
        else
            Text::HaengeAn(aus, zeichen);
        const std::string_view geschrieben(aus.data() + vorher, aus.size() - vorher);
        const auto ab = bytes_;
        bytes_ += geschrieben.size();
        einheiten_ += Einheiten(zeichen);
        // Once a character does not fit, the beginning is closed for good. After 1999 units a pair
        // is left out, and a letter following it must not slip in behind the gap.
        if (!anfangVoll_) {
            if (einheitenAnfang_ + Einheiten(zeichen) <= AnfangEinheiten) {
                einheitenAnfang_ += Einheiten(zeichen);
                anfang_.append(geschrieben);
            } else {
                anfangVoll_ = true;
            }
        }
        if (zeichen == '\n') {
            SchliesseZeile();
        } else if (!leer) {
            if (!zeileBegonnen_) {
                zeileBegonnen_ = true;
                zeileKlammer_ = zeichen == '{';
                zeileAb_ = ab;
            }
            // Moves on only with non-blank characters, which trims the line's end. "a\n{x} \n"
            // leaves the place {2, 3} and a file cut to 5 bytes.
            zeileEnde_ = bytes_;
        }
        if (!leer) {
            endeLetztes_ = bytes_;
            einheitenLetztes_ = einheiten_;
        }
    }

    void SchliesseZeile() {
        if (zeileBegonnen_ && zeileKlammer_) zeile_ = KiAusgabe::Stelle{zeileAb_, zeileEnde_ - zeileAb_};
        zeileBegonnen_ = false;
    }

    // The bytes the file keeps: trailing blanks are cut off again.
    std::uintmax_t Behalten() const { return roh_ ? bytes_ : endeLetztes_; }

    KiAusgabe Ergebnis() {
        // The last line may end without a line break and would otherwise be missed.
        SchliesseZeile();
        KiAusgabe ausgabe;
        ausgabe.Laenge = roh_ ? einheiten_ : einheitenLetztes_;
        // The beginning may hold trailing blanks that the file loses: of "hi  \n" five bytes were
        // collected, but only two are kept.
        if (anfang_.size() > Behalten()) anfang_.resize(static_cast<std::size_t>(Behalten()));
        ausgabe.Anfang = std::move(anfang_);
        ausgabe.Ergebniszeile = zeile_;
        return ausgabe;
    }

private:
    bool roh_;
    bool begonnen_ = false;
    std::uintmax_t bytes_ = 0;
    std::uintmax_t endeLetztes_ = 0;
    std::size_t einheiten_ = 0;
    std::size_t einheitenLetztes_ = 0;
    std::string anfang_;
    std::size_t einheitenAnfang_ = 0;
    bool anfangVoll_ = false;
    bool zeileBegonnen_ = false;
    bool zeileKlammer_ = false;
    std::uintmax_t zeileAb_ = 0;
    std::uintmax_t zeileEnde_ = 0;
    std::optional<KiAusgabe::Stelle> zeile_;
};

}  // namespace

KiAusgabe KiAusgabe::Uebertrage(const fs::path& quelle, const fs::path& ziel, Art art, std::size_t stueck) {
    // Opened before the target is created, so a missing source leaves an existing answer file
    // untouched.
    auto ein = Oeffne(quelle);
    Leser leser(art);
    {
        // The answer file is made anew: whatever stood at its name is not written through.
        auto aus = plattform::Schreibordner::Oeffne(ziel.parent_path()).NeueDatei(ziel.filename());
        std::string daten;
        std::string puffer;
        std::string teil(std::max<std::size_t>(stueck, 1), '\0');
        bool zuEnde = false;
        while (!zuEnde) {
            ein.read(teil.data(), static_cast<std::streamsize>(teil.size()));
            const auto gelesen = static_cast<std::size_t>(ein.gcount());
            if (ein.bad()) Scheitere(quelle, "lesen");
            // A short read is the sign of the end. If the size is an exact multiple of the piece,
            // one more round reads 0 bytes and decodes the rest.
            zuEnde = gelesen < teil.size();
            daten.append(teil, 0, gelesen);
            std::size_t pos = 0;
            while (pos < daten.size() && (zuEnde || daten.size() - pos >= 4)) {
                const auto ab = pos;
                const char32_t zeichen = Text::NaechstesZeichen(daten, pos);
                leser.Zeichen(zeichen, std::string_view(daten).substr(ab, pos - ab), puffer);
            }
            // Up to three undecoded bytes stay at the front and are completed by the next piece.
            daten.erase(0, pos);
            plattform::Schreibordner::Schreibe(aus, puffer, ziel);
            puffer.clear();
        }
        // Closing is checked too, since a write error may only show there.
        if (::ftruncate(aus.Fd(), static_cast<off_t>(leser.Behalten())) != 0 || !aus.Schliesse())
            Scheitere(ziel, "schreiben");
    }
    return leser.Ergebnis();
}

std::string KiAusgabe::Stueck(const fs::path& datei, Stelle stelle) {
    auto ein = Oeffne(datei);
    std::string text(static_cast<std::size_t>(stelle.Bytes), '\0');
    ein.seekg(static_cast<std::streamoff>(stelle.Ab));
    ein.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (static_cast<std::uintmax_t>(ein.gcount()) != stelle.Bytes) Scheitere(datei, "lesen");
    return text;
}

std::string KiAusgabe::Ende(const fs::path& datei, std::size_t einheiten) {
    std::error_code fehler;
    const auto groesse = fs::file_size(datei, fehler);
    if (fehler) Scheitere(datei, "lesen");
    // Each unit takes at most three bytes; one more character for a cut pair.
    const std::uintmax_t bytes = std::min<std::uintmax_t>(groesse, 3 * static_cast<std::uintmax_t>(einheiten) + 4);
    auto text = Stueck(datei, {groesse - bytes, bytes});
    // The cut may fall inside a character; its leftover continuation bytes (10xxxxxx) are skipped.
    std::size_t kopf = 0;
    while (kopf < text.size() && (static_cast<unsigned char>(text[kopf]) & 0xC0) == 0x80) ++kopf;
    text.erase(0, kopf);
    const auto laenge = Text::Laenge(text);
    // For 10 units up to 34 bytes are read; if all are ASCII, the first 24 are removed.
    if (laenge > einheiten) text.erase(0, Text::Anfang(text, laenge - einheiten).size());
    return text;
}

}  // namespace orvane::ki
