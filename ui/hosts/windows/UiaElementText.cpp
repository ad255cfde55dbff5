// The text provider methods of `UiaElement`: ranges over the node's text, made from the
// snapshot's text record.

#include "ui/barriere/BarriereMuster.h"
#include "ui/hosts/windows/UiaElement.h"
#include "ui/hosts/windows/UiaFehler.h"
#include "ui/hosts/windows/UiaNativ.h"
#include "ui/hosts/windows/UiaTextBereich.h"

namespace orvane::ui {

using namespace plattform::uia;

SAFEARRAY* UiaElement::bereich(std::int32_t anfang, std::int32_t ende) {
    // The range is given its own pointer to this element, since the client may keep it after this
    // call. `Schnittstellen` takes over the reference in `b` and releases it if the array can't be
    // built, so it must not be released here.
    IUnknown* b = UiaTextBereich::Erzeuge(plattform::w32::Komzeiger<UiaElement>::Teile(this), anfang, ende);
    return UiaNativ::Schnittstellen(&b, 1);
}

// The record stores start and length, but a range wants start and end: start 4 and length 3 give 4
// to 7. Length 0 gives an empty range at the start position.
HRESULT UiaElement::TextAuswahl(SAFEARRAY** bereiche) {
    if (bereiche == nullptr) return E_POINTER;
    return Antwort([&] {
        const auto& t = Mit(BarriereMuster::Text).Knoten->Text;
        *bereiche = bereich(t.AuswahlAnfang, t.AuswahlAnfang + t.AuswahlLaenge);
    });
}

HRESULT UiaElement::GetVisibleRanges(SAFEARRAY** bereiche) {
    if (bereiche == nullptr) return E_POINTER;
    // The whole text counts as visible; nothing is clipped to the part on screen.
    return Antwort([&] { *bereiche = bereich(0, Mit(BarriereMuster::Text).Knoten->Text.Laenge); });
}

HRESULT UiaElement::RangeFromChild(IRawElementProviderSimple*, IUiaTextRange**) {
    // Set by hand because no `Antwort` runs here.
    UiaFehler::Letzte() = "Eingabefelder haben keine Kinder im Text.";
    return COR_E_INVALIDOPERATION;
}

HRESULT UiaElement::RangeFromPoint(UiaPoint, IUiaTextRange** ergebnis) {
    if (ergebnis == nullptr) return E_POINTER;
    return Antwort([&] {
        // The point plays no part: the range starts and ends at the caret, so it is empty.
        const std::int32_t caret = Lies().Knoten->Text.Caret;
        *ergebnis = UiaTextBereich::Erzeuge(plattform::w32::Komzeiger<UiaElement>::Teile(this), caret, caret);
    });
}

HRESULT UiaElement::GetDocumentRange(IUiaTextRange** ergebnis) {
    if (ergebnis == nullptr) return E_POINTER;
    return Antwort([&] {
        const std::int32_t laenge = Mit(BarriereMuster::Text).Knoten->Text.Laenge;
        *ergebnis = UiaTextBereich::Erzeuge(plattform::w32::Komzeiger<UiaElement>::Teile(this), 0, laenge);
    });
}

HRESULT UiaElement::GetSupportedTextSelection(std::int32_t* wert) {
    // Single fits `TextAuswahl`, which builds exactly one range.
    if (wert == nullptr) return E_POINTER;
    *wert = SupportedTextSelection_Single;
    return S_OK;
}

}  // namespace orvane::ui
