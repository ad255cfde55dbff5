#pragma once

// A text box with a drop-down list of suggestions. Typing filters `ItemsSource` by the typed
// text under `FilterMode` once the text holds `MinimumPrefixLength` units (-1: never) and the
// populate delay has passed; the drop-down is open while something matches. Down and Up move
// through the suggestions, Enter or a click takes one (it becomes `SelectedItem` and `Text`),
// Escape closes the list. Typing that no longer matches the taken item forgets it. The delay runs
// on the frame ticks of the window's input manager.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/Zeit.h"
#include "ui/controls/AutoCompleteFilterMode.h"
#include "ui/controls/Control.h"
#include "ui/controls/DataTemplate.h"
#include "ui/controls/IElementQuelle.h"
#include "ui/controls/Inhalt.h"
#include "ui/eingabe/ITaktTeilnehmer.h"
#include "ui/eingabe/RoutedEvent.h"

namespace orvane::ui {

class KeyEventArgs;
class ListBox;
class Popup;
class TextBox;

class AutoCompleteBox : public Control, public ITaktTeilnehmer {
    ORVANE_UI_TYP(AutoCompleteBox, Control)

public:
    static constexpr std::int64_t HoechsteWartezeit = 10'000;  // ms

    AutoCompleteBox();
    ~AutoCompleteBox() override;

    static const RoutedEvent* SelectionChangedEvent();
    static const OrvanePropertyVon<std::string>* TextProperty();
    static const OrvanePropertyVon<std::shared_ptr<IElementQuelle>>* ItemsSourceProperty();
    static const OrvanePropertyVon<Inhalt>* SelectedItemProperty();
    static const OrvanePropertyVon<AutoCompleteFilterMode>* FilterModeProperty();
    static const OrvanePropertyVon<std::int32_t>* MinimumPrefixLengthProperty();
    static const OrvanePropertyVon<plattform::Dauer>* MinimumPopulateDelayProperty();
    static const OrvanePropertyVon<bool>* IsTextCompletionEnabledProperty();
    static const OrvanePropertyVon<bool>* IsDropDownOpenProperty();
    static const OrvanePropertyVon<double>* MaxDropDownHeightProperty();
    static const OrvanePropertyVon<std::optional<std::string>>* PlaceholderTextProperty();
    static const OrvanePropertyVon<std::int32_t>* MaxLengthProperty();
    static const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* ItemTemplateProperty();

    std::string Text() const { return GetValue(TextProperty()); }
    void SetzeText(std::string text) { SetValue(TextProperty(), std::move(text)); }
    Inhalt SelectedItem() const { return GetValue(SelectedItemProperty()); }
    bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty()); }
    void SetzeItemsSource(std::shared_ptr<IElementQuelle> quelle) { SetValue(ItemsSourceProperty(), std::move(quelle)); }

    // The test of `Custom`: typed text and item; without one every item passes.
    std::function<bool(std::string_view text, const Inhalt& element)> ItemFilter;
    // Whether an item's text passes the typed text under a mode (`Custom` passes everything).
    static bool Passt(AutoCompleteFilterMode modus, std::string_view suche, std::string_view text);
    // The text an item shows and puts into the box when taken.
    static std::string TextVon(const Inhalt& element);

    // The suggestions of the last filtering, in source order.
    const std::vector<Inhalt>& Vorschlaege() const { return vorschlaege_; }
    // Filters now, without waiting for the delay.
    void Fuelle();
    bool WartetAufFuellung() const { return wartet_; }

    TextBox* Textfeld() const { return textfeld_.get(); }
    Popup* Klappteil() const { return popup_.get(); }
    ListBox* Liste() const { return liste_.get(); }

    static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<FrameworkElement> rahmen);
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;
    bool Takt(std::int64_t zeit) override;

protected:
    // Milliseconds between the last keystroke and the filtering.
    virtual std::int64_t Wartezeit() const;
    virtual void OnTextGeaendert() {}
    // The focus entered (true) or left the box and its drop-down.
    virtual void FokusGeaendert(bool) {}

private:
    struct Handler;

    void textGesetzt(const std::string& neu);
    void feldGeaendert();
    void tasteRunter(KeyEventArgs& e);
    bool eingabeaktion();
    void fokusVerloren();
    void gewaehlt(const Inhalt& alt, const Inhalt& neu);
    void offenGeaendert(bool offen);
    void bewege(int schritt);
    void nimm(int index);
    void listeGewaehlt();
    void halteAn();
    bool fokusInnen() const;
    void ergaenze(const std::string& getippt);

    std::shared_ptr<TextBox> textfeld_;
    std::shared_ptr<Popup> popup_;
    std::shared_ptr<ListBox> liste_;
    ::orvane::ui::Handler listenHandler_;
    std::vector<Inhalt> vorschlaege_;
    std::string letzterText_;
    bool schreibt_ = false;
    bool navigiert_ = false;
    bool wartet_ = false;
    bool gemeldet_ = false;
    std::int64_t beginn_ = -1;
};

}  // namespace orvane::ui
