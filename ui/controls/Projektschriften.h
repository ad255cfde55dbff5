#pragma once

// The fonts that ship inside the program as embedded resources named "OrvaneUI.Schrift/...".
// The shared default font library connects itself here when it is created and takes in every
// font resource of every registered container. The list and the connected library sit behind
// one lock; loading runs outside it on a snapshot.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/controls/Ressourcenbehaelter.h"

namespace orvane::ui {

class Schriftbibliothek;

class Projektschriften {
public:
    static constexpr int HoechstSchriften = 256;
    static constexpr std::int64_t HoechstBytes = 64LL * 1024 * 1024;
    static constexpr std::size_t Stueck = 81920;

    // Adds a container; with a library already connected its fonts are loaded at once.
    static void Trage(std::shared_ptr<const Ressourcenbehaelter> behaelter);
    static void Verbinde(const std::shared_ptr<Schriftbibliothek>& bibliothek);
    static std::int32_t LadeIn(const Ressourcenbehaelter* assembly, Schriftbibliothek* bibliothek);
    static std::shared_ptr<std::vector<std::uint8_t>> Lies(const Ressourcenbehaelter& assembly, const std::string& name,
                                                           Schriftbibliothek& bibliothek);
    static bool IstSchriftressource(const std::string& name);
};

}  // namespace orvane::ui
