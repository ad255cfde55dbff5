/*
 * Lists keyboard kinds; Text is 0, so value-initialised variables mean Text.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class Tastaturart : std::uint8_t { Text, Keine, Ziffern, Zahl, Dezimalzahl, Telefon, EMail, Url, Suche };

}  // namespace orvane::ui
