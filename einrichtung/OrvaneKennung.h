#pragma once

namespace orvane::einrichtung {

// The setup program's identity on the UI stack, set before anything else runs.
class OrvaneKennung {
public:
    static constexpr const char* Wert = "org.orvane.steuerhof.einrichtung";
    // Sets the identity unless one was set earlier.
    static void Setze();
};

}  // namespace orvane::einrichtung
