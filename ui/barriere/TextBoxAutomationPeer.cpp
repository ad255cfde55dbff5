#include "ui/barriere/TextBoxAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/TextBox.h"

namespace orvane::ui {

TextBoxAutomationPeer::TextBoxAutomationPeer(TextBox* owner) : UIElementAutomationPeer(owner) {}

TextBox& TextBoxAutomationPeer::Box() const { return static_cast<TextBox&>(*Owner()); }

std::string TextBoxAutomationPeer::Hilfetext(const TextBoxBase& box, std::string eigener) {
    if (!eigener.empty()) return eigener;
    return box.GetValue(TextBoxBase::PlaceholderTextProperty()).value_or(std::string{});
}

bool TextBoxAutomationPeer::Schreibgeschuetzt(const TextBoxBase& box) { return box.IsReadOnly() || !box.IsEnabled(); }

bool TextBoxAutomationPeer::PruefeSetzen(const TextBoxBase& box, const std::string& wert) {
    ElementNotEnabledException::WennInaktiv(&box, "Wert setzen");
    if (Schreibgeschuetzt(box))
        throw ElementNotEnabledException("Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.");
    return box.PruefeWert(wert);
}

std::string TextBoxAutomationPeer::GetHelpText() const { return Hilfetext(Box(), UIElementAutomationPeer::GetHelpText()); }

AutomationZustand TextBoxAutomationPeer::GetZustand() const {
    const auto z = UIElementAutomationPeer::GetZustand();
    return Box().IstMehrzeilig() ? z | AutomationZustand::Mehrzeilig : z;
}

void* TextBoxAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::Value) return static_cast<IValueProvider*>(this);
    if (id == PatternInterface::Text) return static_cast<ITextProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

std::string TextBoxAutomationPeer::Value() const { return Box().Text(); }
bool TextBoxAutomationPeer::IsReadOnly() const { return Schreibgeschuetzt(Box()); }

void TextBoxAutomationPeer::SetValue(const std::string& wert) {
    if (PruefeSetzen(Box(), wert)) Box().SetzeText(wert);
}

int TextBoxAutomationPeer::TextLength() const { return Box().Puffer().Laenge(); }
int TextBoxAutomationPeer::SelectionStart() const { return Box().Puffer().AuswahlAnfang(); }
int TextBoxAutomationPeer::SelectionLength() const { return Box().SelectionLength(); }

void TextBoxAutomationPeer::Select(int start, int laenge) {
    ElementNotEnabledException::WennInaktiv(Owner(), "Auswählen");
    Box().Select(start, laenge);
}

}  // namespace orvane::ui
