#include "ui/hosts/windows/UiaElement.h"

#include "ui/barriere/AutomationZustand.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/hosts/windows/UiaBruecke.h"
#include "ui/hosts/windows/UiaFehler.h"
#include "ui/hosts/windows/UiaNativ.h"
#include "ui/hosts/windows/UiaUebersetzung.h"

namespace orvane::ui {

using namespace plattform::uia;

namespace {

constexpr const char* Weg = "Das Element besteht nicht mehr.";

template <class I>
I* Als(plattform::w32::Komzeiger<UiaElement> e) {
    return e ? static_cast<I*>(e.Gib()) : nullptr;
}

}  // namespace

UiaElement::UiaElement(std::weak_ptr<UiaBruecke> bruecke, std::int32_t id, std::int32_t eltern, bool istWurzel)
    : bruecke_(std::move(bruecke)), id_(id), eltern_(eltern), istWurzel_(istWurzel) {}

// ---- Common steps ----

UiaElement::Gelesen UiaElement::Lies() {
    Gelesen g;
    g.Bruecke = bruecke_.lock();
    if (g.Bruecke) g.Stand = g.Bruecke->Stand();
    g.Knoten = g.Stand ? g.Stand->Finde(id_) : nullptr;
    if (g.Knoten == nullptr) throw UiaFehler(UIA_E_ELEMENTNOTAVAILABLE, Weg);
    eltern_.store(g.Knoten->Eltern, std::memory_order_relaxed);
    return g;
}

UiaElement::Gelesen UiaElement::Mit(std::uint16_t muster) {
    Gelesen g = Lies();
    if ((g.Knoten->Muster & muster) == 0)
        throw UiaFehler(COR_E_INVALIDOPERATION, "Das Element bietet dieses Muster nicht an.");
    return g;
}

void UiaElement::Fuehre(BarriereAktion art, const std::optional<std::string>& text, double a, double b) {
    const auto bruecke = bruecke_.lock();
    Barrierebaum* baum = bruecke ? bruecke->Baum() : nullptr;
    if (baum != nullptr && baum->FuehreAus(id_, static_cast<std::uint8_t>(art), text, a, b)) return;
    // A refusal is never reported as success: say why the tree refused.
    const auto stand = bruecke ? bruecke->Stand() : nullptr;
    const BarriereKnoten* k = stand ? stand->Finde(id_) : nullptr;
    if (k == nullptr) throw UiaFehler(UIA_E_ELEMENTNOTAVAILABLE, Weg);
    if ((k->Zustand & static_cast<std::uint16_t>(AutomationZustand::Aktiv)) == 0)
        throw UiaFehler(UIA_E_ELEMENTNOTENABLED, "Das Element ist nicht aktiv.");
    throw UiaFehler(COR_E_INVALIDOPERATION, "Das Fenster hat die Aktion nicht angenommen.");
}

int UiaElement::Stelle(const std::vector<std::int32_t>& kinder) {
    const int gemerkt = stelle_.load(std::memory_order_relaxed);
    if (gemerkt >= 0 && static_cast<std::size_t>(gemerkt) < kinder.size() &&
        kinder[static_cast<std::size_t>(gemerkt)] == id_)
        return gemerkt;
    int i = -1;
    for (std::size_t n = 0; n < kinder.size(); ++n)
        if (kinder[n] == id_) {
            i = static_cast<int>(n);
            break;
        }
    stelle_.store(i, std::memory_order_relaxed);
    return i;
}

SAFEARRAY* UiaElement::provider(UiaBruecke& bruecke, const std::vector<std::int32_t>& ids) {
    std::vector<IUnknown*> zeiger;
    zeiger.reserve(ids.size());
    for (const std::int32_t id : ids)
        if (auto e = bruecke.Element(id)) zeiger.push_back(static_cast<IRawElementProviderSimple*>(e.Gib()));
    return UiaNativ::Schnittstellen(zeiger.data(), zeiger.size());
}

// ---- IUnknown ----

HRESULT UiaElement::QueryInterface(const GUID& iid, void** objekt) {
    if (objekt == nullptr) return E_POINTER;
    void* p = nullptr;
    if (iid == IID_IUnknown || iid == IID_IRawElementProviderSimple) p = static_cast<IRawElementProviderSimple*>(this);
    else if (iid == IID_IRawElementProviderFragment) p = static_cast<IRawElementProviderFragment*>(this);
    else if (iid == IID_IRawElementProviderFragmentRoot) p = static_cast<IRawElementProviderFragmentRoot*>(this);
    else if (iid == IID_IUiaInvoke) p = static_cast<IUiaInvoke*>(this);
    else if (iid == IID_IUiaToggle) p = static_cast<IUiaToggle*>(this);
    else if (iid == IID_IUiaExpandCollapse) p = static_cast<IUiaExpandCollapse*>(this);
    else if (iid == IID_IUiaSelection) p = static_cast<IUiaSelection*>(this);
    else if (iid == IID_IUiaSelectionItem) p = static_cast<IUiaSelectionItem*>(this);
    else if (iid == IID_IUiaValue) p = static_cast<IUiaValue*>(this);
    else if (iid == IID_IUiaRangeValue) p = static_cast<IUiaRangeValue*>(this);
    else if (iid == IID_IUiaScroll) p = static_cast<IUiaScroll*>(this);
    else if (iid == IID_IUiaTransform) p = static_cast<IUiaTransform*>(this);
    else if (iid == IID_IUiaScrollItem) p = static_cast<IUiaScrollItem*>(this);
    else if (iid == IID_IUiaGrid) p = static_cast<IUiaGrid*>(this);
    else if (iid == IID_IUiaGridItem) p = static_cast<IUiaGridItem*>(this);
    else if (iid == IID_IUiaTable) p = static_cast<IUiaTable*>(this);
    else if (iid == IID_IUiaTableItem) p = static_cast<IUiaTableItem*>(this);
    else if (iid == IID_IUiaText) p = static_cast<IUiaText*>(this);
    *objekt = p;
    if (p == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

std::uint32_t UiaElement::AddRef() { return zaehler_.fetch_add(1, std::memory_order_relaxed) + 1; }

std::uint32_t UiaElement::Release() {
    const std::uint32_t rest = zaehler_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (rest == 0) delete this;
    return rest;
}

// ---- IRawElementProviderSimple ----

HRESULT UiaElement::GetProviderOptions(std::int32_t* optionen) {
    if (optionen == nullptr) return E_POINTER;
    *optionen = ProviderOptions_ServerSideProvider;
    return S_OK;
}

HRESULT UiaElement::GetPatternProvider(PATTERNID muster, IUnknown** anbieter) {
    if (anbieter == nullptr) return E_POINTER;
    return Antwort([&] {
        const std::uint16_t bit = UiaUebersetzung::Muster(muster);
        IUnknown* ergebnis = nullptr;
        if (bit != 0 && (Lies().Knoten->Muster & bit) != 0) {
            ergebnis = static_cast<IRawElementProviderSimple*>(this);
            AddRef();
        }
        *anbieter = ergebnis;
    });
}

HRESULT UiaElement::GetPropertyValue(PROPERTYID eigenschaft, VARIANT* wert) {
    if (wert == nullptr) return E_POINTER;
    return Antwort([&] {
        const Gelesen g = Lies();
        *wert = UiaUebersetzung::Wert(*g.Knoten, eigenschaft, g.Stand->Fokus() == id_, g.Stand->Wurzel().Rechteck);
    });
}

HRESULT UiaElement::GetHostRawElementProvider(IRawElementProviderSimple** host) {
    if (host == nullptr) return E_POINTER;
    return Antwort([&] {
        const auto bruecke = bruecke_.lock();
        *host = istWurzel_ && bruecke ? bruecke->HostProvider() : nullptr;
    });
}

// ---- IRawElementProviderFragment ----

HRESULT UiaElement::Navigate(std::int32_t richtung, IRawElementProviderFragment** ziel) {
    if (ziel == nullptr) return E_POINTER;
    return Antwort([&] {
        const Gelesen g = Lies();
        const BarriereKnoten& k = *g.Knoten;
        plattform::w32::Komzeiger<UiaElement> e;
        switch (richtung) {
            case NavigateDirection_Parent:
                if (!istWurzel_) e = g.Bruecke->Element(k.Eltern);
                break;
            case NavigateDirection_FirstChild:
                if (!k.Kinder.empty()) e = g.Bruecke->Element(k.Kinder.front());
                break;
            case NavigateDirection_LastChild:
                if (!k.Kinder.empty()) e = g.Bruecke->Element(k.Kinder.back());
                break;
            case NavigateDirection_NextSibling:
            case NavigateDirection_PreviousSibling: {
                if (istWurzel_) break;
                const BarriereKnoten* eltern = g.Stand->Finde(k.Eltern);
                if (eltern == nullptr) break;
                const int i = Stelle(eltern->Kinder);
                if (i < 0) break;
                const int n = i + (richtung == NavigateDirection_NextSibling ? 1 : -1);
                if (n < 0 || static_cast<std::size_t>(n) >= eltern->Kinder.size()) break;
                e = g.Bruecke->Element(eltern->Kinder[static_cast<std::size_t>(n)]);
                if (e) e->stelle_.store(n, std::memory_order_relaxed);
                break;
            }
            default: break;
        }
        *ziel = Als<IRawElementProviderFragment>(std::move(e));
    });
}

HRESULT UiaElement::GetRuntimeId(SAFEARRAY** kennung) {
    if (kennung == nullptr) return E_POINTER;
    return Antwort([&] {
        if (istWurzel_) {
            *kennung = nullptr;  // the host provider supplies the root's
            return;
        }
        const std::int32_t werte[2] = {UiaAppendRuntimeId, id_};
        *kennung = UiaNativ::Fuelle(VT_I4, werte, 2);
    });
}

HRESULT UiaElement::GetBoundingRectangle(UiaRect* rechteck) {
    if (rechteck == nullptr) return E_POINTER;
    return Antwort([&] {
        const Gelesen g = Lies();
        *rechteck = istWurzel_ ? UiaRect{} : g.Bruecke->Bildschirm(g.Knoten->Rechteck);
    });
}

HRESULT UiaElement::GetEmbeddedFragmentRoots(SAFEARRAY** wurzeln) {
    if (wurzeln == nullptr) return E_POINTER;
    *wurzeln = nullptr;
    return S_OK;
}

HRESULT UiaElement::SetFocus() {
    return Antwort([&] { Fuehre(BarriereAktion::Fokussieren); });
}

HRESULT UiaElement::GetFragmentRoot(IRawElementProviderFragmentRoot** wurzel) {
    if (wurzel == nullptr) return E_POINTER;
    const auto bruecke = bruecke_.lock();
    *wurzel = bruecke ? Als<IRawElementProviderFragmentRoot>(bruecke->Wurzel()) : nullptr;
    return S_OK;
}

// ---- IRawElementProviderFragmentRoot ----

HRESULT UiaElement::ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** element) {
    if (element == nullptr) return E_POINTER;
    return Antwort([&] {
        *element = nullptr;
        const auto bruecke = bruecke_.lock();
        const auto stand = bruecke ? bruecke->Stand() : nullptr;
        if (!stand) return;
        const Point p = bruecke->Einheiten(x, y);
        *element = Als<IRawElementProviderFragment>(bruecke->Element(stand->KnotenBei(p.X, p.Y).Id));
    });
}

HRESULT UiaElement::GetFocus(IRawElementProviderFragment** element) {
    if (element == nullptr) return E_POINTER;
    return Antwort([&] {
        *element = nullptr;
        const auto bruecke = bruecke_.lock();
        const auto stand = bruecke ? bruecke->Stand() : nullptr;
        if (!stand || stand->Fokus() == 0 || stand->Fokus() == stand->Wurzel().Id) return;
        *element = Als<IRawElementProviderFragment>(bruecke->Element(stand->Fokus()));
    });
}

}  // namespace orvane::ui
