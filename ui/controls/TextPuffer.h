#pragma once

// The editing store behind the editable boxes: the text as UTF-16 units in blocks (an edit shifts
// only the block it lands in), the selection as anchor and caret, a change counter, a length limit
// and the undo history, whose texts lie back to back in one store of at most 1,048,576 units.
// `Text()` joins the blocks into one array on demand and keeps it until the next edit; `Lies`
// and the line scans read the blocks directly. Because the same buffer holds passwords, no text
// it releases stays readable: every array it drops or shrinks (blocks, the joined array when an
// edit outdates it, undo store, the copy of overlapping input) is zeroed first. Positions are UTF-16 indices and never split a surrogate
// pair. Nothing here throws on user input: positions are clamped, over-long insertions are cut at
// a grapheme boundary, an edit too large for the undo store clears the history.

#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/Einheitenfeld.h"
#include "ui/controls/Protokolleintrag.h"
#include "ui/controls/Textbloecke.h"
#include "ui/controls/Textaenderungsart.h"

namespace orvane::ui {

class TextPuffer {
public:
    static constexpr std::int32_t Hoechstlaenge = 0x1000000;
    static constexpr std::int32_t Speichergrenze = 0x100000;
    static constexpr std::int32_t HoechsteRueckgaengigGrenze = 10000;

    explicit TextPuffer(std::u16string_view text = {},
                        std::pmr::memory_resource* speicher = std::pmr::get_default_resource());

    // The whole text as one array, valid until the next change.
    std::u16string_view Text() const;
    // Copies the units [von, von + n) of the text to ziel (clamped to the text).
    void Lies(std::int32_t von, std::int32_t n, char16_t* ziel) const;
    // The unit at i, 0 outside the text.
    char16_t Einheit(std::int32_t i) const { return i >= 0 && i < laenge_ ? bloecke_.Einheit(i) : u'\0'; }
    std::u16string ToString() const { return std::u16string(Text()); }

    std::int32_t Laenge() const { return laenge_; }
    std::int32_t AuswahlAnker() const { return anker_; }
    std::int32_t Caret() const { return caret_; }
    std::int32_t AuswahlAnfang() const { return anker_ < caret_ ? anker_ : caret_; }
    std::int32_t AuswahlEnde() const { return anker_ < caret_ ? caret_ : anker_; }
    bool HatAuswahl() const { return anker_ != caret_; }
    std::int64_t Version() const { return version_; }
    std::int32_t MaxLength() const { return maxLength_; }
    void SetzeMaxLength(std::int32_t wert);
    bool Zusammenfassbar() const { return zusammenfassbar_; }
    void SetzeZusammenfassbar(bool wert) { zusammenfassbar_ = wert; }
    std::int32_t RueckgaengigGrenze() const { return grenze_; }
    void SetzeRueckgaengigGrenze(std::int32_t wert);

    std::int32_t ZeilenAnfang(std::int32_t i) const;
    std::int32_t ZeilenEnde(std::int32_t i) const;

    void SetzeText(std::u16string_view text);
    void Leere();
    void Waehle(std::int32_t anker, std::int32_t caret);
    bool Ersetze(std::u16string_view text, Textaenderungsart art);
    std::int32_t ErsetzeOhneProtokoll(std::int32_t von, std::int32_t bis, std::u16string_view text);
    bool LoescheRueckwaerts(bool wortweise);
    bool LoescheVorwaerts(bool wortweise);
    bool Rueckgaengig();
    bool Wiederholen();

    std::int32_t Ausgerichtet(std::int32_t i) const;
    // The longest prefix of whole grapheme clusters no longer than `platz` units.
    static std::u16string_view Gekuerzt(std::u16string_view text, std::int32_t platz);

    // History, for tests and the box.
    std::int32_t Protokollanzahl() const { return anzahl_; }
    std::int32_t Protokollposition() const { return position_; }
    std::int32_t Speicherlaenge() const { return speicherLaenge_; }
    const Protokolleintrag& Eintrag(std::int32_t k) const { return protokoll_[static_cast<std::size_t>(k)]; }

    // The span changed since the last `NimmAenderung`: the first `Vorne` and the last `Hinten` units
    // are as they were then. A view re-lays out only what lies between.
    struct Aenderung {
        std::int32_t Vorne = 0;
        std::int32_t Hinten = 0;
        bool Geaendert = false;
    };
    Aenderung NimmAenderung();

private:
    void aendere(std::int32_t s, std::int32_t e, std::u16string_view text, Textaenderungsart art, bool rueckwaerts);
    void protokolliere(std::int32_t s, std::int32_t e, std::u16string_view text, Textaenderungsart art,
                       bool rueckwaerts);
    void tausche(std::int32_t s, std::int32_t e, std::u16string_view text);
    void haenge(std::u16string_view text);
    // Appends the text's units [s, s + n) to the undo store.
    void haengeAusText(std::int32_t s, std::int32_t n);
    void verwerfeFlach();
    // The cluster boundaries before and after i, from the units near i alone.
    std::int32_t vorigeGrenze(std::int32_t i) const;
    std::int32_t naechsteGrenze(std::int32_t i) const;
    void verwerfeWiederholen();
    bool liegtImText(std::int32_t ab, std::int32_t laenge) const;
    void entferneAelteste(std::int32_t k);
    void leereProtokoll();
    std::int32_t datenende(std::int32_t k) const;
    std::int32_t grenzeWirksam() const { return maxLength_ > 0 ? maxLength_ : Hoechstlaenge; }
    std::u16string_view abgeloest(std::u16string_view text, Einheitenfeld& kopie) const;

    std::pmr::memory_resource* speicher_;
    Textbloecke bloecke_;
    std::int32_t laenge_ = 0;
    // The joined text while no edit followed it.
    mutable Einheitenfeld flach_;
    mutable bool flachGueltig_ = false;
    std::int32_t anker_ = 0, caret_ = 0;
    std::int64_t version_ = 0;
    std::int32_t maxLength_ = 0;
    std::int32_t grenze_ = 100;
    std::vector<Protokolleintrag> protokoll_;
    std::int32_t anzahl_ = 0, position_ = 0;
    Einheitenfeld speicherfeld_;
    std::int32_t speicherLaenge_ = 0;
    bool zusammenfassbar_ = false;

    // unchanged head and tail since the last NimmAenderung
    std::int32_t vorne_ = 0, hinten_ = 0;
    bool geaendert_ = false;
};

}  // namespace orvane::ui
