#include "ui/controls/PasswordBox.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/UIElementAutomationPeer.h"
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
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
            n += 4;
            ++i;
        } else {
            n += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
    }
    Geheimtext aus = Geheimtext::MitLaenge(n);
    char* p = aus.Daten();
    for (std::size_t i = 0; i < t.size(); ++i) {
        char32_t c = t[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (t[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *p++ = static_cast<char>(0xF0 | (c >> 18));
            *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    aus.Kuerze(static_cast<std::size_t>(p - aus.Daten()));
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
    if (maske_.size() != laenge || (laenge > 0 && maske_[0] != zeichen)) maske_.assign(laenge, zeichen);
    return maske_;
}

void PasswordBox::OnTextGeaendert() { HebeAn(PasswordChangedEvent(), args_); }

std::shared_ptr<AutomationPeer> PasswordBox::OnCreateAutomationPeer() {
    return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace orvane::ui
