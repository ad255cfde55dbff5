#pragma once

// A secret text in UTF-8 (the password of a password box, the setup program's key): it is never
// copied behind its owner's back (copies only through `Kopie`), and its bytes are overwritten
// with zeros when it goes, so no released secret stays readable.

#include <cstddef>
#include <memory>
#include <string_view>

namespace orvane::ui {

class Geheimtext {
public:
    Geheimtext() = default;
    explicit Geheimtext(std::string_view text);
    ~Geheimtext();
    Geheimtext(Geheimtext&& anderer) noexcept;
    Geheimtext& operator=(Geheimtext&& anderer) noexcept;
    Geheimtext(const Geheimtext&) = delete;
    Geheimtext& operator=(const Geheimtext&) = delete;

    // A room of n bytes to be filled by the caller (the bytes start as zeros).
    static Geheimtext MitLaenge(std::size_t n);

    Geheimtext Kopie() const { return Geheimtext(Ansicht()); }
    std::string_view Ansicht() const { return {daten_.get(), laenge_}; }
    char* Daten() { return daten_.get(); }
    std::size_t Laenge() const { return laenge_; }
    bool Leer() const { return laenge_ == 0; }
    // Shortens to n bytes, zeroing the rest.
    void Kuerze(std::size_t n);
    void Leere();

    friend bool operator==(const Geheimtext& a, const Geheimtext& b) { return a.Ansicht() == b.Ansicht(); }

private:
    std::unique_ptr<char[]> daten_;
    std::size_t laenge_ = 0, kapazitaet_ = 0;
};

}  // namespace orvane::ui
