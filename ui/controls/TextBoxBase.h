#pragma once

// The templated control for editing one plain text. It owns a `TextPuffer`, shows it through a
// `TextAnsicht` placed into the template's "PART_ContentHost" scroll viewer, and turns keys, text
// input, input-method composition, pointer gestures and clipboard commands into buffer calls.
// Every call runs inside the change protocol: the buffer's version and selection are taken before
// and compared after, so one user action raises at most one TextChanged followed by at most one
// SelectionChanged. The caret blinks as a frame-tick participant of the window's input manager and
// stays solid five seconds after the last restart. `TextBox` and `PasswordBox` derive from it;
// where they differ the box asks `IstTextBox`.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/Control.h"
#include "ui/controls/EingabeaktionEventArgs.h"
#include "ui/controls/Einheitenfeld.h"
#include "ui/controls/ITextmenueZiel.h"
#include "ui/controls/IWoerterbuch.h"
#include "ui/controls/TextAnsicht.h"
#include "ui/controls/TextPuffer.h"
#include "ui/controls/TextWrapping.h"
#include "ui/eingabe/Eingabeaktion.h"
#include "ui/eingabe/ITaktTeilnehmer.h"
#include "ui/eingabe/Tastaturart.h"
#include "ui/elemente/ScrollBarVisibility.h"
#include "ui/text/TextAusrichtung.h"

namespace orvane::ui {

class KeyEventArgs;
class PointerEventArgs;
class ScrollViewer;
class TextCompositionEventArgs;
class TextInputEventArgs;

class TextBoxBase : public Control, public ITextmenueZiel {
    ORVANE_UI_TYP(TextBoxBase, Control)

public:
    static constexpr std::int32_t Blinkende = 4999;
    static constexpr std::int32_t Pruefgrenze = 200000;
    static constexpr std::int32_t Fehlergrenze = 10000;

    ~TextBoxBase() override;

    static const OrvanePropertyVon<Tastaturart>* TastaturProperty();
    static const OrvanePropertyVon<ui::Eingabeaktion>* EingabeaktionProperty();
    static const OrvanePropertyVon<bool>* IsReadOnlyProperty();
    static const OrvanePropertyVon<std::int32_t>* MaxLengthProperty();
    static const OrvanePropertyVon<std::int32_t>* CaretBlinkzeitProperty();
    static const OrvanePropertyVon<std::int32_t>* UndoLimitProperty();
    static const OrvanePropertyVon<bool>* AcceptsReturnProperty();
    static const OrvanePropertyVon<bool>* AcceptsTabProperty();
    static const OrvanePropertyVon<ui::TextWrapping>* TextWrappingProperty();
    static const OrvanePropertyVon<std::optional<ScrollBarVisibility>>* HorizontalScrollBarVisibilityProperty();
    static const OrvanePropertyVon<std::optional<ScrollBarVisibility>>* VerticalScrollBarVisibilityProperty();
    static const OrvanePropertyVon<TextAusrichtung>* TextAlignmentProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* SelectionBrushProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* CaretBrushProperty();
    static const OrvanePropertyVon<std::optional<std::string>>* PlaceholderTextProperty();
    static const OrvanePropertyVon<bool>* PlatzhalterSichtbarProperty() { return platzhalterKey().Property; }
    static const OrvanePropertyVon<bool>* IsSpellCheckEnabledProperty();
    static const OrvanePropertyVon<std::shared_ptr<IWoerterbuch>>* SpellCheckDictionaryProperty();

    static const RoutedEvent* TextChangedEvent();
    static const RoutedEvent* SelectionChangedEvent();
    static const RoutedEvent* EingabeaktionAusgeloestEvent();

    // ---- public operations ----
    void Select(std::int32_t start, std::int32_t laenge);
    void SelectAll() override;
    std::int32_t SelectionStart() const { return puffer_.AuswahlAnfang(); }
    std::int32_t SelectionLength() const { return puffer_.AuswahlEnde() - puffer_.AuswahlAnfang(); }
    std::int32_t CaretIndex() const { return puffer_.Caret(); }
    bool IstMehrzeilig() const;
    bool Undo();
    bool Redo();
    bool Copy() override;
    bool Cut() override;
    bool Paste() override;
    bool CorrectSpellingError(const std::string& wort, std::int32_t start, std::int32_t laenge,
                              const std::string& ersatz) override;
    Rect ZeichenRechteck(std::int32_t index);
    std::pair<std::int32_t, std::int32_t> KompositionsBereich() const;
    bool PruefeWert(const std::string&) const { return true; }

    bool KannAusschneiden() const override;
    bool KannKopieren() const override;
    bool KannEinfuegen() const override;
    Fehlerstelle FehlerAmCaret() override;

    // ---- what the view and the derived boxes use ----
    const TextPuffer& Puffer() const { return puffer_; }
    TextPuffer& PufferFuerAnsicht() { return puffer_; }
    TextAnsicht& Ansicht() { return *ansicht_; }
    ScrollViewer* Bildlauf() const { return bildlauf_.get(); }
    virtual bool IstTextBox() const { return false; }
    // The units the view lays out: the text, or a mask of the same length.
    virtual std::u16string_view AnzeigeEinheiten() { return puffer_.Text(); }
    // The n of those units from `von` on, copied to ziel.
    virtual void LiesAnzeige(std::int32_t von, std::int32_t n, char16_t* ziel) { puffer_.Lies(von, n, ziel); }
    bool HatTastaturfokus() const;
    const std::vector<Rechtschreibfehler>& PruefeAlles();
    void RechtschreibungNeu();
    bool IsReadOnly() const { return GetValue(IsReadOnlyProperty()); }
    bool KompositionLaeuft() const { return kompositionAktiv_; }
    // Whether the caret stroke is showing.
    bool CaretSichtbar() const;

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    // The inner template for boxes embedded in another control.
    static std::shared_ptr<const ControlTemplate> InnereVorlage();
    void OnApplyTemplate() override;

protected:
    TextBoxBase();

    Groesse ArrangeOverride(double width, double height) override;
    // The text-changed step of a box that is not a TextBox.
    virtual void OnTextGeaendert() {}
    // After a text change, before TextChanged: a TextBox writes its Text property.
    virtual void NachTextaenderung() {}

    void SetzeTextVonAussen(std::u16string_view text);
    // Raises an event with a reusable argument object (a fresh one for a nested raise).
    void HebeAn(const RoutedEvent* ereignis, std::unique_ptr<RoutedEventArgs>& frei);
    void LeerePuffer();

private:
    struct Handler;
    friend struct Handler;
    class Taktgeber;
    static const OrvanePropertyKey<bool>& platzhalterKey();
    static void registriereHandler();

    struct Stand {
        std::int64_t Version;
        std::int32_t Anker, Caret;
    };
    Stand merke() const { return {puffer_.Version(), puffer_.AuswahlAnker(), puffer_.Caret()}; }
    void melde(const Stand& s);
    void nachAenderung(bool textGeaendert, bool auswahlGeaendert);
    void belebe();
    bool schritt(std::int64_t jetzt);
    void waehle(std::int32_t anker, std::int32_t caret);
    void ersetze(std::u16string_view text, Textaenderungsart art);
    void loesche(bool rueckwaerts, bool wortweise);
    void zeigePlatzhalter();
    void bildlaufGeaendert();
    void meldeTexteingabe();
    bool loeseEingabeaktionAus();
    void neuZeichnen();

    // keys, text, composition, pointer
    void taste(KeyEventArgs& e);
    void zeichen(TextInputEventArgs& e);
    void komposition(TextCompositionEventArgs& e);
    void gedrueckt(PointerEventArgs& e);
    void bewegt(PointerEventArgs& e);
    void losgelassen(PointerEventArgs& e);
    void fokusGeaendert(bool bekommen);

    void gehe(std::int32_t ziel, bool erweitern);
    std::int32_t zeilenRand(std::int32_t i, bool ende);
    bool zeileVonRechts(std::int32_t i);
    void zeilenwechsel(std::int32_t richtung, bool erweitern);
    void seitenwechsel(std::int32_t richtung, bool erweitern);
    std::int32_t indexBei(PointerEventArgs& e);
    std::pair<std::int32_t, std::int32_t> zeileBei(std::int32_t i) const;
    std::pair<std::int32_t, std::int32_t> wortBei(std::int32_t i) const;

    void beginneKomposition();
    void pruefeKomposition();
    void verwerfeKomposition();
    void stelleErsetztesHer();
    void leereErsetzt();
    void uebernimmKomposition();

    TextPuffer puffer_;
    std::shared_ptr<TextAnsicht> ansicht_;
    std::shared_ptr<ScrollViewer> bildlauf_;
    std::shared_ptr<Taktgeber> taktgeber_;
    std::unique_ptr<RoutedEventArgs> textArgs_, auswahlArgs_;
    std::int64_t blinkbeginn_ = -1;
    double spalte_ = std::numeric_limits<double>::quiet_NaN();
    bool caretZeigen_ = false;
    bool caretSichtbar_ = false;

    bool hatKlick_ = false;
    std::int64_t letzterKlickZeit_ = 0;
    double letzterKlickX_ = 0, letzterKlickY_ = 0;
    std::int32_t klickzahl_ = 0;
    bool wortmodus_ = false, zeilenmodus_ = false;
    std::int32_t ziehAnfang_ = 0;
    bool zieht_ = false;
    std::uint32_t ziehZeiger_ = 0;

    bool kompositionAktiv_ = false;
    std::int32_t kompositionsAnfang_ = 0, kompositionsLaenge_ = 0;
    std::int64_t kompositionsVersion_ = 0;
    Einheitenfeld ersetzt_;
    std::int32_t ersetztLaenge_ = 0;
    Einheitenfeld uebernahme_;

    std::vector<Rechtschreibfehler> fehler_;
    std::int64_t fehlerVersion_ = -1;
    const IWoerterbuch* fehlerBuch_ = nullptr;
    std::uint64_t fehlerBuchVersion_ = 0;
    bool fehlerGueltig_ = false;
};

}  // namespace orvane::ui
