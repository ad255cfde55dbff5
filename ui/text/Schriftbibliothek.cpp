/*
 * Keeps a list of font entries and answers requests for faces from it. Folder scans pass each font
 * file through LeseDatei and LeseInhalt to Registriere, which parses every face once for its
 * attributes and appends an entry. Finde later picks an entry through Schriftabgleich, and Lade
 * reads its file again to build the face that stays. Answers are cached per family in familien_
 * and per fallback chain in ketten_, and each new entry invalidates both. The entries, messages
 * and family cache belong to sperre_, the chain pointer and maps to kettenSperre_; where both are
 * needed, sperre_ is taken first.
 */
#include "ui/text/Schriftbibliothek.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "ui/grafik/Argumente.h"
#include "ui/text/AbgebildeteDatei.h"
#include "ui/text/Schriftabgleich.h"
#include "ui/text/Systemschriftordner.h"

namespace orvane::ui {

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kMeldedeckel = 1000;
constexpr std::int32_t kBesuchsdeckel = 200000;
constexpr std::int32_t kTiefe = 16;

// Folds ASCII letters only and leaves the bytes of UTF-8 sequences alone. It must fold exactly as
// OhneGrossschreibung does, or the family cache and the entry search would disagree about which
// names are equal.
std::string Klein(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string SchriftdeckelText(std::int32_t deckel) {
    return "Deckel von " + std::to_string(deckel) + " Schriften erreicht; der Rest wird übersprungen.";
}

// The font-data failures that skip one face.
template <typename F>
bool Schriftfehler(F&& f, std::string& text) {
    // Other exceptions, std::bad_alloc among them, pass through to the caller, so running out of
    // memory is not recorded as a bad font. The text is written only on failure, and whatever f
    // had filled in by then must be thrown away.
    try {
        f();
        return true;
    } catch (const plattform::UngueltigeDaten& e) {
        text = e.what();
    } catch (const plattform::ArgumentFehler& e) {
        text = e.what();
    } catch (const std::out_of_range& e) {
        text = e.what();
    } catch (const plattform::UeberlaufFehler& e) {
        text = e.what();
    } catch (const std::overflow_error& e) {
        text = e.what();
    }
    return false;
}

}  // namespace

// Registers no face itself; entries come from a later scan or registration. An empty folder
// function is replaced by the platform's own lookup, and the mapping cap is held to the int32
// maximum whatever the caller passes.
Schriftbibliothek::Schriftbibliothek(std::int64_t lesedeckel, std::int32_t dateideckel, std::int32_t schriftdeckel,
                                     std::int64_t abbildschwelle, std::int64_t abbilddeckel, Ordnerliste systemordner)
    : Lesedeckel(lesedeckel),
      Dateideckel(dateideckel),
      Schriftdeckel(schriftdeckel),
      Abbildschwelle(abbildschwelle),
      Abbilddeckel(std::min<std::int64_t>(abbilddeckel, 2147483647)),
      ersatzkette_(Standardersatzkette(Systemschriftordner::Aktuelle())),
      systemordner_(systemordner ? std::move(systemordner) : Ordnerliste(Systemschriftordner::Ermittle)) {}

// The order counts: Rueckfall and FuerZeichen take the first family that serves, and families that
// are not registered are passed over. An unlisted number gives an empty list, so Kette is empty
// too and Rueckfall goes straight to the family of the first entry.
std::vector<std::string> Schriftbibliothek::Standardersatzkette(std::int32_t art) {
    switch (art) {
        case 1:
            return {"Segoe UI", "Segoe UI Symbol", "Segoe UI Emoji", "Microsoft YaHei", "Yu Gothic UI",
                    "Malgun Gothic", "Nirmala UI", "Leelawadee UI", "Ebrima"};
        case 2:
            return {"Noto Sans", "DejaVu Sans", "Noto Sans CJK SC", "Noto Sans Arabic", "Noto Sans Hebrew",
                    "Noto Sans Devanagari", "Noto Sans Thai", "Noto Color Emoji"};
        case 3:
        case 4:
            return {"Helvetica Neue", "Apple Symbols", "PingFang SC", "Hiragino Sans", "Apple SD Gothic Neo",
                    "Geeza Pro", "Kohinoor Devanagari", "Thonburi", "Apple Color Emoji"};
        case 5:
            return {"Roboto", "Noto Sans Symbols", "Noto Sans CJK JP", "Noto Naskh Arabic", "Noto Sans Hebrew",
                    "Noto Sans Devanagari", "Noto Sans Thai", "Noto Color Emoji"};
        default:
            return {};
    }
}

bool Schriftbibliothek::IstSchriftdatei(std::string_view name) {
    // Only the last dot counts: "A.TTF" passes, "a.ttf.bak" does not, and neither does a name
    // without a dot.
    const auto punkt = name.rfind('.');
    if (punkt == std::string_view::npos) return false;
    const auto endung = Klein(std::string(name.substr(punkt)));
    for (const char* e : {".ttf", ".otf", ".ttc", ".otc", ".woff", ".woff2"})
        if (endung == e) return true;
    return false;
}

bool Schriftbibliothek::IstEmojiDarstellung(std::int32_t c) {
    static constexpr std::pair<std::int32_t, std::int32_t> kBereiche[] = {
        {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
        {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
        {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
        {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
        {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
        {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
        {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF}, {0x1F201, 0x1F201}, {0x1F21A, 0x1F21A},
        {0x1F22F, 0x1F22F}, {0x1F232, 0x1F236}, {0x1F238, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F64F},
        {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F7F0, 0x1F7F0}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    };
    // Below the first range lies nearly every code point of ordinary text.
    if (c < kBereiche[0].first) return false;
    // Both ends of a range belong to it. 0x2600 gets past the early exit but falls between 0x25FE
    // and 0x2614, so the answer is false.
    for (auto [von, bis] : kBereiche)
        if (c >= von && c <= bis) return true;
    return false;
}

void Schriftbibliothek::Melde(const std::string& quelle, const std::string& text) {
    std::lock_guard<std::recursive_mutex> lock(sperre_);
    MeldeUnterSperre(quelle, text);
}

void Schriftbibliothek::MeldeUnterSperre(const std::string& quelle, const std::string& text) {
    // The list stops at 1001 items: a thousand messages, then one notice that the rest is
    // suppressed. From then on every message is dropped, whatever its source.
    if (unterdrueckt_) return;
    if (static_cast<std::int32_t>(meldungen_.size()) < kMeldedeckel) {
        meldungen_.push_back({quelle, text});
        return;
    }
    meldungen_.push_back({quelle, "Weitere Meldungen unterdrückt (Deckel " + std::to_string(kMeldedeckel) + ")."});
    unterdrueckt_ = true;
}

std::vector<SchriftMeldung> Schriftbibliothek::Meldungen() const {
    std::lock_guard<std::recursive_mutex> lock(sperre_);
    return meldungen_;
}

std::int32_t Schriftbibliothek::Eintraege() const {
    std::lock_guard<std::recursive_mutex> lock(sperre_);
    return static_cast<std::int32_t>(eintraege_.size());
}

bool Schriftbibliothek::LeseDatei(const std::string& pfad, Gelesen& gelesen) {
    std::error_code fehler;
    // This status follows symbolic links, so a link to a regular font file is accepted.
    const auto status = fs::status(pfad, fehler);
    if (fehler || !fs::exists(status)) {
        Melde(pfad, "Datei nicht gefunden.");
        return false;
    }
    const std::string unlesbar = "Keine lesbare reguläre Datei (Gerät oder leer); übersprungen.";
    // Anything but a regular file (a FIFO, a device) is never opened: it could block the scan.
    if (!fs::is_regular_file(status) || fs::file_size(pfad, fehler) == 0 || fehler) {
        Melde(pfad, unlesbar);
        return false;
    }
    // The path may lead to something else by now. O_NONBLOCK keeps the open from waiting on a
    // FIFO, and O_NOCTTY keeps a terminal from becoming the controlling one.
    plattform::Dateideskriptor fd(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Fd() < 0) {
        Melde(pfad, std::strerror(errno));
        return false;
    }
    struct stat st {};
    // Repeats the checks on the open descriptor, which can no longer be exchanged for another
    // file. Its size is the length used from here on.
    if (::fstat(fd.Fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        Melde(pfad, unlesbar);
        return false;
    }
    // Only files nobody but root can change are mapped: a mapped file cut short in place would
    // kill the process on its next read. Packages replace such files by rename.
    const bool abbildbar = st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    return LeseInhalt(pfad, fd.Fd(), st.st_size, abbildbar, gelesen);
}

// Fills gelesen by mapping or by reading. With the default caps, a 4 MiB file is read; a 20 MiB
// file is mapped if allowed, else read; a 200 MiB file can only be mapped, as it exceeds the read
// cap of 128 MiB; anything above 1 GiB is refused. Bytes is only a view, so Halter must live as
// long as it is used.
bool Schriftbibliothek::LeseInhalt(const std::string& pfad, int fd, std::int64_t laenge, bool abbildbar,
                                   Gelesen& gelesen) {
    const auto zuGross = [&](std::int64_t deckel) {
        Melde(pfad, "Datei grösser als " + std::to_string(deckel) + " Bytes; übersprungen.");
        return false;
    };
    if (laenge >= Abbildschwelle) {
        if (laenge > Abbilddeckel) return zuGross(Abbilddeckel);
        if (abbildbar) {
            try {
                auto datei = AbgebildeteDatei::Oeffne(fd, laenge);
                gelesen.Bytes = datei->GetSpan();
                gelesen.Halter = datei;
                ++abgebildet_;
                // Set only for mapped files. It must run at most once, since each call lowers the
                // counter, and only after the last use of Bytes. Lade does not run it for a face
                // it keeps, so that mapping stays counted.
                gelesen.Freigabe = [this, datei] {
                    datei->Dispose();
                    --abgebildet_;
                };
                return true;
            } catch (const plattform::Fehler& e) {
                // A failed mapping is no failure of the file while it still fits the read cap:
                // control drops out of the branch and reads it without a message.
                if (laenge > Lesedeckel) {
                    Melde(pfad, "Abbilden gescheitert (" + std::string(e.what()) + "); zum Lesen zu gross, übersprungen.");
                    return false;
                }
            }
        }
    }
    if (laenge > Lesedeckel) return zuGross(Lesedeckel);
    auto puffer = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(laenge));
    std::size_t gelesenBis = 0;
    while (gelesenBis < puffer->size()) {
        const auto n = ::read(fd, puffer->data() + gelesenBis, puffer->size() - gelesenBis);
        // A signal may interrupt read before any byte arrives; the same read is then simply
        // repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Melde(pfad, std::strerror(errno));
            return false;
        }
        // The end came early because the file shrank after fstat. The resize below cuts the buffer
        // to what arrived, and it must come before the span is taken, or the span would cover
        // bytes never read.
        if (n == 0) break;
        gelesenBis += static_cast<std::size_t>(n);
    }
    puffer->resize(gelesenBis);
    gelesen.Bytes = *puffer;
    gelesen.Halter = puffer;
    return true;
}

std::pair<std::int32_t, std::int32_t> Schriftbibliothek::Registriere(std::span<const std::uint8_t> bytes,
                                                                     const std::string& quelle,
                                                                     SchriftHerkunft herkunft, bool behalten) {
    std::int32_t anzahl = 0;
    try {
        // If the face count cannot be read, nothing can be registered, and the result is (0, 0). A
        // damaged face further on costs only itself.
        anzahl = Schrift::AnzahlInSammlung(bytes);
    } catch (const plattform::UngueltigeDaten& e) {
        Melde(quelle, e.what());
        return {0, 0};
    }
    std::shared_ptr<const std::vector<std::uint8_t>> kopie;
    // The view is moved onto the copy before any face is parsed, so kept faces refer to bytes they
    // own jointly and the caller may free its buffer after the call.
    if (behalten) {
        kopie = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        bytes = *kopie;
    }
    std::int32_t registriert = 0;
    for (std::int32_t i = 0; i < anzahl; ++i) {
        auto eintrag = std::make_unique<SchriftEintrag>();
        std::string text;
        const bool ok = Schriftfehler(
            [&] {
                auto s = Schrift::Laden(bytes, i, kopie);
                eintrag->Familie = s->Familie;
                eintrag->Stil = s->Stil;
                eintrag->Gewicht = s->Gewicht;
                eintrag->Breitenklasse = s->Breitenklasse;
                eintrag->Kursiv = s->Kursiv;
                // Without behalten the face dies here and only its attributes remain; Lade builds
                // it again on first use.
                if (behalten) eintrag->Schrift = std::move(s);
            },
            text);
        if (!ok) {
            // In a collection the message names the face by its index from zero, such as "x.ttc
            // #2" for the third.
            Melde(anzahl == 1 ? quelle : quelle + " #" + std::to_string(i), text);
            continue;
        }
        eintrag->Quelle = quelle;
        eintrag->Herkunft = herkunft;
        eintrag->Index = i;
        // Taken per face, after parsing, so lookups can run in between. The cap check and the
        // append share one lock, so parallel registrations cannot pass the cap together.
        std::lock_guard<std::recursive_mutex> lock(sperre_);
        if (static_cast<std::int32_t>(eintraege_.size()) >= Schriftdeckel) {
            MeldeUnterSperre(quelle, SchriftdeckelText(Schriftdeckel));
            break;
        }
        eintraege_.push_back(std::move(eintrag));
        ++registriert;
        // Any cached answer may be outdated now, including a null stored for a family that has
        // just arrived. Loaded faces stay in their entries and are not read again.
        familien_.clear();
        std::lock_guard kettenLock(kettenSperre_);
        // Replaced, not cleared: a Kette call already under way still holds the old map and stores
        // its outdated chain there, where no later call looks.
        ketten_ = std::make_shared<Kettenspeicher>();
    }
    return {registriert, anzahl};
}

std::int32_t Schriftbibliothek::HinzufuegenDatei(const std::string& pfad, SchriftHerkunft herkunft) {
    Gelesen gelesen;
    if (!LeseDatei(pfad, gelesen)) return 0;
    // Since nothing is kept loaded, the mapping can be released right after registration. The
    // bytes must not be touched after that.
    const auto anzahl = Registriere(gelesen.Bytes, pfad, herkunft, false).first;
    if (gelesen.Freigabe) gelesen.Freigabe();
    return anzahl;
}

std::int32_t Schriftbibliothek::DurchsucheOrdner(const std::string& ordner, SchriftHerkunft herkunft) {
    std::error_code fehler;
    if (!fs::is_directory(ordner, fehler)) {
        Melde(ordner, "Ordner nicht gefunden.");
        return 0;
    }
    std::int32_t gefunden = 0;
    // Counts the entries of this one call, while dateien_ counts font files over the library's
    // whole life, so all scanned folders share Dateideckel.
    std::int64_t besucht = 0;
    std::vector<std::pair<fs::path, std::int32_t>> stapel{{fs::path(ordner), 0}};
    while (!stapel.empty()) {
        // Copied, because pop_back destroys the element. Taking from the back makes the walk go
        // depth first.
        const auto [aktuell, tiefe] = stapel.back();
        stapel.pop_back();
        fs::directory_iterator it(aktuell, fs::directory_options::skip_permission_denied, fehler);
        if (fehler) {
            Melde(aktuell.string(), fehler.message());
            continue;
        }
        // A failed increment turns the iterator into the end iterator, so the loop stops and the
        // error is reported after it.
        for (; it != fs::directory_iterator(); it.increment(fehler)) {
            const auto pfad = it->path();
            const auto name = pfad.filename().string();
            if (name.starts_with(".")) continue;
            if (++besucht > kBesuchsdeckel) {
                Melde(ordner, "Deckel von " + std::to_string(kBesuchsdeckel) +
                                  " Einträgen erreicht; der Rest wird übersprungen.");
                return gefunden;
            }
            std::error_code f;
            const auto eigen = it->symlink_status(f);
            if (f) {
                Melde(pfad.string(), f.message());
                continue;
            }
            // Linked folders are not entered, which keeps a link to a parent from sending the scan
            // in circles. Linked files go on.
            if (fs::is_symlink(eigen) && fs::is_directory(fs::status(pfad, f))) continue;
            if (fs::is_directory(eigen)) {
                // The start folder has depth 0. Folders at depth 16 are still read, but their
                // subfolders are not.
                if (tiefe < kTiefe) stapel.emplace_back(pfad, tiefe + 1);
                continue;
            }
            if (!IstSchriftdatei(name)) continue;
            {
                std::lock_guard<std::recursive_mutex> lock(sperre_);
                // Checked before the file is opened, to spare the work once the list is full.
                // Registriere checks again for each face, since one collection can hold several.
                if (static_cast<std::int32_t>(eintraege_.size()) >= Schriftdeckel) {
                    MeldeUnterSperre(ordner, SchriftdeckelText(Schriftdeckel));
                    return gefunden;
                }
            }
            if (++dateien_ > Dateideckel) {
                Melde(ordner, "Deckel von " + std::to_string(Dateideckel) +
                                  " Schriftdateien erreicht; der Rest wird übersprungen.");
                return gefunden;
            }
            // Adds faces, not files: a collection with four good faces raises the result by four.
            gefunden += HinzufuegenDatei(pfad.string(), herkunft);
        }
        if (fehler) Melde(aktuell.string(), fehler.message());
    }
    return gefunden;
}

std::int32_t Schriftbibliothek::DurchsucheSystemschriften() {
    std::int32_t summe = 0;
    for (const auto& o : systemordner_()) summe += DurchsucheOrdner(o, SchriftHerkunft::System);
    return summe;
}

Schriftbibliothek::Schluessel Schriftbibliothek::SchluesselFuer(std::int32_t breite, std::int32_t gewicht, bool kursiv) {
    // Width goes in the upper half and weight in the lower: width 5 and weight 400 give 5 * 2^32 +
    // 400. The unsigned cast keeps a negative weight from spreading its sign bits over the width.
    return {(static_cast<std::int64_t>(breite) << 32) | static_cast<std::uint32_t>(gewicht), kursiv};
}

// The caller must hold sperre_, because the entry is changed here. A failure marks the entry for
// good, so later searches leave it out and do not read a broken file again.
Schrift::Zeiger Schriftbibliothek::Lade(SchriftEintrag& eintrag) {
    if (eintrag.Schrift) return eintrag.Schrift;
    Gelesen gelesen;
    if (!LeseDatei(eintrag.Quelle, gelesen)) {
        eintrag.Fehlgeschlagen = true;
        return nullptr;
    }
    std::string text;
    Schrift::Zeiger schrift;
    // The face receives Halter along with the bytes, which keeps the buffer or mapping alive after
    // gelesen is gone. Only the failure path releases the mapping.
    if (!Schriftfehler([&] { schrift = Schrift::Laden(gelesen.Bytes, eintrag.Index, gelesen.Halter); }, text)) {
        if (gelesen.Freigabe) gelesen.Freigabe();
        MeldeUnterSperre(eintrag.Quelle, text);
        eintrag.Fehlgeschlagen = true;
        return nullptr;
    }
    eintrag.Schrift = schrift;
    return schrift;
}

Schrift::Zeiger Schriftbibliothek::Finde(const std::string& familie, std::int32_t gewicht, std::int32_t breite,
                                         bool kursiv) {
    std::lock_guard<std::recursive_mutex> lock(sperre_);
    return FindeUnterSperre(familie, gewicht, breite, kursiv);
}

bool Schriftbibliothek::OhneGrossschreibung::operator()(const std::string& a, const std::string& b) const {
    const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Compares as unsigned char, so bytes above 127 sort after ASCII on every platform. "Noto
    // Sans" and "NOTO SANS" count as the same key.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return static_cast<unsigned char>(klein(x)) < static_cast<unsigned char>(klein(y)); });
}

Schrift::Zeiger Schriftbibliothek::FindeUnterSperre(const std::string& familie, std::int32_t gewicht,
                                                    std::int32_t breite, bool kursiv) {
    // Clamped before the key is built, so weights 1000 and 1200 share one cached answer.
    gewicht = std::clamp(gewicht, 1, 1000);
    breite = std::clamp(breite, 1, 9);
    const auto schluessel = SchluesselFuer(breite, gewicht, kursiv);
    if (const auto f = familien_.find(familie); f != familien_.end())
        if (const auto a = f->second.find(schluessel); a != f->second.end()) return a->second;
    const auto familienSchluessel = Klein(familie);
    Schriftabgleich::Liste kandidaten;
    // Entries of the second origin are gathered only if the first has none for this family; the
    // two are never mixed in one choice.
    for (const auto herkunft : {SchriftHerkunft::Eigen, SchriftHerkunft::System}) {
        for (const auto& e : eintraege_)
            if (e->Herkunft == herkunft && !e->Fehlgeschlagen && Klein(e->Familie) == familienSchluessel)
                kandidaten.push_back(e.get());
        if (!kandidaten.empty()) break;
    }
    Schrift::Zeiger antwort;
    while (!kandidaten.empty() && !antwort) {
        const auto* wahl = Schriftabgleich::Waehle(kandidaten, gewicht, breite, kursiv);
        if (!wahl) break;
        // The cast is well defined because eintraege_ owns the entries as non-const objects.
        antwort = Lade(const_cast<SchriftEintrag&>(*wahl));
        // Removed whether or not it loaded: after a failure the next round picks the best of the
        // remaining candidates, and the loop must end.
        std::erase(kandidaten, wahl);
    }
    // One variable face serves every weight, width and style: the request becomes an instance.
    if (antwort && !antwort->Achsen().empty()) antwort = antwort->Instanz(antwort->AchswerteFuer(gewicht, breite, kursiv));
    // Null is stored as well, so asking again for an unknown family does not walk all entries.
    // Registriere clears it with the next new face.
    familien_[familienSchluessel][schluessel] = antwort;
    return antwort;
}

Schrift::Zeiger Schriftbibliothek::Rueckfall(std::int32_t gewicht, std::int32_t breite, bool kursiv) {
    std::lock_guard<std::recursive_mutex> lock(sperre_);
    for (const auto& familie : ersatzkette_)
        if (auto s = FindeUnterSperre(familie, gewicht, breite, kursiv)) return s;
    if (eintraege_.empty()) return nullptr;
    // The last resort is the family registered first, whatever it is. The result can still be null
    // if none of its faces loads.
    const auto erste = eintraege_.front()->Familie;
    return FindeUnterSperre(erste, gewicht, breite, kursiv);
}

std::vector<Schrift::Zeiger> Schriftbibliothek::Kette(const Schrift::Zeiger& schrift) {
    if (!schrift) return {};
    const auto schluessel = SchluesselFuer(schrift->Breitenklasse, schrift->Gewicht, schrift->Kursiv);
    std::shared_ptr<Kettenspeicher> speicher;
    {
        // Must be released before Finde is called. Registriere takes sperre_ and then
        // kettenSperre_, so taking them the other way round here could deadlock.
        std::lock_guard lock(kettenSperre_);
        speicher = ketten_;
        if (const auto it = speicher->find(schluessel); it != speicher->end()) return it->second;
    }
    std::vector<Schrift::Zeiger> kette;
    for (const auto& familie : ersatzkette_)
        if (auto s = Finde(familie, schrift->Gewicht, schrift->Breitenklasse, schrift->Kursiv)) kette.push_back(s);
    std::lock_guard lock(kettenSperre_);
    // If another thread stored this chain meanwhile, try_emplace keeps that one and it is
    // returned. The copy is made while the lock is still held.
    return speicher->try_emplace(schluessel, std::move(kette)).first->second;
}

Schrift::Zeiger Schriftbibliothek::FuerZeichen(std::int32_t codepoint, const Schrift::Zeiger& gewaehlt) {
    if (!gewaehlt) FehltArgument("gewaehlt");
    // A face counts as coloured if it has a colour kind or any entry in Stufen.
    auto farbig = [](const Schrift::Zeiger& s) { return s->Farbart() > 0 || !s->Stufen().empty(); };
    // Emoji presentation wants a colour face even when the chosen one has a plain glyph.
    if (IstEmojiDarstellung(codepoint) && !farbig(gewaehlt))
        for (const auto& s : Kette(gewaehlt))
            if (farbig(s) && s->KannZeichnen(codepoint)) return s;
    if (gewaehlt->KannZeichnen(codepoint)) return gewaehlt;
    for (const auto& s : Kette(gewaehlt))
        if (s->KannZeichnen(codepoint)) return s;
    // Nobody can draw the character, so the chosen face is returned even so, and the caller gets
    // no null.
    return gewaehlt;
}

}  // namespace orvane::ui
