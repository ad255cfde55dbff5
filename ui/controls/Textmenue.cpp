/*
 * Supplies a text box with its context menu, created on first request and kept in an attached
 * property of the box. The entries are not kept up to date in between: each time the menu opens,
 * its handler throws them away and builds them anew from the caret, selection and dictionary of
 * that moment. Clicks then act directly on the box.
 */
#include "ui/controls/Textmenue.h"

#include "plattform/Fehler.h"
#include "ui/controls/ContextMenu.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Separator.h"
#include "ui/controls/TextBoxBase.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

Textmenue::Textmenue(TextBoxBase& box) : box_(box), menu_(std::make_shared<ContextMenu>()) {
    geoeffnet_ = MacheRueckruf<void(ContextMenu&, const EventArgs&)>([this](ContextMenu&, const EventArgs&) { Baue(); });
    menu_->Opened.Hinzu(geoeffnet_);
}

// Callers of `Von` may still hold the menu after this object is gone; without the removal, opening
// it would run a handler with a dangling this.
Textmenue::~Textmenue() { menu_->Opened.Entferne(geoeffnet_); }

const OrvanePropertyVon<std::shared_ptr<Textmenue>>* Textmenue::TextmenueProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Textmenue>>::RegisterAttached<Textmenue>("Textmenue");
    return p;
}

// Later calls for the same box return the same menu, so anything added to its items lasts only
// until the next opening.
std::shared_ptr<ContextMenu> Textmenue::Von(TextBoxBase* box) {
    if (box == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "box");
    auto menue = box->GetValue(TextmenueProperty());
    if (!menue) {
        menue = std::make_shared<Textmenue>(*box);
        box->SetValue(TextmenueProperty(), menue);
    }
    return menue->menu_;
}

std::shared_ptr<MenuItem> Textmenue::Eintrag(const std::string& text, bool aktiv, std::function<void()> aktion) {
    auto item = std::make_shared<MenuItem>();
    item->SetzeHeader(Inhalt(text));
    item->SetValue(UIElement::IsEnabledProperty(), aktiv);
    // Without an action the entry gets no click handler, as with the disabled "no suggestions"
    // line.
    if (aktion)
        item->AddHandler(MenuItem::ClickEvent(),
                         MenuItem::ClickEvent()->NeuerHandler([aktion](OrvaneObject*, RoutedEventArgs&) { aktion(); }));
    return item;
}

void Textmenue::Baue() {
    auto& items = menu_->Items();
    items.Clear();
    auto neu = [&](std::shared_ptr<UIElement> e) { items.Add(Inhalt(std::move(e))); };
    ITextmenueZiel& ziel = box_;
    const ITextmenueZiel::Fehlerstelle fehler = ziel.FehlerAmCaret();
    std::shared_ptr<IWoerterbuch> buch = box_.GetValue(TextBoxBase::SpellCheckDictionaryProperty());
    // A dictionary set on the box takes precedence over the standard one; with neither, the
    // spelling section is left out.
    if (!buch) buch = IWoerterbuch::Standard();
    if (fehler.Gefunden && buch) {
        const auto vorschlaege = buch->Vorschlaege(fehler.Wort);
        const std::size_t n = std::min<std::size_t>(vorschlaege.size(), HoechstVorschlaege);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string ersatz = vorschlaege[i];
            // The error and the replacement are captured by value, because both locals are gone
            // when the click comes.
            neu(Eintrag(ersatz, true, [this, fehler, ersatz] {
                box_.CorrectSpellingError(fehler.Wort, fehler.Start, fehler.Laenge, ersatz);
            }));
        }
        if (n == 0) neu(Eintrag(Standardtexte::Text(Standardtext::KeineVorschlaege), false, nullptr));
        neu(std::make_shared<Separator>());
        // Holding the shared pointer makes the click reach the dictionary that gave the
        // suggestions, even if the box has since been given another.
        neu(Eintrag(Standardtexte::Text(Standardtext::AlleIgnorieren), true, [this, buch, wort = fehler.Wort] {
            buch->IgnoriereAlle(wort);
            box_.RechtschreibungNeu();
        }));
        neu(Eintrag(Standardtexte::Text(Standardtext::ZumWoerterbuch), true, [this, buch, wort = fehler.Wort] {
            buch->FuegeHinzu(wort);
            box_.RechtschreibungNeu();
        }));
        neu(std::make_shared<Separator>());
    }
    // Whether an entry is enabled is settled here, at opening, and not checked again on the click.
    neu(Eintrag(Standardtexte::Text(Standardtext::Ausschneiden), ziel.KannAusschneiden(), [this] { box_.Cut(); }));
    neu(Eintrag(Standardtexte::Text(Standardtext::Kopieren), ziel.KannKopieren(), [this] { box_.Copy(); }));
    neu(Eintrag(Standardtexte::Text(Standardtext::Einfuegen), ziel.KannEinfuegen(), [this] { box_.Paste(); }));
    neu(std::make_shared<Separator>());
    neu(Eintrag(Standardtexte::Text(Standardtext::AllesAuswaehlen), true, [this] { box_.SelectAll(); }));
}

}  // namespace orvane::ui
