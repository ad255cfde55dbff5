#include "ui/controls/Datumsklappe.h"

#include "plattform/Fehler.h"
#include "ui/controls/Border.h"
#include "ui/controls/Control.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/Panel.h"

namespace orvane::ui {

Datumsklappe::Datumsklappe(std::function<void()> geschlossen) {
    zu_ = MacheRueckruf<void(Popup&, const EventArgs&)>(
        [geschlossen = std::move(geschlossen)](Popup&, const EventArgs&) { geschlossen(); });
}

Datumsklappe::~Datumsklappe() { Setze(nullptr); }

Control& Datumsklappe::KontrolleVon(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    return k->TemplatedParent();
}

void Datumsklappe::Falsch(std::string_view typname) {
    throw plattform::UngueltigeOperation("Die Klappe baut sich nur in der Vorlage eines " + std::string(typname) + ".");
}

std::shared_ptr<Popup> Datumsklappe::Baue(VorlagenKontext& k, std::shared_ptr<FrameworkElement> flaeche,
                                          std::shared_ptr<UIElement> inhalt) {
    if (!flaeche) {
        auto rand = std::make_shared<Border>();
        k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
        k.Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
        k.Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
        flaeche = rand;
    }
    if (auto* rand = dynamic_cast<Border*>(flaeche.get())) {
        rand->SetzeChild(std::move(inhalt));
    } else if (auto* panel = dynamic_cast<Panel*>(flaeche.get())) {
        panel->FuegeHinzu(std::move(inhalt));
    } else {
        throw plattform::ArgumentFehler("Die Fläche muss ein Border oder ein Panel sein.", "inhalt");
    }
    auto popup = std::make_shared<Popup>();
    popup->Haenge(flaeche);
    popup->SetValue(Popup::PlacementProperty(), PlacementMode::Bottom);
    popup->SetValue(Popup::PlacementTargetProperty(), static_cast<UIElement*>(&k.TemplatedParent()));
    return k.Teil("PART_Klappe", popup);
}

bool Datumsklappe::Taste(const KeyEventArgs& e, bool offen, const std::function<void(bool)>& setze) {
    const ModifierKeys m = e.Modifikatoren;
    if ((e.Key == Key::F4 && m == ModifierKeys::None) ||
        (m == ModifierKeys::Alt && (e.Key == Key::Down || e.Key == Key::Up))) {
        setze(!offen);
        return true;
    }
    if (e.Key == Key::Escape && m == ModifierKeys::None && offen) {
        setze(false);
        return true;
    }
    return false;
}

void Datumsklappe::RegistriereHandler(const Typ& typ, std::function<void(OrvaneObject&, KeyEventArgs&)> taste,
                                      std::function<void(OrvaneObject&, UIElement*, bool)> fokus) {
    EventManager::RegisterClassHandler(
        &typ, UIElement::PreviewKeyDownEvent(),
        MacheHandler<KeyEventArgs>([taste = std::move(taste)](OrvaneObject* s, KeyEventArgs& e) { taste(*s, e); }));
    for (const bool erhalten : {true, false})
        EventManager::RegisterClassHandler(
            &typ, erhalten ? UIElement::GotFocusEvent() : UIElement::LostFocusEvent(),
            MacheHandler<RoutedEventArgs>([fokus, erhalten](OrvaneObject* s, RoutedEventArgs& e) {
                fokus(*s, dynamic_cast<UIElement*>(e.Source), erhalten);
            }),
            true);
}

bool Datumsklappe::Begrenze(const Control& c, bool offen) { return offen && c.IsEnabled(); }

void Datumsklappe::Setze(std::shared_ptr<Popup> popup) {
    if (popup_) popup_->Closed.Entferne(zu_);
    popup_ = std::move(popup);
    if (popup_) popup_->Closed.Hinzu(zu_);
}

void Datumsklappe::Zeige(bool offen) {
    if (popup_) popup_->SetzeIsOpen(offen);
}

}  // namespace orvane::ui
