#pragma once

// The header lines of an HTTP request or answer, shared by the client (`Http`) and the loopback
// server (`HttpDienst`). Names compare without regard to ASCII letter case, as HTTP requires;
// order and repeated names are kept, because some headers legitimately occur more than once.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::plattform {

class HttpKopfzeilen {
public:
    using Eintrag = std::pair<std::string, std::string>;

    HttpKopfzeilen() = default;
    HttpKopfzeilen(std::initializer_list<Eintrag> eintraege);

    // Replaces every line of that name with one line.
    void Setze(std::string_view name, std::string_view wert);
    // Adds a line, keeping earlier lines of the same name.
    void Fuege(std::string_view name, std::string_view wert);
    void Entferne(std::string_view name);

    bool Hat(std::string_view name) const;
    // The first value of that name.
    std::optional<std::string> Wert(std::string_view name) const;
    std::vector<std::string> Werte(std::string_view name) const;

    bool Leer() const { return eintraege_.empty(); }
    std::size_t Anzahl() const { return eintraege_.size(); }
    std::vector<Eintrag>::const_iterator begin() const { return eintraege_.begin(); }
    std::vector<Eintrag>::const_iterator end() const { return eintraege_.end(); }

    static bool NamenGleich(std::string_view a, std::string_view b);

private:
    std::vector<Eintrag> eintraege_;
};

}  // namespace orvane::plattform
