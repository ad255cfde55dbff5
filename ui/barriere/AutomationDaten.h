#pragma once

// The write side of accessibility: what one element states about itself. Controls keep it
// current; every change tells `AutomationBeobachtung` (which costs one counter read while no
// accessibility tree is active) and then the record's own `Geaendert` callbacks.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/barriere/AutomationAktionen.h"
#include "ui/barriere/AutomationLiveSetting.h"
#include "ui/barriere/AutomationRolle.h"
#include "ui/barriere/AutomationZustand.h"
#include "ui/eingabe/Ereignisliste.h"

namespace orvane::ui {

class UIElement;

class AutomationDaten {
public:
    explicit AutomationDaten(UIElement* owner) : owner_(owner) {}
    AutomationDaten(const AutomationDaten&) = delete;
    AutomationDaten& operator=(const AutomationDaten&) = delete;

    UIElement* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    const std::string& HelpText() const { return helpText_; }
    AutomationRolle Rolle() const { return rolle_; }
    AutomationZustand Zustand() const { return zustand_; }
    AutomationLiveSetting LiveSetting() const { return liveSetting_; }
    AutomationAktionen Aktionen() const { return aktionen_; }

    void SetzeName(const std::string& wert);
    void SetzeHelpText(const std::string& wert);
    void SetzeRolle(AutomationRolle wert);
    void SetzeZustand(AutomationZustand wert);
    void SetzeLiveSetting(AutomationLiveSetting wert);
    void SetzeAktionen(AutomationAktionen wert);

    // Performs an action; a plain field, setting it notifies nobody.
    std::function<void(AutomationAktionen)> Ausfuehren;
    Ereignisliste<void(AutomationDaten&)> Geaendert;

private:
    template <class T>
    void setze(T& feld, const T& wert);
    void melde();

    UIElement* owner_;
    std::string name_;
    std::string helpText_;
    AutomationRolle rolle_ = AutomationRolle::Keine;
    AutomationZustand zustand_ = AutomationZustand::Keiner;
    AutomationLiveSetting liveSetting_ = AutomationLiveSetting::Off;
    AutomationAktionen aktionen_ = AutomationAktionen::Keine;
};

}  // namespace orvane::ui
