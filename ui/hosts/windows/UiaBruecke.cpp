#include "ui/hosts/windows/UiaBruecke.h"

#include <vector>

#include "ui/barriere/AutomationZustand.h"
#include "ui/barriere/BarriereMuster.h"
#include "ui/hosts/windows/UiaElement.h"
#include "ui/hosts/windows/UiaFehler.h"
#include "ui/hosts/windows/UiaNativ.h"
#include "ui/hosts/windows/UiaUebersetzung.h"
#include "ui/hosts/windows/Variante.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

using namespace plattform::uia;
using A = BarriereEreignisArt;
using E = BarriereEigenschaft;

std::shared_ptr<UiaBruecke> UiaBruecke::Erzeuge(HWND fenster, Barrierebaum& baum, Skala skala, Zuhoerer zuhoerer) {
    std::shared_ptr<UiaBruecke> b(new UiaBruecke(fenster, baum, std::move(skala), std::move(zuhoerer)));
    std::weak_ptr<UiaBruecke> schwach = b;
    b->handler_ = MacheRueckruf<BarriereEreignisse>(
        [schwach](const std::shared_ptr<const BarriereStand>& stand, std::span<const BarriereEreignis> ereignisse) {
            if (auto lebt = schwach.lock()) lebt->Melde(stand, ereignisse);
        });
    baum.Ereignisse.Hinzu(b->handler_);
    return b;
}

UiaBruecke::UiaBruecke(HWND fenster, Barrierebaum& baum, Skala skala, Zuhoerer zuhoerer)
    : fenster_(fenster), baum_(&baum), skala_(std::move(skala)), zuhoerer_(std::move(zuhoerer)) {
    cache_.reserve(31);
}

UiaBruecke::~UiaBruecke() { Trenne(); }

bool UiaBruecke::hoertZu() const {
    if (zuhoerer_) return zuhoerer_();
    IUiaKern* kern = UiaNativ::Kern();
    return kern != nullptr && kern->UiaClientsAreListening() != 0;
}

std::shared_ptr<const BarriereStand> UiaBruecke::Stand() const {
    Barrierebaum* b = baum_.load(std::memory_order_acquire);
    return b != nullptr ? b->Stand() : nullptr;
}

Barrierebaum* UiaBruecke::Baum() const { return baum_.load(std::memory_order_acquire); }

std::size_t UiaBruecke::Zwischengespeichert() const {
    std::shared_lock schloss(cacheSperre_);
    return cache_.size();
}

// ---- WM_GETOBJECT and disconnection ----

LRESULT UiaBruecke::Antworte(WPARAM w, LPARAM l) {
    if (static_cast<std::int32_t>(l) != UiaRootObjectId) return 0;
    Barrierebaum* baum = Baum();
    IUiaKern* kern = UiaNativ::Kern();
    if (baum == nullptr || kern == nullptr) return 0;
    baum->Aktiviere();
    plattform::w32::Komzeiger<UiaElement> wurzel = Wurzel();
    if (!wurzel) return 0;
    // UI Automation takes its own reference; ours goes with `wurzel`.
    return kern->UiaReturnRawElementProvider(fenster_, w, l, wurzel->Einfach());
}

void UiaBruecke::trenneElement(UiaElement* e) {
    if (fenster_ != 0)
        if (IUiaKern* kern = UiaNativ::Kern()) kern->UiaDisconnectProvider(e->Einfach());
    e->Release();
}

void UiaBruecke::Trenne() {
    Barrierebaum* baum = baum_.exchange(nullptr, std::memory_order_acq_rel);
    if (baum == nullptr) return;
    baum->Ereignisse.Entferne(handler_);
    std::unordered_map<std::int32_t, UiaElement*> weg;
    {
        std::unique_lock schloss(cacheSperre_);
        weg.swap(cache_);
    }
    for (auto& [id, e] : weg) trenneElement(e);
    if (fenster_ != 0)
        if (IUiaKern* kern = UiaNativ::Kern()) kern->UiaReturnRawElementProvider(fenster_, 0, 0, nullptr);
}

// ---- Elements ----

void UiaBruecke::raeume(const BarriereStand& stand) {
    std::vector<UiaElement*> weg;
    {
        std::unique_lock schloss(cacheSperre_);
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (stand.Finde(it->first) == nullptr) {
                weg.push_back(it->second);
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (UiaElement* e : weg) trenneElement(e);
}

plattform::w32::Komzeiger<UiaElement> UiaBruecke::Element(std::int32_t id) {
    if (id == 0) return {};
    const auto stand = Stand();
    const BarriereKnoten* k = stand ? stand->Finde(id) : nullptr;
    if (k == nullptr) return {};
    if (Zwischengespeichert() > Raeumgrenze) raeume(*stand);
    {
        std::shared_lock schloss(cacheSperre_);
        if (const auto it = cache_.find(id); it != cache_.end()) return plattform::w32::Komzeiger<UiaElement>::Teile(it->second);
    }
    std::unique_lock schloss(cacheSperre_);
    auto& platz = cache_[id];
    if (platz == nullptr) platz = new UiaElement(weak_from_this(), id, k->Eltern, id == stand->Wurzel().Id);
    return plattform::w32::Komzeiger<UiaElement>::Teile(platz);
}

plattform::w32::Komzeiger<UiaElement> UiaBruecke::Wurzel() {
    const auto stand = Stand();
    return stand ? Element(stand->Wurzel().Id) : plattform::w32::Komzeiger<UiaElement>{};
}

std::optional<std::int32_t> UiaBruecke::Zelle(std::int32_t gitter, std::int32_t zeile, std::int32_t spalte) {
    const auto stand = Stand();
    if (!stand) return std::nullopt;
    std::lock_guard schloss(zellSperre_);
    if (!zellGebaut_ || zellStand_.lock() != stand) {
        zellen_.clear();
        for (const auto& [id, k] : stand->Knoten())
            if (k.Gitter != 0 && k.Zeile >= 0 && k.Spalte >= 0) zellen_.emplace(std::tuple{k.Gitter, k.Zeile, k.Spalte}, id);
        zellStand_ = stand;
        zellGebaut_ = true;
    }
    const auto it = zellen_.find(std::tuple{gitter, zeile, spalte});
    if (it == zellen_.end()) return std::nullopt;
    return it->second;
}

// ---- Coordinates ----

Point UiaBruecke::ursprung() const {
    if (fenster_ == 0) return Point{};
    plattform::w32::POINT p{};
    Win32::User32().ClientToScreen(fenster_, &p);
    return Point{static_cast<double>(p.x), static_cast<double>(p.y)};
}

UiaRect UiaBruecke::Bildschirm(const Rect& r) const {
    return UiaUebersetzung::Bildschirm(r, ursprung(), skala_ ? skala_() : 1.0);
}

Point UiaBruecke::Einheiten(double x, double y) const {
    return UiaUebersetzung::Einheiten(x, y, ursprung(), skala_ ? skala_() : 1.0);
}

IRawElementProviderSimple* UiaBruecke::HostProvider() const {
    if (fenster_ == 0) return nullptr;
    IUiaKern* kern = UiaNativ::Kern();
    if (kern == nullptr) return nullptr;
    IRawElementProviderSimple* host = nullptr;
    const HRESULT hr = kern->UiaHostProviderFromHwnd(fenster_, &host);
    if (hr < 0) throw UiaFehler(hr, "");
    return host;
}

// ---- Events ----

void UiaBruecke::struktur(UiaElement* ziel, std::int32_t art, std::int32_t id) {
    if (ziel == nullptr) return;
    std::int32_t kennung[2] = {UiaAppendRuntimeId, id};
    UiaNativ::Kern()->UiaRaiseStructureChangedEvent(ziel->Einfach(), art, kennung, 2);
}

void UiaBruecke::eigenschaften(const BarriereStand& stand, const BarriereEreignis& e) {
    const BarriereKnoten* k = stand.Finde(e.Id);
    if (k == nullptr) return;
    plattform::w32::Komzeiger<UiaElement> element = Element(e.Id);
    if (!element) return;
    IUiaKern* kern = UiaNativ::Kern();
    for (const PROPERTYID id : UiaUebersetzung::Eigenschaften(e.Eigenschaften, *k)) {
        VARIANT neu;
        switch (id) {
            case UIA_ValueValuePropertyId: neu = Variante::Text(k->Wert); break;
            case UIA_RangeValueValuePropertyId: neu = Variante::Zahl(k->Bereich.Wert); break;
            case UIA_ExpandCollapseExpandCollapseStatePropertyId:
                neu = Variante::Ganz(static_cast<std::int32_t>(k->Klappzustand));
                break;
            case UIA_SelectionItemIsSelectedPropertyId:
                neu = Variante::Wahr((k->Zustand & static_cast<std::uint16_t>(AutomationZustand::Ausgewaehlt)) != 0);
                break;
            case UIA_ToggleToggleStatePropertyId:
                neu = Variante::Ganz(static_cast<std::int32_t>(k->Umschaltzustand));
                break;
            default: neu = UiaUebersetzung::Wert(*k, id, stand.Fokus() == k->Id, stand.Wurzel().Rechteck); break;
        }
        kern->UiaRaiseAutomationPropertyChangedEvent(element->Einfach(), id, Variante::Leer(), neu);
        UiaNativ::Leere(neu);
    }
    if (Hat(e.Eigenschaften, E::Text)) kern->UiaRaiseAutomationEvent(element->Einfach(), UIA_Text_TextSelectionChangedEventId);
    if (Hat(e.Eigenschaften, E::Wert) && (k->Muster & BarriereMuster::Text) != 0)
        kern->UiaRaiseAutomationEvent(element->Einfach(), UIA_Text_TextChangedEventId);
    if (Hat(e.Eigenschaften, E::Zustand) && (k->Zustand & static_cast<std::uint16_t>(AutomationZustand::Ausgewaehlt)) != 0 &&
        (k->Muster & BarriereMuster::SelectionItem) != 0)
        kern->UiaRaiseAutomationEvent(element->Einfach(), UIA_SelectionItem_ElementSelectedEventId);
}

void UiaBruecke::Melde(const std::shared_ptr<const BarriereStand>& stand, std::span<const BarriereEreignis> ereignisse) {
    struct Leeren {
        std::unordered_map<std::int32_t, std::int32_t>& karte;
        ~Leeren() { karte.clear(); }
    } leeren{entfernteEltern_};
    try {
        const bool zu = hoertZu() && UiaNativ::Kern() != nullptr;
        for (const auto& e : ereignisse) {
            if (e.Art != A::Entfernt) continue;
            UiaElement* weg = nullptr;
            {
                std::unique_lock schloss(cacheSperre_);
                if (const auto it = cache_.find(e.Id); it != cache_.end()) {
                    weg = it->second;
                    cache_.erase(it);
                }
            }
            if (weg == nullptr) continue;
            if (zu) entfernteEltern_[e.Id] = weg->Eltern();
            trenneElement(weg);
        }
        if (!zu || !stand) return;
        IUiaKern* kern = UiaNativ::Kern();
        for (const auto& e : ereignisse) {
            switch (e.Art) {
                case A::Neuaufbau:
                    struktur(Element(stand->Wurzel().Id).Roh(), StructureChangeType_ChildrenInvalidated,
                             stand->Wurzel().Id);
                    break;
                case A::KinderGeaendert:
                    struktur(Element(e.Id).Roh(), StructureChangeType_ChildrenInvalidated, e.Id);
                    break;
                case A::Entfernt: {
                    plattform::w32::Komzeiger<UiaElement> ziel;
                    if (const auto it = entfernteEltern_.find(e.Id);
                        it != entfernteEltern_.end() && stand->Finde(it->second) != nullptr)
                        ziel = Element(it->second);
                    if (!ziel) ziel = Element(stand->Wurzel().Id);
                    struktur(ziel.Roh(), StructureChangeType_ChildRemoved, e.Id);
                    break;
                }
                case A::EigenschaftGeaendert: eigenschaften(*stand, e); break;
                case A::FokusGeaendert:
                    if (auto el = Element(e.Id)) kern->UiaRaiseAutomationEvent(el->Einfach(), UIA_AutomationFocusChangedEventId);
                    break;
                case A::LiveGeaendert:
                    if (auto el = Element(e.Id)) kern->UiaRaiseAutomationEvent(el->Einfach(), UIA_LiveRegionChangedEventId);
                    break;
                case A::Meldung: Ansage(e.Id, e.Text, e.Dringlichkeit); break;
            }
        }
    } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
}

void UiaBruecke::Ansage(std::int32_t id, const std::optional<std::string>& text, AutomationLiveSetting dringlichkeit) {
    IUiaKern* kern = UiaNativ::Kern();
    if (kern == nullptr) return;
    plattform::w32::Komzeiger<UiaElement> ziel = Element(id);
    if (!ziel) ziel = Wurzel();
    if (!ziel) return;
    auto& ole = UiaNativ::Ole();
    BSTR anzeige = UiaNativ::Text(text.value_or(std::string{}));
    BSTR taetigkeit = nullptr;
    try {
        taetigkeit = UiaNativ::Text(Ansagekennung);
    } catch (...) {
        ole.SysFreeString(anzeige);
        throw;
    }
    kern->UiaRaiseNotificationEvent(ziel->Einfach(), NotificationKind_Other,
                                    dringlichkeit == AutomationLiveSetting::Assertive
                                        ? NotificationProcessing_ImportantMostRecent
                                        : NotificationProcessing_All,
                                    anzeige, taetigkeit);
    ole.SysFreeString(anzeige);
    ole.SysFreeString(taetigkeit);
}

}  // namespace orvane::ui
