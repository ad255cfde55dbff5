#pragma once

// The pixel memory of stand-in windows, by window handle: what a present puts on the screen.
// The Direct3D stand-in writes into it and the desktop stand-in of the Windows host reads it, so
// both share one object.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace orvane::plattform {

class Fensterpixel {
public:
    struct Bild {
        int Breite = 0;
        int Hoehe = 0;
        // B, G, R, A bytes, top row first.
        std::vector<std::uint8_t> Pixel{};
    };

    // A new window of that client size, black; its handle is never 0.
    std::intptr_t Neu(int breite, int hoehe);
    void Groesse(std::intptr_t fenster, int breite, int hoehe);
    void Schliesse(std::intptr_t fenster);
    bool Bekannt(std::intptr_t fenster) const;
    std::optional<Bild> Lies(std::intptr_t fenster) const;
    // Puts an image on the window, scaled to its client size by nearest pixel; false for an
    // unknown window.
    bool Zeige(std::intptr_t fenster, const Bild& bild);

private:
    mutable std::mutex sperre_;
    std::map<std::intptr_t, Bild> fenster_;
    std::intptr_t naechstes_ = 0x10010;
};

}  // namespace orvane::plattform
