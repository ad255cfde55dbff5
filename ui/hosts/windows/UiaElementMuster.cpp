// The pattern methods of `UiaElement`: each checks its pattern bit first (unless the method
// answers the same for every node), reads the node, or hands the action to the tree.

#include <cmath>
#include <limits>

#include "plattform/Text.h"
#include "ui/barriere/AutomationZustand.h"
#include "ui/barriere/BarriereMuster.h"
#include "ui/barriere/BarriereTabelle.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/UiaBruecke.h"
#include "ui/hosts/windows/UiaElement.h"
#include "ui/hosts/windows/UiaFehler.h"
#include "ui/hosts/windows/UiaNativ.h"

namespace orvane::ui {

using namespace plattform::uia;
namespace M = BarriereMuster;
using Akt = BarriereAktion;

namespace {

// This is a mask test, so a value made of several bits would match as soon as one of them is set.
bool HatZustand(const BarriereKnoten& k, AutomationZustand z) {
    return (k.Zustand & static_cast<std::uint16_t>(z)) != 0;
}

// Reads one value of the node once its pattern is checked; the out value is written only on
// success.
template <class T, class F>
HRESULT Lese(UiaElement& e, std::uint16_t muster, T* aus, F&& wert) {
    // Tested outside `Antwort`, so a null out pointer gives E_POINTER and leaves the thread's last
    // message as it was.
    if (aus == nullptr) return E_POINTER;
    return Antwort([&] {
        // `Mit` throws when the node is gone or lacks the pattern bit, and `Antwort` turns that
        // into the HRESULT. `g` has to live until the value is read, because it holds the snapshot
        // that `Knoten` points into.
        const auto g = e.Mit(muster);
        *aus = wert(*g.Knoten);
    });
}

// S_OK means only that the body threw nothing. A body that wants to refuse has to throw, because
// `Antwort` drops its return value.
template <class F>
HRESULT Tue(F&& rumpf) {
    return Antwort(std::forward<F>(rumpf));
}

}  // namespace

// ---- Invoke, Toggle, ExpandCollapse ----

HRESULT UiaElement::Invoke() {
    return Tue([&] {
        // Comes first because `Fuehre` is told the action but not the pattern: without this line a
        // call on a node that doesn't offer Invoke would still get as far as `Fuehre`.
        Mit(M::Invoke);
        Fuehre(Akt::Ausloesen);
    });
}

HRESULT UiaElement::Toggle() {
    return Tue([&] {
        Mit(M::Toggle);
        Fuehre(Akt::Umschalten);
    });
}

HRESULT UiaElement::GetToggleState(std::int32_t* zustand) {
    // The enum's number goes out unchanged, so `Umschaltzustand` has to keep UI Automation's
    // numbering: 0 off, 1 on, 2 indeterminate.
    return Lese(*this, M::Toggle, zustand, [](const BarriereKnoten& k) { return static_cast<std::int32_t>(k.Umschaltzustand); });
}

// The current `Klappzustand` isn't consulted, so a request to open a node that is already open
// also reaches `Fuehre`.
HRESULT UiaElement::Expand() {
    return Tue([&] {
        Mit(M::ExpandCollapse);
        Fuehre(Akt::Aufklappen);
    });
}

HRESULT UiaElement::Collapse() {
    return Tue([&] {
        Mit(M::ExpandCollapse);
        Fuehre(Akt::Zuklappen);
    });
}

HRESULT UiaElement::GetExpandCollapseState(std::int32_t* zustand) {
    // Passed on as a bare number too, so `Klappzustand` must follow UI Automation: 0 collapsed, 1
    // expanded, 2 partially expanded, 3 leaf.
    return Lese(*this, M::ExpandCollapse, zustand,
                [](const BarriereKnoten& k) { return static_cast<std::int32_t>(k.Klappzustand); });
}

// ---- Selection, SelectionItem ----

HRESULT UiaElement::Auswahl(SAFEARRAY** auswahl) {
    if (auswahl == nullptr) return E_POINTER;
    return Tue([&] {
        // `g` keeps the bridge and the id list alive while `provider` works through them. Ids
        // without an element are left out: three selected ids, one of them without an element,
        // give an array of two.
        const auto g = Mit(M::Selection);
        *auswahl = provider(*g.Bruecke, g.Knoten->Auswahl);
    });
}

HRESULT UiaElement::GetCanSelectMultiple(BOOL* mehrere) {
    return Lese(*this, M::Selection, mehrere, [](const BarriereKnoten& k) { return BOOL{k.Mehrfachauswahl}; });
}

HRESULT UiaElement::GetIsSelectionRequired(BOOL* pflicht) {
    return Lese(*this, M::Selection, pflicht, [](const BarriereKnoten& k) { return BOOL{k.AuswahlPflicht}; });
}

HRESULT UiaElement::Select() {
    return Tue([&] {
        Mit(M::SelectionItem);
        Fuehre(Akt::Auswaehlen);
    });
}

HRESULT UiaElement::AddToSelection() {
    return Tue([&] {
        Mit(M::SelectionItem);
        Fuehre(Akt::ZurAuswahl);
    });
}

HRESULT UiaElement::RemoveFromSelection() {
    return Tue([&] {
        Mit(M::SelectionItem);
        Fuehre(Akt::AusAuswahl);
    });
}

HRESULT UiaElement::GetIsSelected(BOOL* gewaehlt) {
    // `HatZustand` reduces the masked bit to a bool first, so the caller gets 1 or 0 and not the
    // bit's own number.
    return Lese(*this, M::SelectionItem, gewaehlt,
                [](const BarriereKnoten& k) { return BOOL{HatZustand(k, AutomationZustand::Ausgewaehlt)}; });
}

HRESULT UiaElement::GetSelectionContainer(IRawElementProviderSimple** behaelter) {
    if (behaelter == nullptr) return E_POINTER;
    return Tue([&] {
        const auto g = Mit(M::SelectionItem);
        // The node stores only the container's id, and the bridge supplies the element for it. If
        // there is none, the call still succeeds and hands out null. `Einfach` picks the right
        // base: the element has many interface bases, and their addresses inside the object
        // differ.
        auto e = g.Bruecke->Element(g.Knoten->AuswahlBehaelter);
        *behaelter = e ? e.Gib()->Einfach() : nullptr;
    });
}

// ---- Value, RangeValue ----

HRESULT UiaElement::SetValue(const char16_t* wert) {
    return Tue([&] {
        Mit(M::Value);
        // A null pointer counts as the empty text, since building a `std::u16string` from null is
        // undefined. The tree works with UTF-8, so the conversion happens here, before the action
        // is handed over.
        Fuehre(Akt::WertSetzen, utf16::NachUtf8(wert != nullptr ? std::u16string(wert) : std::u16string()));
    });
}

HRESULT UiaElement::GetValue(BSTR* wert) {
    if (wert == nullptr) return E_POINTER;
    return Tue([&] {
        // For a password node the caller gets an empty BSTR with S_OK, not an error. This test is
        // what keeps the real text from any UI Automation client, so it must stay ahead of the
        // conversion.
        const auto g = Mit(M::Value);
        *wert = UiaNativ::Text(g.Knoten->IstKennwort ? std::string() : g.Knoten->Wert);
    });
}

HRESULT UiaElement::WertNurLesen(BOOL* nurLesen) {
    return Lese(*this, M::Value, nurLesen, [](const BarriereKnoten& k) { return BOOL{k.WertNurLesen}; });
}

HRESULT UiaElement::SetValue(double wert) {
    return Tue([&] {
        const auto g = Mit(M::RangeValue);
        const auto& b = g.Knoten->Bereich;
        // NaN compares false with both limits, so only the `isfinite` test stops it. The limits
        // themselves are allowed and nothing is clamped: with 0 to 100, a value of 100 goes
        // through and 100.5 is refused with a message naming the range.
        if (!std::isfinite(wert) || wert < b.Minimum || wert > b.Maximum)
            throw UiaFehler(E_INVALIDARG, "Erlaubt ist " + plattform::Text::Zahl(b.Minimum) + " bis " +
                                              plattform::Text::Zahl(b.Maximum) + ".");
        // The number travels in the first numeric slot, and `nullopt` marks that this action
        // carries no text.
        Fuehre(Akt::BereichSetzen, std::nullopt, wert);
    });
}

HRESULT UiaElement::GetValue(double* wert) {
    return Lese(*this, M::RangeValue, wert, [](const BarriereKnoten& k) { return k.Bereich.Wert; });
}

HRESULT UiaElement::BereichNurLesen(BOOL* nurLesen) {
    return Lese(*this, M::RangeValue, nurLesen, [](const BarriereKnoten& k) { return BOOL{k.Bereich.NurLesen}; });
}

HRESULT UiaElement::GetMaximum(double* wert) {
    return Lese(*this, M::RangeValue, wert, [](const BarriereKnoten& k) { return k.Bereich.Maximum; });
}

HRESULT UiaElement::GetMinimum(double* wert) {
    return Lese(*this, M::RangeValue, wert, [](const BarriereKnoten& k) { return k.Bereich.Minimum; });
}

HRESULT UiaElement::GetLargeChange(double* wert) {
    return Lese(*this, M::RangeValue, wert, [](const BarriereKnoten& k) { return k.Bereich.GrosserSchritt; });
}

HRESULT UiaElement::GetSmallChange(double* wert) {
    return Lese(*this, M::RangeValue, wert, [](const BarriereKnoten& k) { return k.Bereich.KleinerSchritt; });
}

// ---- Scroll, Transform, ScrollItem ----

HRESULT UiaElement::Scroll(std::int32_t waagrecht, std::int32_t senkrecht) {
    return Tue([&] {
        Mit(M::Scroll);
        // The two scroll amounts are enum numbers; they fit exactly into the double slots,
        // horizontal first and vertical second.
        Fuehre(Akt::Blaettern, std::nullopt, waagrecht, senkrecht);
    });
}

HRESULT UiaElement::SetScrollPercent(double waagrecht, double senkrecht) {
    return Tue([&] {
        // Only the pattern is checked here, not the percentages. UI Automation's -1, which means
        // "leave this axis alone", therefore passes through unchanged, and a range check added
        // here would have to let it by.
        Mit(M::Scroll);
        Fuehre(Akt::BildlaufSetzen, std::nullopt, waagrecht, senkrecht);
    });
}

HRESULT UiaElement::GetHorizontalScrollPercent(double* wert) {
    return Lese(*this, M::Scroll, wert, [](const BarriereKnoten& k) { return k.Bildlauf.Waagrecht; });
}

HRESULT UiaElement::GetVerticalScrollPercent(double* wert) {
    return Lese(*this, M::Scroll, wert, [](const BarriereKnoten& k) { return k.Bildlauf.Senkrecht; });
}

HRESULT UiaElement::GetHorizontalViewSize(double* wert) {
    return Lese(*this, M::Scroll, wert, [](const BarriereKnoten& k) { return k.Bildlauf.SichtWaagrecht; });
}

HRESULT UiaElement::GetVerticalViewSize(double* wert) {
    return Lese(*this, M::Scroll, wert, [](const BarriereKnoten& k) { return k.Bildlauf.SichtSenkrecht; });
}

HRESULT UiaElement::GetHorizontallyScrollable(BOOL* wert) {
    return Lese(*this, M::Scroll, wert, [](const BarriereKnoten& k) { return BOOL{k.Bildlauf.RolltWaagrecht}; });
}

HRESULT UiaElement::GetVerticallyScrollable(BOOL* wert) {
    return Lese(*this, M::Scroll, wert, [](const BarriereKnoten& k) { return BOOL{k.Bildlauf.RolltSenkrecht}; });
}

HRESULT UiaElement::Move(double x, double y) {
    return Tue([&] {
        const auto g = Mit(M::Transform);
        // Checked before the conversion, so that NaN or infinity never gets into the coordinates
        // the tree receives.
        if (!std::isfinite(x) || !std::isfinite(y)) throw UiaFehler(E_INVALIDARG, "Die Lage muss endlich sein.");
        // The caller's coordinates go through the bridge, and the tree is given the converted
        // point, not `x` and `y`.
        const Point p = g.Bruecke->Einheiten(x, y);
        Fuehre(Akt::Verschieben, std::nullopt, p.X, p.Y);
    });
}

HRESULT UiaElement::Resize(double, double) {
    // This method doesn't run through `Antwort`, so it has to set the thread's last message
    // itself. The refusal is the same for every node.
    UiaFehler::Letzte() = "Das Element lässt sich nicht in der Grösse ändern.";
    return COR_E_INVALIDOPERATION;
}

HRESULT UiaElement::Rotate(double) {
    UiaFehler::Letzte() = "Das Element lässt sich nicht drehen.";
    return COR_E_INVALIDOPERATION;
}

// A node that offers Transform can be moved exactly when its `Aktiv` bit is set; without the
// pattern the query itself fails.
HRESULT UiaElement::GetCanMove(BOOL* wert) {
    return Lese(*this, M::Transform, wert,
                [](const BarriereKnoten& k) { return BOOL{HatZustand(k, AutomationZustand::Aktiv)}; });
}

HRESULT UiaElement::GetCanResize(BOOL* wert) {
    // Reads no node, so it answers 0 even after the node is gone. It has to agree with `Resize`,
    // which refuses each call; change the two together.
    if (wert == nullptr) return E_POINTER;
    *wert = 0;
    return S_OK;
}

HRESULT UiaElement::GetCanRotate(BOOL* wert) {
    if (wert == nullptr) return E_POINTER;
    *wert = 0;
    return S_OK;
}

HRESULT UiaElement::ScrollIntoView() {
    return Tue([&] {
        Mit(M::ScrollItem);
        Fuehre(Akt::Einblenden);
    });
}

// ---- Grid, GridItem ----

HRESULT UiaElement::GetItem(std::int32_t zeile, std::int32_t spalte, IRawElementProviderSimple** element) {
    if (element == nullptr) return E_POINTER;
    return Tue([&] {
        const auto g = Mit(M::Grid);
        // A column count of 0 is treated as one column, so a grid that has only rows can still be
        // asked for column 0.
        const auto spalten = static_cast<std::uint32_t>(std::max(g.Knoten->Spalten, 1));
        // The unsigned casts catch negative indices with the same comparison: -1 becomes
        // 4294967295 and is too large. With 3 rows and 0 columns, (2, 0) passes, while (3, 0) and
        // (0, 1) are refused.
        if (static_cast<std::uint32_t>(zeile) >= static_cast<std::uint32_t>(g.Knoten->Zeilen) ||
            static_cast<std::uint32_t>(spalte) >= spalten)
            throw UiaFehler(E_INVALIDARG, "Zeile oder Spalte ausserhalb des Gitters.");
        // A cell inside the limits may still have no id, or an id without an element. Both end in
        // null with S_OK, unlike an index outside the grid, which is an error.
        const auto id = g.Bruecke->Zelle(id_, zeile, spalte);
        auto e = id ? g.Bruecke->Element(*id) : plattform::w32::Komzeiger<UiaElement>{};
        *element = e ? e.Gib()->Einfach() : nullptr;
    });
}

HRESULT UiaElement::GetRowCount(std::int32_t* wert) {
    return Lese(*this, M::Grid, wert, [](const BarriereKnoten& k) { return k.Zeilen; });
}

HRESULT UiaElement::GetColumnCount(std::int32_t* wert) {
    return Lese(*this, M::Grid, wert, [](const BarriereKnoten& k) { return k.Spalten; });
}

HRESULT UiaElement::GetRow(std::int32_t* wert) {
    return Lese(*this, M::GridItem, wert, [](const BarriereKnoten& k) { return k.Zeile; });
}

HRESULT UiaElement::GetColumn(std::int32_t* wert) {
    return Lese(*this, M::GridItem, wert, [](const BarriereKnoten& k) { return k.Spalte; });
}

HRESULT UiaElement::GetRowSpan(std::int32_t* wert) {
    // Cells never span here, so the answer is 1 without looking at the node or its pattern.
    if (wert == nullptr) return E_POINTER;
    *wert = 1;
    return S_OK;
}

HRESULT UiaElement::GetColumnSpan(std::int32_t* wert) {
    if (wert == nullptr) return E_POINTER;
    *wert = 1;
    return S_OK;
}

HRESULT UiaElement::GetContainingGrid(IRawElementProviderSimple** gitter) {
    if (gitter == nullptr) return E_POINTER;
    return Tue([&] {
        const auto g = Mit(M::GridItem);
        // As with the selection container, the node holds just the grid's id, and a grid without
        // an element gives null and S_OK.
        auto e = g.Bruecke->Element(g.Knoten->Gitter);
        *gitter = e ? e.Gib()->Einfach() : nullptr;
    });
}

// ---- Table, TableItem ----

HRESULT UiaElement::GetRowHeaders(SAFEARRAY** koepfe) {
    if (koepfe == nullptr) return E_POINTER;
    // Row headers don't exist for any node, so no pattern is checked. The caller gets an array of
    // length 0, not null. Creating it can fail, which is why the call still runs inside `Tue`.
    return Tue([&] { *koepfe = UiaNativ::Schnittstellen(nullptr, 0); });
}

HRESULT UiaElement::GetColumnHeaders(SAFEARRAY** koepfe) {
    if (koepfe == nullptr) return E_POINTER;
    return Tue([&] {
        const auto g = Mit(M::Table);
        std::vector<const BarriereKnoten*> gefunden;
        // The pointers collected here point into the snapshot, so they are valid only while `g`
        // holds it. Only their ids are used afterwards.
        BarriereTabelle::Koepfe(g.Stand.get(), g.Knoten, &gefunden);
        std::vector<std::int32_t> ids;
        for (const auto* k : gefunden) ids.push_back(k->Id);
        *koepfe = provider(*g.Bruecke, ids);
    });
}

HRESULT UiaElement::GetRowOrColumnMajor(std::int32_t* wert) {
    if (wert == nullptr) return E_POINTER;
    return Tue([&] {
        // The answer is a constant, but unlike the span methods this one still fails for a node
        // without the Table pattern.
        Mit(M::Table);
        *wert = RowOrColumnMajor_RowMajor;
    });
}

HRESULT UiaElement::GetRowHeaderItems(SAFEARRAY** koepfe) {
    if (koepfe == nullptr) return E_POINTER;
    return Tue([&] {
        Mit(M::TableItem);
        *koepfe = UiaNativ::Schnittstellen(nullptr, 0);
    });
}

HRESULT UiaElement::GetColumnHeaderItems(SAFEARRAY** koepfe) {
    if (koepfe == nullptr) return E_POINTER;
    return Tue([&] {
        const auto g = Mit(M::TableItem);
        std::vector<std::int32_t> ids;
        // A cell has at most one column header. When `Kopf` finds none, the id list stays empty
        // and so does the array.
        if (const BarriereKnoten* kopf = BarriereTabelle::Kopf(g.Stand.get(), g.Knoten)) ids.push_back(kopf->Id);
        *koepfe = provider(*g.Bruecke, ids);
    });
}

}  // namespace orvane::ui
