#pragma once

// Turns a window's pointer streams into taps, double taps, swipes and manipulations (one- or
// two-finger pan, zoom and rotate with optional inertia). It watches pointer events through
// class handlers on the window root, handled or not, takes capture for its target only once a
// movement threshold is passed, and runs inertia as a frame tick participant; the tick list
// shares ownership of the tracker, so no tick reaches a freed one.

#include <array>
#include <cstdint>
#include <memory>

#include "ui/eingabe/GewischtEventArgs.h"
#include "ui/eingabe/ITaktTeilnehmer.h"
#include "ui/eingabe/ManipulationEventArgs.h"
#include "ui/eingabe/ManipulationModes.h"
#include "ui/eingabe/TappedEventArgs.h"
#include "ui/kern/OrvaneProperty.h"

namespace orvane::ui {

class EingabeVerwaltung;
class PointerEventArgs;
class RoutedEvent;
class UIElement;
class Visual;

class Gesten {
public:
    static constexpr int Kontaktzahl = 16;

    struct Kontakt {
        std::weak_ptr<Visual> Element;
        std::int64_t Beginn = 0;
        std::int64_t Zuletzt = 0;
        double MaxWeg = 0;
        std::uint32_t ZeigerId = 0;
        bool Aktiv = false;
        ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
        bool Beansprucht = false;
        Point Start{};
        Point Position{};
        Point Geschwindigkeit{};
    };

    class Verfolgung;

    static void Bereite();

    // `UIElement::ManipulationMode` read as flags.
    static ManipulationModes Modus(const UIElement* element);
    static const OrvanePropertyVon<std::shared_ptr<Verfolgung>>* GestenverfolgungProperty();
    static const RoutedEvent* ManipulationStartedEvent();
    static const RoutedEvent* ManipulationDeltaEvent();
    static const RoutedEvent* ManipulationInertiaStartingEvent();
    static const RoutedEvent* ManipulationCompletedEvent();
    static const RoutedEvent* TappedEvent();
    static const RoutedEvent* DoubleTappedEvent();
    static const RoutedEvent* GewischtEvent();

    // The element's window tracker manipulates this pointer on the element (not in inertia).
    static bool Manipuliert(const UIElement* element, std::uint32_t zeigerId);
    static void FangVerloren(UIElement* element, PointerEventArgs& args);
    static std::shared_ptr<Verfolgung> VerfolgungVon(const Visual* element);
};

class Gesten::Verfolgung final : public ITaktTeilnehmer, public std::enable_shared_from_this<Gesten::Verfolgung> {
public:
    explicit Verfolgung(UIElement* wurzel);

    // The root is held weakly: inertia ticks may outlive the window.
    std::weak_ptr<Visual> Wurzel;
    UIElement* WurzelElement() const;
    std::array<Kontakt, Kontaktzahl> Kontakte{};

    std::weak_ptr<Visual> Ziel;
    const EingabeVerwaltung* Verwaltung = nullptr;  // compared before it is used
    ManipulationModes Modus = ManipulationModes::None;
    ui::ZeigerArt ErsteArt = ui::ZeigerArt::Maus;
    int Finger = 0;
    std::uint32_t ErsterFinger = 0, ZweiterFinger = 0;
    bool Laeuft = false, Traegheit = false;
    std::int64_t LetzterSchritt = 0;

    Point StartMitte{}, Mitte{};
    double StartAbstand = 0, Abstand = 0, StartWinkel = 0, Winkel = 0;
    Point Verschiebung{};
    double Skalierung = 1, Drehung = 0;
    Geschwindigkeiten Tempo;
    double Verzoegerung = 4;

    std::int64_t LetzterTakt = 0;
    bool Bereit = false;
    int LeereTakte = 0;

    std::weak_ptr<Visual> LetzterTap;
    Point LetzterTapOrt{};
    std::int64_t LetzterTapZeit = 0;

    bool Takt(std::int64_t zeit) override;

    void Gedrueckt(PointerEventArgs& e);
    void Bewegt(PointerEventArgs& e);
    void Losgelassen(PointerEventArgs& e);
    void Abgeschlossen(PointerEventArgs& e);
    void Abschluss(bool traege);
    bool Manipuliert(const UIElement* element, std::uint32_t zeigerId) const;

private:
    struct Lage_ {
        Point Mitte;
        double Abstand = 0, Winkel = 0;
    };
    int finde(std::uint32_t id) const;
    int platz(std::uint32_t id) const;
    Lage_ lage() const;
    void bezug(bool neu);
    bool gueltig() const;
    bool anspruch() const;
    bool starte(std::int64_t zeit);
    void schritt(std::int64_t zeit, bool traege, double x, double y, double abstand, double winkel);
    void nimmFinger(std::uint32_t id);
    void vergiss();
    bool istFinger(std::uint32_t id) const { return id == ErsterFinger || (Finger == 2 && id == ZweiterFinger); }
    std::shared_ptr<UIElement> ziel() const;
};

}  // namespace orvane::ui
