/*
 * Keeps header lines as a flat list of name and value pairs in the order they were added. Every
 * lookup and removal scans that list through `NamenGleich`, so all of them agree on which names
 * are the same.
 */
#include "plattform/HttpKopfzeilen.h"

#include <algorithm>

namespace orvane::plattform {

namespace {

char Klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

HttpKopfzeilen::HttpKopfzeilen(std::initializer_list<Eintrag> eintraege) : eintraege_(eintraege) {}

bool HttpKopfzeilen::NamenGleich(std::string_view a, std::string_view b) {
    // The sizes must be compared first, since `std::equal` takes its length from `a` alone and
    // would read past a shorter `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Klein(x) == Klein(y); });
}

void HttpKopfzeilen::Setze(std::string_view name, std::string_view wert) {
    // Removing first leaves one line of that name, which moves to the end of the list.
    Entferne(name);
    Fuege(name, wert);
}

void HttpKopfzeilen::Fuege(std::string_view name, std::string_view wert) {
    eintraege_.emplace_back(std::string(name), std::string(wert));
}

void HttpKopfzeilen::Entferne(std::string_view name) {
    std::erase_if(eintraege_, [&](const Eintrag& e) { return NamenGleich(e.first, name); });
}

bool HttpKopfzeilen::Hat(std::string_view name) const {
    return std::any_of(eintraege_.begin(), eintraege_.end(),
                       [&](const Eintrag& e) { return NamenGleich(e.first, name); });
}

std::optional<std::string> HttpKopfzeilen::Wert(std::string_view name) const {
    for (const auto& [n, w] : eintraege_)
        if (NamenGleich(n, name)) return w;
    return std::nullopt;
}

std::vector<std::string> HttpKopfzeilen::Werte(std::string_view name) const {
    std::vector<std::string> werte;
    for (const auto& [n, w] : eintraege_)
        if (NamenGleich(n, name)) werte.push_back(w);
    return werte;
}

}  // namespace orvane::plattform
