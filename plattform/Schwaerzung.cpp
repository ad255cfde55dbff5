#include "plattform/Schwaerzung.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "plattform/Json.h"

namespace orvane::plattform {

namespace {

struct Liste {
    std::shared_mutex sperre;
    // Each key with its JSON-escaped form where that differs; longest first, so that a key that
    // contains another is replaced whole.
    std::vector<std::string> formen;
};

Liste& Gemerkt() {
    static Liste liste;
    return liste;
}

// The key as it stands, as this system's JSON writes it, and with "/" escaped as other writers
// do; each form once.
std::vector<std::string> Formen(std::string_view schluessel) {
    std::vector<std::string> formen{std::string(schluessel)};
    std::string maskiert;
    Json::SchreibeText(maskiert, schluessel);
    maskiert = maskiert.substr(1, maskiert.size() - 2);
    std::string schraeg;
    for (char c : maskiert) schraeg += c == '/' ? std::string("\\/") : std::string(1, c);
    for (auto& form : {maskiert, schraeg})
        if (std::find(formen.begin(), formen.end(), form) == formen.end()) formen.push_back(form);
    return formen;
}

void Ersetze(std::string& text, std::string_view form) {
    if (form.empty()) return;
    for (auto stelle = text.find(form); stelle != std::string::npos; stelle = text.find(form, stelle)) {
        text.replace(stelle, form.size(), Schwaerzung::Marke);
        stelle += Schwaerzung::Marke.size();
    }
}

}  // namespace

void Schwaerzung::Merke(std::string_view schluessel) {
    if (schluessel.size() < KuerzesterSchluessel) return;
    auto& liste = Gemerkt();
    std::unique_lock lock(liste.sperre);
    for (const auto& form : Formen(schluessel))
        if (std::find(liste.formen.begin(), liste.formen.end(), form) == liste.formen.end())
            liste.formen.push_back(form);
    std::stable_sort(liste.formen.begin(), liste.formen.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string Schwaerzung::Ohne(std::string_view text) {
    std::string aus(text);
    auto& liste = Gemerkt();
    std::shared_lock lock(liste.sperre);
    for (const auto& form : liste.formen) Ersetze(aus, form);
    return aus;
}

std::string Schwaerzung::Ohne(std::string_view text, std::string_view schluessel) {
    std::string aus(text);
    if (schluessel.empty()) return aus;
    auto formen = Formen(schluessel);
    std::sort(formen.begin(), formen.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const auto& form : formen) Ersetze(aus, form);
    return aus;
}

}  // namespace orvane::plattform
