#include "plattform/Schwaerzung.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "plattform/Json.h"

namespace orvane::plattform {

namespace {

struct Liste {
    std::shared_mutex sperre;
    // Each key with its JSON-escaped forms where they differ, longest first.
    std::vector<std::string> formen;
};

Liste& Gemerkt() {
    static Liste liste;
    return liste;
}

// The hex digits of every "\u" escape in one case.
std::string HexIn(std::string text, bool gross) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '\\') continue;
        if (text[i + 1] == 'u')
            for (std::size_t j = i + 2; j < std::min(text.size(), i + 6); ++j)
                text[j] = static_cast<char>(gross ? std::toupper(static_cast<unsigned char>(text[j]))
                                                  : std::tolower(static_cast<unsigned char>(text[j])));
        ++i;
    }
    return text;
}

// The key as it stands and as JSON writers escape it: this system's writer, "\u" escapes in
// either case, "/" escaped or not; each form once.
std::vector<std::string> Formen(std::string_view schluessel) {
    std::string maskiert;
    Json::SchreibeText(maskiert, schluessel);
    maskiert = maskiert.substr(1, maskiert.size() - 2);
    std::vector<std::string> formen{std::string(schluessel)};
    for (auto form : {maskiert, HexIn(maskiert, false), HexIn(maskiert, true)}) {
        std::string schraeg;
        for (char c : form) schraeg += c == '/' ? std::string("\\/") : std::string(1, c);
        for (auto& f : {std::move(form), std::move(schraeg)})
            if (std::find(formen.begin(), formen.end(), f) == formen.end()) formen.push_back(f);
    }
    return formen;
}

// A form that contains another is replaced whole before the shorter one could split it.
void LaengsteZuerst(std::vector<std::string>& formen) {
    std::stable_sort(formen.begin(), formen.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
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
    LaengsteZuerst(liste.formen);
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
    LaengsteZuerst(formen);
    for (const auto& form : formen) Ersetze(aus, form);
    return aus;
}

}  // namespace orvane::plattform
