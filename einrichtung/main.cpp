// orvane-steuerhof-einrichtung: the setup and sign-in program.

#include <string>
#include <vector>

#include "einrichtung/OrvaneEinstieg.h"
#include "plattform/GrosseSeiten.h"
#include "plattform/Kernabbild.h"
#include "plattform/Zugriffsrechte.h"

int main(int argc, char** argv) {
    // Another account on this computer must not be able to change what this program makes.
    orvane::plattform::Zugriffsrechte::OhneFremdesSchreibenAbJetzt();
    // The window's element tree is walked by every frame and theme switch.
    orvane::plattform::StarteMitGrossenSeiten(argv);
    orvane::plattform::Kernabbild::VerwehrenAbJetzt();
    return orvane::einrichtung::OrvaneEinstieg::Main(std::vector<std::string>(argv, argv + argc));
}
