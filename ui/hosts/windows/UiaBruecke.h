#pragma once

// Connects one native window and its accessibility tree to UI Automation. The window procedure
// passes WM_GETOBJECT to `Antworte`, which switches the tree on at the first request for the
// root and answers with the root provider. The bridge keeps one provider (`UiaElement`) per node
// UI Automation asked for, translates the tree's change events into UI Automation events,
// converts window units to screen pixels and disconnects providers whose nodes went away.
//
// Threads: `Antworte`, `Melde` and `Trenne` run on the UI thread; providers call the rest from
// UI Automation's threads, reading only the tree's published snapshot. The element cache is
// guarded by a reader-writer lock, the cell index by its own lock.
//
// The window owns the bridge (`Erzeuge` gives a shared pointer); elements reach it weakly, so a
// provider that outlives its bridge answers that its element no longer exists.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>

#include "plattform/windows/UiaSchnittstellen.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/grafik/Point.h"
#include "plattform/windows/Komzeiger.h"

namespace orvane::ui {

class UiaElement;

class UiaBruecke : public std::enable_shared_from_this<UiaBruecke> {
public:
    using HWND = plattform::uia::HWND;
    using Skala = std::function<double()>;
    using Zuhoerer = std::function<bool()>;

    static constexpr std::size_t Raeumgrenze = 20000;
    static constexpr const char* Ansagekennung = "Orvane.UI.Ansage";

    // Subscribes to the tree's events. Without `zuhoerer`, UiaClientsAreListening decides.
    static std::shared_ptr<UiaBruecke> Erzeuge(HWND fenster, Barrierebaum& baum, Skala skala,
                                               Zuhoerer zuhoerer = nullptr);
    ~UiaBruecke();
    UiaBruecke(const UiaBruecke&) = delete;
    UiaBruecke& operator=(const UiaBruecke&) = delete;

    // ---- UI thread ----
    // The WM_GETOBJECT answer; 0 means not handled.
    plattform::uia::LRESULT Antworte(plattform::uia::WPARAM w, plattform::uia::LPARAM l);
    // Disconnects every provider and tells UI Automation to drop the window's providers.
    void Trenne();
    void Melde(const std::shared_ptr<const BarriereStand>& stand, std::span<const BarriereEreignis> ereignisse);
    void Ansage(std::int32_t id, const std::optional<std::string>& text, AutomationLiveSetting dringlichkeit);

    // ---- Any thread ----
    plattform::w32::Komzeiger<UiaElement> Wurzel();
    plattform::w32::Komzeiger<UiaElement> Element(std::int32_t id);
    std::optional<std::int32_t> Zelle(std::int32_t gitter, std::int32_t zeile, std::int32_t spalte);
    plattform::uia::UiaRect Bildschirm(const Rect& r) const;
    Point Einheiten(double x, double y) const;
    // The window's host provider with a reference for the caller, null without window; a failing
    // HRESULT is raised.
    plattform::uia::IRawElementProviderSimple* HostProvider() const;
    // The tree's current snapshot; null once disconnected.
    std::shared_ptr<const BarriereStand> Stand() const;
    // Null once disconnected.
    Barrierebaum* Baum() const;
    HWND Fenster() const { return fenster_; }
    std::size_t Zwischengespeichert() const;

private:
    UiaBruecke(HWND fenster, Barrierebaum& baum, Skala skala, Zuhoerer zuhoerer);
    Point ursprung() const;
    void raeume(const BarriereStand& stand);
    void trenneElement(UiaElement* e);
    bool hoertZu() const;
    void eigenschaften(const BarriereStand& stand, const BarriereEreignis& e);
    void struktur(UiaElement* ziel, std::int32_t art, std::int32_t id);

    HWND fenster_;
    std::atomic<Barrierebaum*> baum_;
    Skala skala_;
    Zuhoerer zuhoerer_;
    Rueckruf<BarriereEreignisse> handler_;
    mutable std::shared_mutex cacheSperre_;
    std::unordered_map<std::int32_t, UiaElement*> cache_;
    std::unordered_map<std::int32_t, std::int32_t> entfernteEltern_;
    std::mutex zellSperre_;
    std::weak_ptr<const BarriereStand> zellStand_;
    bool zellGebaut_ = false;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::int32_t> zellen_;
};

}  // namespace orvane::ui
