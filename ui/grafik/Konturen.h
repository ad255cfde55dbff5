#pragma once
// Flattened device-space polygons: parallel float coordinate arrays and the point runs that form
// the contours. One instance is reused for many geometries.
#include <cstdint>
#include <vector>

namespace orvane::ui {

struct Kontur {
    std::int32_t Start = 0;
    std::int32_t Anzahl = 0;
    bool Geschlossen = false;
};

class Konturen {
public:
    Konturen() : X(256), Y(256) { Konturliste.reserve(16); }

    // Appends a point, doubling both arrays when full; returns the new count.
    std::int32_t Punkt(float x, float y) {
        if (Anzahl == static_cast<std::int32_t>(X.size())) {
            X.resize(X.size() * 2);
            Y.resize(Y.size() * 2);
        }
        X[static_cast<std::size_t>(Anzahl)] = x;
        Y[static_cast<std::size_t>(Anzahl)] = y;
        return ++Anzahl;
    }
    void BeendeKontur(std::int32_t start, bool geschlossen) {
        if (start < Anzahl) Konturliste.push_back(Kontur{start, Anzahl - start, geschlossen});
    }
    void Leere() {
        Anzahl = 0;
        Konturliste.clear();
    }

    std::vector<float> X;
    std::vector<float> Y;
    std::int32_t Anzahl = 0;
    std::vector<Kontur> Konturliste;
};

}  // namespace orvane::ui
