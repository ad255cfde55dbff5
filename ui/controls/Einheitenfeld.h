#pragma once

// An owned array of UTF-16 units for text that may be secret. Every block it gives back to its
// memory resource (on growth, on release, on destruction) is overwritten with zeros first, so no
// released text stays readable. The memory resource is injectable so that a test can look at
// every freed block.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>

namespace orvane::ui {

class Einheitenfeld {
public:
    explicit Einheitenfeld(std::pmr::memory_resource* speicher = std::pmr::get_default_resource())
        : speicher_(speicher) {}
    ~Einheitenfeld() { Gib(); }
    Einheitenfeld(const Einheitenfeld&) = delete;
    Einheitenfeld& operator=(const Einheitenfeld&) = delete;

    char16_t* Daten() { return daten_; }
    const char16_t* Daten() const { return daten_; }
    std::int32_t Kapazitaet() const { return kapazitaet_; }
    std::u16string_view Ansicht(std::int32_t laenge) const {
        return {daten_, static_cast<std::size_t>(laenge)};
    }
    // Whether p points into the array.
    bool Enthaelt(const char16_t* p) const { return daten_ != nullptr && p >= daten_ && p < daten_ + kapazitaet_; }

    // At least n units, keeping the first `behalten`; grows to max(n, 2 x capacity, mindestens).
    void Reserviere(std::int32_t n, std::int32_t behalten, std::int32_t mindestens = 16);
    // A fresh array of exactly n units (the old one zeroed and released first).
    void Neu(std::int32_t n);
    // Zeroes and releases the array.
    void Gib();

    // Replaces the contents with the UTF-16 units of a UTF-8 text; their count.
    std::int32_t AusUtf8(std::string_view text);

    // UTF-8 of UTF-16 units into a reused string, a lone surrogate as U+FFFD.
    static void NachUtf8(std::u16string_view einheiten, std::string& aus);
    // The bytes of that UTF-8 form, and writing it to a room of that size.
    static std::size_t Utf8Laenge(std::u16string_view einheiten);
    static void SchreibeUtf8(std::u16string_view einheiten, char* ziel);

    // Overwrites [von, von + n) with zeros in a way the compiler keeps.
    static void Nullen(char16_t* von, std::size_t n);

private:
    std::pmr::memory_resource* speicher_;
    char16_t* daten_ = nullptr;
    std::int32_t kapazitaet_ = 0;
};

}  // namespace orvane::ui
