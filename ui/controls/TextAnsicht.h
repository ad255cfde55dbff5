#pragma once

// The element that lays out and draws the text of an editable box: the text, the selection with
// the selected text in its own colour, the underline of a running composition, the wavy spelling
// marks and, as its only visual child, the caret stroke. It reads everything from its box.
//
// The text is kept as paragraphs (the stretches between line breaks), each with a layout of its
// own. After an edit only the paragraphs the buffer reports as touched are shaped again; the
// rest only shift. Caret, hit test and selection queries walk the paragraphs by binary search,
// and drawing covers the paragraphs near the viewport of the box's scroll viewer.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ui/elemente/FrameworkElement.h"
#include "ui/controls/Einheitenfeld.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/DrawingCommand.h"
#include "ui/grafik/Rect.h"
#include "ui/text/Schrift.h"
#include "ui/text/TextAusrichtung.h"
#include "ui/text/TextLayout.h"

namespace orvane::ui {

class PathGeometry;
class TextBoxBase;

class TextAnsicht : public FrameworkElement {
    ORVANE_UI_TYP(TextAnsicht, FrameworkElement)

public:
    class CaretStrich : public FrameworkElement {
        ORVANE_UI_TYP(CaretStrich, FrameworkElement)

    public:
        void SetzePinsel(std::shared_ptr<Brush> pinsel);
        const std::shared_ptr<Brush>& Pinsel() const { return pinsel_; }
        void OnRender(DrawingContext& dc) override;
        bool HitTestCore(double, double) override { return false; }

    protected:
        Groesse MeasureOverride(double width, double height) override;
        Groesse ArrangeOverride(double width, double height) override { return {width, height}; }

    private:
        std::shared_ptr<Brush> pinsel_;
    };

    // A line of the whole text: its paragraph and its line inside the paragraph's layout.
    struct Zeilenort {
        std::int32_t Absatz = 0;
        std::int32_t Zeile = 0;
    };

    explicit TextAnsicht(TextBoxBase* besitzer);

    CaretStrich& Strich() { return *strich_; }
    TextBoxBase* Besitzer() const { return besitzer_; }

    // Brings the layout up to date for a width (NaN: the last one) and says whether there is one.
    bool Setze(double breite);
    bool HatLayout() const { return hatLayout_; }
    double ZeilenHoehe() const;
    double Breite() const { return breite_; }
    double Hoehe() const { return hoehe_; }

    Rect CaretBei(std::int32_t index);
    std::int32_t IndexBei(double x, double y);
    // Appends the rectangles covering [von, bis).
    void Auswahl(std::int32_t von, std::int32_t bis, std::vector<Rect>& ziel);

    Zeilenort ZeileBei(std::int32_t index);
    // The line `richtung` lines away; false when there is none.
    bool Versetzt(Zeilenort ort, std::int32_t richtung, Zeilenort& ziel) const;
    // Top and height of a line in view coordinates, and whether it runs right to left.
    Rect ZeilenRechteck(Zeilenort ort) const;
    bool ZeileVonRechts(Zeilenort ort) const;
    // The text index nearest to x on a line (x may be infinite for the line's ends).
    std::int32_t IndexInZeile(Zeilenort ort, double x) const;

    // Forgets every layout: the next `Setze` shapes everything again.
    void Verwirf();
    // How many paragraphs were shaped so far, for the tests and the benchmark.
    std::int64_t Formungen() const { return formungen_; }
    std::int32_t Absatzanzahl() const { return static_cast<std::int32_t>(absaetze_.size()); }
    // How often the view recorded its drawing, for the same.
    std::int64_t Aufnahmen() const { return aufnahmen_; }

    void OnRender(DrawingContext& dc) override;
    // The selection changed: draws again only the lines of the old and the new highlight.
    void AuswahlNeu();
    // The scroll viewer moved: draws again when the viewport left the band drawn last.
    void SichtGeaendert();
    // Reports only this part of the view as dirty while its drawing is dropped.
    Rect Zeichenbereich() const override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
    bool BleibtUngespiegelt() const override { return true; }
    void SchreibrichtungGeaendert() override;

private:
    struct Absatz {
        std::int32_t Laenge = 0;   // units without the break
        std::int32_t Umbruch = 0;  // units of the break behind it (0, 1 or 2)
        std::int32_t ErsteZeile = 0;
        double Oben = 0;
        TextLayout Layout;
    };

    std::int32_t absatzVon(std::int32_t index) const;
    std::int32_t absatzBeiY(double y) const;
    std::int32_t ende(std::size_t p) const { return anfaenge_[p] + absaetze_[p].Laenge + absaetze_[p].Umbruch; }
    void forme(Absatz& a, std::u16string_view text);
    // Shapes the paragraphs of [von, bis) of a text of `laenge` units; `text` holds its units from
    // `von` on, up to `bis` and the one behind it when there is one.
    void formeBereich(std::u16string_view text, std::int32_t von, std::int32_t bis, std::int32_t laenge,
                      std::vector<Absatz>& ziel, std::vector<std::int32_t>& zielAnfaenge);
    void baueAlles();
    void baueNeu(std::int32_t neueLaenge, std::int32_t vorne, std::int32_t hinten, std::int32_t alteLaenge);
    void zaehleNach(std::size_t ab);
    std::int32_t lokal(std::size_t p, std::int32_t index) const;
    std::int32_t zeileVonEinheit(const Absatz& a, std::int32_t lokal) const;
    const std::shared_ptr<PathGeometry>& auswahlGeometrie(std::int32_t von, std::int32_t bis);

    TextBoxBase* besitzer_;
    std::shared_ptr<CaretStrich> strich_;
    std::vector<Absatz> absaetze_;
    // The first unit of each paragraph, apart from the layouts: every edit moves all starts
    // behind it, and a compact array does that in one short pass.
    std::vector<std::int32_t> anfaenge_;
    // The paragraphs shaped by the last edit, kept for their storage.
    std::vector<Absatz> neu_;
    std::vector<std::int32_t> neuAnfaenge_;
    bool hatLayout_ = false;
    std::int32_t textLaenge_ = 0;
    double breite_ = 0, hoehe_ = 0;
    std::int64_t zeilen_ = 0;  // lines of all paragraphs
    std::int64_t formungen_ = 0;

    // inputs of the current layouts
    Schrift::Zeiger schrift_;
    double groesse_ = 0;
    double layoutBreite_ = std::numeric_limits<double>::quiet_NaN();
    TextAusrichtung ausrichtung_ = TextAusrichtung::Anfang;
    bool rtl_ = false;
    bool gueltig_ = false;

    // selection geometry cache
    std::int32_t auswahlVon_ = -1, auswahlBis_ = -1;
    std::int64_t auswahlStand_ = -1;
    std::int64_t stand_ = 0;
    std::shared_ptr<PathGeometry> auswahl_;
    std::vector<Rect> rechtecke_;
    std::string utf8_;
    // The touched paragraphs' units while they are shaped.
    Einheitenfeld auszug_;
    // The highlight last drawn (empty: none) and the part reported dirty while set.
    double gezeichnetOben_ = 0, gezeichnetUnten_ = 0;
    bool teilweise_ = false;
    double bandOben_ = 0, bandUnten_ = 0;
    Rect teil_{};
    // Redraws a band of the view, or only the columns [links, rechts) of it.
    // With `behalten` the recording was brought up to date in place and is kept.
    void zeichneNeu(double oben, double unten, double links = 0,
                    double rechts = std::numeric_limits<double>::infinity(), bool behalten = false);
    // The paragraphs [von, bis) were shaped anew while every paragraph kept its place: their
    // runs replace theirs in the recording, the rest of it stays. False when the recording is
    // not one that can be patched so; it must then be made anew.
    bool ersetzeLaeufe(std::size_t von, std::size_t bis);

    // What the last recording holds when it is only the text in one brush, unmirrored: the
    // runs of the paragraphs from `aufnahmeErster_` on, paragraph k's from command
    // `aufnahmeAnfaenge_[k]`, the last entry the count of all.
    bool aufnahmeTeilbar_ = false;
    bool aufnahmeGespiegelt_ = false;
    std::shared_ptr<Brush> aufnahmePinsel_;
    std::size_t aufnahmeErster_ = 0;
    std::vector<std::size_t> aufnahmeAnfaenge_;
    std::int64_t aufnahmen_ = 0;
    std::vector<DrawingCommand> befehle_;
};

}  // namespace orvane::ui
