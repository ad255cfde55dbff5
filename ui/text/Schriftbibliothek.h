#pragma once

// Every font face text may use: the faces of the system font folders (a capped recursive scan)
// and faces the program registers from memory. Registration reads names and attributes only; a
// face is loaded on first use and kept. Folder and file problems become messages, never
// failures. Every lookup runs under the one library lock.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "ui/text/Schrift.h"
#include "ui/text/SchriftEintrag.h"
#include "ui/text/SchriftHerkunft.h"
#include "ui/text/SchriftMeldung.h"

namespace orvane::ui {

class Schriftbibliothek {
public:
    using Ordnerliste = std::function<std::vector<std::string>()>;

    // The caps of the default library; `systemordner` names the folders of the system scan.
    explicit Schriftbibliothek(std::int64_t lesedeckel = 134217728, std::int32_t dateideckel = 10000,
                               std::int32_t schriftdeckel = 20000, std::int64_t abbildschwelle = 8388608,
                               std::int64_t abbilddeckel = 1073741824, Ordnerliste systemordner = {});

    std::int32_t DurchsucheSystemschriften();
    std::int32_t DurchsucheOrdner(const std::string& ordner, SchriftHerkunft herkunft);
    std::int32_t HinzufuegenDatei(const std::string& pfad, SchriftHerkunft herkunft);
    // (faces registered, faces in the file). With `behalten` the faces are kept loaded and the
    // bytes are copied for them.
    std::pair<std::int32_t, std::int32_t> Registriere(std::span<const std::uint8_t> bytes, const std::string& quelle,
                                                      SchriftHerkunft herkunft, bool behalten);

    Schrift::Zeiger Finde(const std::string& familie, std::int32_t gewicht, std::int32_t breitenklasse, bool kursiv);
    Schrift::Zeiger Rueckfall(std::int32_t gewicht, std::int32_t breitenklasse, bool kursiv);
    std::vector<Schrift::Zeiger> Kette(const Schrift::Zeiger& schrift);
    // The face to draw a code point with: the chosen one, else the first of its chain that can.
    Schrift::Zeiger FuerZeichen(std::int32_t codepoint, const Schrift::Zeiger& gewaehlt);

    void Melde(const std::string& quelle, const std::string& text);
    std::vector<SchriftMeldung> Meldungen() const;
    std::int32_t Eintraege() const;
    // Files currently read through a memory mapping (loaded faces keep theirs).
    std::int32_t AbgebildeteDateien() const { return abgebildet_.load(); }

    static bool IstEmojiDarstellung(std::int32_t codepoint);
    static bool IstSchriftdatei(std::string_view name);
    static std::vector<std::string> Standardersatzkette(std::int32_t art);

    const std::int64_t Lesedeckel;
    const std::int32_t Dateideckel;
    const std::int32_t Schriftdeckel;
    const std::int64_t Abbildschwelle;
    const std::int64_t Abbilddeckel;

private:
    struct Gelesen {
        std::span<const std::uint8_t> Bytes;
        std::shared_ptr<const void> Halter;
        std::function<void()> Freigabe;
    };
    using Schluessel = std::tuple<std::int64_t, bool>;
    using Kettenspeicher = std::map<Schluessel, std::vector<Schrift::Zeiger>>;

    bool LeseDatei(const std::string& pfad, Gelesen& gelesen);
    bool LeseInhalt(const std::string& pfad, int fd, std::int64_t laenge, bool abbildbar, Gelesen& gelesen);
    void MeldeUnterSperre(const std::string& quelle, const std::string& text);
    Schrift::Zeiger FindeUnterSperre(const std::string& familie, std::int32_t gewicht, std::int32_t breite, bool kursiv);
    Schrift::Zeiger Lade(SchriftEintrag& eintrag);
    static Schluessel SchluesselFuer(std::int32_t breite, std::int32_t gewicht, bool kursiv);

    // Recursive: lookups hold it while file reading records its messages.
    mutable std::recursive_mutex sperre_;
    std::vector<std::unique_ptr<SchriftEintrag>> eintraege_;
    std::vector<SchriftMeldung> meldungen_;
    bool unterdrueckt_ = false;
    // Orders family names with ASCII letters folded to lower case, so a lookup needs no
    // lower-cased copy of the name it is asked for.
    struct OhneGrossschreibung {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, std::map<Schluessel, Schrift::Zeiger>, OhneGrossschreibung> familien_;
    const std::vector<std::string> ersatzkette_;
    Ordnerliste systemordner_;
    mutable std::mutex kettenSperre_;
    std::shared_ptr<Kettenspeicher> ketten_ = std::make_shared<Kettenspeicher>();
    std::atomic<std::int32_t> dateien_{0};
    std::atomic<std::int32_t> abgebildet_{0};
};

}  // namespace orvane::ui
