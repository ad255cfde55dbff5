#include "ui/kern/Anwendung.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

namespace {

// Handler lists are replaced as a whole so that raising iterates a snapshot without the lock.
template <class H>
struct Ereignis {
    std::mutex Sperre;
    std::shared_ptr<const std::vector<H>> Liste = std::make_shared<const std::vector<H>>();

    void Hinzu(const H& h) {
        if (!h) return;
        std::lock_guard lock(Sperre);
        auto neu = std::make_shared<std::vector<H>>(*Liste);
        neu->push_back(h);
        Liste = std::move(neu);
    }
    void Weg(const H& h) {
        std::lock_guard lock(Sperre);
        auto neu = std::make_shared<std::vector<H>>(*Liste);
        auto it = std::find(neu->rbegin(), neu->rend(), h);
        if (it == neu->rend()) return;
        neu->erase(std::next(it).base());
        Liste = std::move(neu);
    }
    std::shared_ptr<const std::vector<H>> Stand() {
        std::lock_guard lock(Sperre);
        return Liste;
    }
};

Ereignis<Anwendung::AusnahmeHandler>& ausnahmen() {
    static Ereignis<Anwendung::AusnahmeHandler> e;
    return e;
}
Ereignis<Anwendung::BeendenHandler>& beenden() {
    static Ereignis<Anwendung::BeendenHandler> e;
    return e;
}

std::atomic<bool> endeGefordert{false};
std::atomic<bool> weiterlaufen{false};

std::mutex kulturSperre;
std::optional<std::string> kulturGesetzt;

constexpr std::array<std::string_view, 19> rtlSprachen{
    "ar", "arc", "ckb", "dv", "fa", "glk", "he", "iw", "khw", "ks",
    "lrc", "mzn", "nqo", "ps", "sd", "syr", "ug", "ur", "yi"};
constexpr std::array<std::string_view, 9> rtlSchriften{
    "arab", "hebr", "thaa", "syrc", "nkoo", "adlm", "rohg", "mand", "samr"};

bool gleichOhneFall(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <std::size_t N>
bool enthalten(const std::array<std::string_view, N>& liste, std::string_view teil) {
    return std::any_of(liste.begin(), liste.end(),
                       [&](std::string_view e) { return gleichOhneFall(e, teil); });
}

}  // namespace

void Anwendung::FuegeUnhandledExceptionHinzu(const AusnahmeHandler& h) { ausnahmen().Hinzu(h); }
void Anwendung::EntferneUnhandledException(const AusnahmeHandler& h) { ausnahmen().Weg(h); }
void Anwendung::FuegeBeendenHinzu(const BeendenHandler& h) { beenden().Hinzu(h); }
void Anwendung::EntferneBeenden(const BeendenHandler& h) { beenden().Weg(h); }

bool Anwendung::Melde(const std::exception_ptr& ausnahme) {
    auto liste = ausnahmen().Stand();
    if (liste->empty()) return false;
    UnbehandelteAusnahmeEventArgs args{.Ausnahme = ausnahme};
    for (const auto& h : *liste) (*h)(nullptr, args);
    return args.Handled;
}

bool Anwendung::MeldeAusnahme(const std::exception_ptr& ausnahme) {
    if (!ausnahme) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "ausnahme");
    Signalbereich bereich;
    return SignalArgs::MeldeEinmal(ausnahme);
}

void Anwendung::FordereEnde() {
    endeGefordert = true;
    for (const auto& h : *beenden().Stand()) (*h)();
}

void Anwendung::LoescheEnde() { endeGefordert = false; }
void Anwendung::SetzeWeiterlaufen(bool an) { weiterlaufen = an; }

bool Anwendung::LaeuftWeiter(int offeneFenster) {
    if (endeGefordert) return false;
    return offeneFenster > 0 || weiterlaufen;
}

void Anwendung::SetzeKultur(std::optional<std::string> name) {
    std::lock_guard lock(kulturSperre);
    kulturGesetzt = std::move(name);
}

std::string Anwendung::Kultur() {
    {
        std::lock_guard lock(kulturSperre);
        if (kulturGesetzt) return *kulturGesetzt;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* wert = std::getenv(name);
        if (wert == nullptr || *wert == '\0') continue;
        std::string_view v(wert);
        v = v.substr(0, v.find_first_of(".@"));
        if (v == "C" || v == "POSIX") return "";
        return std::string(v);
    }
    return "";
}

FlowDirection Anwendung::WirksameFlowDirection() {
    return RichtungDerSprache(Kultur()) ? FlowDirection::RightToLeft : FlowDirection::LeftToRight;
}

bool Anwendung::RichtungDerSprache(std::string_view kultur) {
    if (kultur.empty() || plattform::Text::Laenge(kultur) > 85) return false;
    bool ergebnis = false;
    std::size_t anfang = 0;
    bool erster = true;
    while (true) {
        std::size_t ende = kultur.find_first_of("-_", anfang);
        std::string_view teil = kultur.substr(anfang, ende == std::string_view::npos ? ende : ende - anfang);
        if (erster) ergebnis = enthalten(rtlSprachen, teil);
        else if (teil.size() == 4) ergebnis = enthalten(rtlSchriften, teil);
        erster = false;
        if (ende == std::string_view::npos) break;
        anfang = ende + 1;
    }
    return ergebnis;
}

}  // namespace orvane::ui
