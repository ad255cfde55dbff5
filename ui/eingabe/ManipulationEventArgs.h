#pragma once

// The arguments of the manipulation events, one family: the common centre, totals and device,
// and what each stage adds.

#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/eingabe/ZeigerArt.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

struct Geschwindigkeiten {
    Point Verschiebung{};  // pixels per second
    double Drehung = 0;    // degrees per second
    double Dehnung = 0;    // natural logarithm of scale per second
};

class ManipulationEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
    int Finger = 0;
    Point Position{};
    Point Verschiebung{};
    double Skalierung = 1;
    double Drehung = 0;
};

class ManipulationStartedEventArgs : public ManipulationEventArgs {
public:
    using ManipulationEventArgs::ManipulationEventArgs;
    bool Abweisen = false;
};

class ManipulationDeltaEventArgs : public ManipulationEventArgs {
public:
    using ManipulationEventArgs::ManipulationEventArgs;
    bool IstTraegheit = false;
    bool Abschliessen = false;
    Point DeltaVerschiebung{};
    double DeltaSkalierung = 1;
    double DeltaDrehung = 0;
    Geschwindigkeiten Tempo;
};

class ManipulationInertiaStartingEventArgs : public ManipulationEventArgs {
public:
    using ManipulationEventArgs::ManipulationEventArgs;
    double Verzoegerung = 4;
    Geschwindigkeiten Tempo;
};

class ManipulationCompletedEventArgs : public ManipulationEventArgs {
public:
    using ManipulationEventArgs::ManipulationEventArgs;
    bool IstTraegheit = false;
    Geschwindigkeiten Tempo;
};

}  // namespace orvane::ui
