/*
 * Keeps a secret in the inherited text buffer and gives callers and the display separate routes to
 * it. SetzePassword decodes UTF-8 into the buffer and Password encodes it back, while
 * AnzeigeEinheiten and LiesAnzeige hand out mask characters only. The mask is derived on demand
 * from the buffer's length and PasswordChar, so a text change needs no mask update of its own.
 */
#include "ui/controls/PasswordBox.h"

#include <algorithm>

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/PasswordBoxAutomationPeer.h"
#include "ui/eingabe/EventManager.h"

namespace orvane::ui {

PasswordBox::PasswordBox() {
    PasswordCharProperty();
    PasswordChangedEvent();
    args_ = std::make_unique<RoutedEventArgs>(PasswordChangedEvent());
    AutomationDaten().SetzeRolle(AutomationRolle::Kennwortfeld);
}

const OrvanePropertyVon<char16_t>* PasswordBox::PasswordCharProperty() {
    static const auto* p = OrvanePropertyVon<char16_t>::Register<PasswordBox>(
        "PasswordChar", {.Geaendert = [](OrvaneObject& o, const char16_t&, const char16_t&) {
                             auto& b = static_cast<PasswordBox&>(o);
                             b.Ansicht().Verwirf();
                             b.Ansicht().InvalidateVisual();
                         },
                         .Pruefung = [](const char16_t& c) {
                             // A mask character fills exactly one UTF-16 unit, so half of a
                             // surrogate pair cannot serve; control characters are refused too.
                             return !(c >= 0xD800 && c <= 0xDFFF) && c > 0x1F && c != 0x7F && !(c >= 0x80 && c <= 0x9F);
                         },
                         .Standardwert = u'\u25CF'});
    return p;
}

const RoutedEvent* PasswordBox::PasswordChangedEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("PasswordChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

Geheimtext PasswordBox::Password() const {
    // UTF-8 straight from the buffer's units, with no plain string in between.
    const std::u16string_view t = Puffer().Text();
    Geheimtext aus = Geheimtext::MitLaenge(Einheitenfeld::Utf8Laenge(t));
    Einheitenfeld::SchreibeUtf8(t, aus.Daten());
    return aus;
}

void PasswordBox::SetzePassword(const Geheimtext& wert) {
    PruefeZugriff();
    // The units pass through an array that zeroes itself, never a plain string.
    Einheitenfeld einheiten;
    const std::int32_t n = einheiten.AusUtf8(wert.Ansicht());
    LeerePuffer();
    SetzeTextVonAussen(einheiten.Ansicht(n));
}

std::u16string_view PasswordBox::AnzeigeEinheiten() {
    const auto laenge = static_cast<std::size_t>(Puffer().Laenge());
    const char16_t zeichen = GetValue(PasswordCharProperty());
    // All units of the mask are equal, so its length and first unit show whether it is current.
    // With 3 units of '*' and a new PasswordChar '#', the sizes match but the first unit differs,
    // and all 3 are refilled.
    if (maske_.size() != laenge || (laenge > 0 && maske_[0] != zeichen)) maske_.assign(laenge, zeichen);
    return maske_;
}

void PasswordBox::LiesAnzeige(std::int32_t von, std::int32_t n, char16_t* ziel) {
    const std::u16string_view maske = AnzeigeEinheiten();
    // The clamp keeps substr from throwing on a start past the end, and substr itself cuts n
    // short: for a mask of 5, von 3 and n 10 copy 2 units.
    const auto a = static_cast<std::size_t>(std::clamp<std::int32_t>(von, 0, static_cast<std::int32_t>(maske.size())));
    const std::u16string_view teil = maske.substr(a, static_cast<std::size_t>(std::max(n, 0)));
    std::copy(teil.begin(), teil.end(), ziel);
}

void PasswordBox::OnTextGeaendert() { HebeAn(PasswordChangedEvent(), args_); }

std::shared_ptr<AutomationPeer> PasswordBox::OnCreateAutomationPeer() { return std::make_shared<PasswordBoxAutomationPeer>(this); }

}  // namespace orvane::ui
