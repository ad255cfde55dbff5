#pragma once

// The UI Automation provider of one accessibility node of one window. The bridge makes at most
// one per node id; every answer is read from the tree's current snapshot at the moment of the
// call, every action goes through the tree, which posts it to the UI thread. All eighteen
// provider interfaces answer QueryInterface; which patterns a node really offers is decided by
// `GetPatternProvider` and by the pattern check at the start of each pattern method.
//
// A refusal is an error HRESULT, never S_OK: a vanished node UIA_E_ELEMENTNOTAVAILABLE, a
// disabled one UIA_E_ELEMENTNOTENABLED, any other refusal the invalid-operation code.
//
// Pattern methods live in UiaElementMuster.cpp, the text provider in UiaElementText.cpp.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plattform/windows/UiaSchnittstellen.h"
#include "ui/barriere/BarriereAktion.h"
#include "ui/barriere/BarriereStand.h"
#include "ui/grafik/Point.h"
#include "plattform/windows/Komzeiger.h"

namespace orvane::ui {

class UiaBruecke;

// Two interfaces declare the same method with the same signature; these give each its own name.
class UiaWertAnsicht : public plattform::uia::IUiaValue {
public:
    plattform::uia::HRESULT GetIsReadOnly(plattform::uia::BOOL* nurLesen) final { return WertNurLesen(nurLesen); }
    virtual plattform::uia::HRESULT WertNurLesen(plattform::uia::BOOL* nurLesen) = 0;

protected:
    ~UiaWertAnsicht() = default;
};
class UiaBereichAnsicht : public plattform::uia::IUiaRangeValue {
public:
    plattform::uia::HRESULT GetIsReadOnly(plattform::uia::BOOL* nurLesen) final { return BereichNurLesen(nurLesen); }
    virtual plattform::uia::HRESULT BereichNurLesen(plattform::uia::BOOL* nurLesen) = 0;

protected:
    ~UiaBereichAnsicht() = default;
};
class UiaAuswahlAnsicht : public plattform::uia::IUiaSelection {
public:
    plattform::uia::HRESULT GetSelection(plattform::uia::SAFEARRAY** auswahl) final { return Auswahl(auswahl); }
    virtual plattform::uia::HRESULT Auswahl(plattform::uia::SAFEARRAY** auswahl) = 0;

protected:
    ~UiaAuswahlAnsicht() = default;
};
class UiaTextAnsicht : public plattform::uia::IUiaText {
public:
    plattform::uia::HRESULT GetSelection(plattform::uia::SAFEARRAY** bereiche) final { return TextAuswahl(bereiche); }
    virtual plattform::uia::HRESULT TextAuswahl(plattform::uia::SAFEARRAY** bereiche) = 0;

protected:
    ~UiaTextAnsicht() = default;
};

class UiaElement final : public plattform::uia::IRawElementProviderSimple,
                         public plattform::uia::IRawElementProviderFragment,
                         public plattform::uia::IRawElementProviderFragmentRoot,
                         public plattform::uia::IUiaInvoke,
                         public plattform::uia::IUiaToggle,
                         public plattform::uia::IUiaExpandCollapse,
                         public UiaAuswahlAnsicht,
                         public plattform::uia::IUiaSelectionItem,
                         public UiaWertAnsicht,
                         public UiaBereichAnsicht,
                         public plattform::uia::IUiaScroll,
                         public plattform::uia::IUiaTransform,
                         public plattform::uia::IUiaScrollItem,
                         public plattform::uia::IUiaGrid,
                         public plattform::uia::IUiaGridItem,
                         public plattform::uia::IUiaTable,
                         public plattform::uia::IUiaTableItem,
                         public UiaTextAnsicht {
public:
    using HRESULT = plattform::uia::HRESULT;
    using BOOL = plattform::uia::BOOL;
    using SAFEARRAY = plattform::uia::SAFEARRAY;

    // One reference for the caller (the bridge's cache).
    UiaElement(std::weak_ptr<UiaBruecke> bruecke, std::int32_t id, std::int32_t eltern, bool istWurzel);

    std::int32_t Id() const { return id_; }
    std::int32_t Eltern() const { return eltern_.load(std::memory_order_relaxed); }
    bool IstWurzel() const { return istWurzel_; }
    plattform::uia::IRawElementProviderSimple* Einfach() { return this; }
    plattform::uia::IRawElementProviderFragment* Fragment() { return this; }

    // The node of the current snapshot, with the snapshot that holds it.
    struct Gelesen {
        std::shared_ptr<const BarriereStand> Stand;
        const BarriereKnoten* Knoten = nullptr;
        std::shared_ptr<UiaBruecke> Bruecke;
    };
    // Fails with UIA_E_ELEMENTNOTAVAILABLE when the node is gone.
    Gelesen Lies();
    // `Lies`, and the node must offer the pattern bit.
    Gelesen Mit(std::uint16_t muster);
    // Runs an action through the tree; a refusal is an error.
    void Fuehre(BarriereAktion art, const std::optional<std::string>& text = std::nullopt, double a = 0, double b = 0);
    // The index of this id among the children, cached.
    int Stelle(const std::vector<std::int32_t>& kinder);

    // ---- IUnknown ----
    HRESULT QueryInterface(const plattform::uia::GUID& iid, void** objekt) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // ---- IRawElementProviderSimple ----
    HRESULT GetProviderOptions(std::int32_t* optionen) override;
    HRESULT GetPatternProvider(plattform::uia::PATTERNID muster, plattform::uia::IUnknown** anbieter) override;
    HRESULT GetPropertyValue(plattform::uia::PROPERTYID eigenschaft, plattform::uia::VARIANT* wert) override;
    HRESULT GetHostRawElementProvider(plattform::uia::IRawElementProviderSimple** host) override;

    // ---- IRawElementProviderFragment ----
    HRESULT Navigate(std::int32_t richtung, plattform::uia::IRawElementProviderFragment** ziel) override;
    HRESULT GetRuntimeId(SAFEARRAY** kennung) override;
    HRESULT GetBoundingRectangle(plattform::uia::UiaRect* rechteck) override;
    HRESULT GetEmbeddedFragmentRoots(SAFEARRAY** wurzeln) override;
    HRESULT SetFocus() override;
    HRESULT GetFragmentRoot(plattform::uia::IRawElementProviderFragmentRoot** wurzel) override;

    // ---- IRawElementProviderFragmentRoot ----
    HRESULT ElementProviderFromPoint(double x, double y, plattform::uia::IRawElementProviderFragment** element) override;
    HRESULT GetFocus(plattform::uia::IRawElementProviderFragment** element) override;

    // ---- Patterns ----
    HRESULT Invoke() override;
    HRESULT Toggle() override;
    HRESULT GetToggleState(std::int32_t* zustand) override;
    HRESULT Expand() override;
    HRESULT Collapse() override;
    HRESULT GetExpandCollapseState(std::int32_t* zustand) override;
    HRESULT Auswahl(SAFEARRAY** auswahl) override;
    HRESULT GetCanSelectMultiple(BOOL* mehrere) override;
    HRESULT GetIsSelectionRequired(BOOL* pflicht) override;
    HRESULT Select() override;
    HRESULT AddToSelection() override;
    HRESULT RemoveFromSelection() override;
    HRESULT GetIsSelected(BOOL* gewaehlt) override;
    HRESULT GetSelectionContainer(plattform::uia::IRawElementProviderSimple** behaelter) override;
    HRESULT SetValue(const char16_t* wert) override;
    HRESULT GetValue(plattform::uia::BSTR* wert) override;
    HRESULT WertNurLesen(BOOL* nurLesen) override;
    HRESULT SetValue(double wert) override;
    HRESULT GetValue(double* wert) override;
    HRESULT BereichNurLesen(BOOL* nurLesen) override;
    HRESULT GetMaximum(double* wert) override;
    HRESULT GetMinimum(double* wert) override;
    HRESULT GetLargeChange(double* wert) override;
    HRESULT GetSmallChange(double* wert) override;
    HRESULT Scroll(std::int32_t waagrecht, std::int32_t senkrecht) override;
    HRESULT SetScrollPercent(double waagrecht, double senkrecht) override;
    HRESULT GetHorizontalScrollPercent(double* wert) override;
    HRESULT GetVerticalScrollPercent(double* wert) override;
    HRESULT GetHorizontalViewSize(double* wert) override;
    HRESULT GetVerticalViewSize(double* wert) override;
    HRESULT GetHorizontallyScrollable(BOOL* wert) override;
    HRESULT GetVerticallyScrollable(BOOL* wert) override;
    HRESULT Move(double x, double y) override;
    HRESULT Resize(double breite, double hoehe) override;
    HRESULT Rotate(double grad) override;
    HRESULT GetCanMove(BOOL* wert) override;
    HRESULT GetCanResize(BOOL* wert) override;
    HRESULT GetCanRotate(BOOL* wert) override;
    HRESULT ScrollIntoView() override;
    HRESULT GetItem(std::int32_t zeile, std::int32_t spalte, plattform::uia::IRawElementProviderSimple** element) override;
    HRESULT GetRowCount(std::int32_t* wert) override;
    HRESULT GetColumnCount(std::int32_t* wert) override;
    HRESULT GetRow(std::int32_t* wert) override;
    HRESULT GetColumn(std::int32_t* wert) override;
    HRESULT GetRowSpan(std::int32_t* wert) override;
    HRESULT GetColumnSpan(std::int32_t* wert) override;
    HRESULT GetContainingGrid(plattform::uia::IRawElementProviderSimple** gitter) override;
    HRESULT GetRowHeaders(SAFEARRAY** koepfe) override;
    HRESULT GetColumnHeaders(SAFEARRAY** koepfe) override;
    HRESULT GetRowOrColumnMajor(std::int32_t* wert) override;
    HRESULT GetRowHeaderItems(SAFEARRAY** koepfe) override;
    HRESULT GetColumnHeaderItems(SAFEARRAY** koepfe) override;

    // ---- Text ----
    HRESULT TextAuswahl(SAFEARRAY** bereiche) override;
    HRESULT GetVisibleRanges(SAFEARRAY** bereiche) override;
    HRESULT RangeFromChild(plattform::uia::IRawElementProviderSimple* kind,
                           plattform::uia::IUiaTextRange** bereich) override;
    HRESULT RangeFromPoint(plattform::uia::UiaPoint punkt, plattform::uia::IUiaTextRange** bereich) override;
    HRESULT GetDocumentRange(plattform::uia::IUiaTextRange** bereich) override;
    HRESULT GetSupportedTextSelection(std::int32_t* wert) override;

private:
    ~UiaElement() = default;
    // The elements of the ids that have one, as a VT_UNKNOWN array.
    SAFEARRAY* provider(UiaBruecke& bruecke, const std::vector<std::int32_t>& ids);
    SAFEARRAY* bereich(std::int32_t anfang, std::int32_t ende);

    std::weak_ptr<UiaBruecke> bruecke_;
    std::int32_t id_;
    std::atomic<std::int32_t> eltern_;
    std::atomic<int> stelle_{-1};
    bool istWurzel_;
    std::atomic<std::uint32_t> zaehler_{1};
};

}  // namespace orvane::ui
