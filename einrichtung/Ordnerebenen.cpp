#include "einrichtung/Ordnerebenen.h"

#include <system_error>

namespace orvane::einrichtung {

namespace fs = std::filesystem;

Ordnerebenen::Ordnerebenen(std::string ordner, int tiefe) : start_(std::move(ordner)), starttiefe_(tiefe) {}

void Ordnerebenen::betrete(const std::string& ordner, int tiefe) {
    if (tiefe <= 0) return;
    std::error_code fehler;
    fs::directory_iterator lauf(ordner, fehler);
    if (fehler) return;
    stapel_.push_back(Stufe{std::move(lauf), tiefe});
}

std::optional<std::string> Ordnerebenen::Naechster() {
    if (start_) {
        std::string erster = std::move(*start_);
        start_.reset();
        betrete(erster, starttiefe_);
        return erster;
    }
    while (!stapel_.empty()) {
        auto& stufe = stapel_.back();
        if (stufe.Lauf == fs::directory_iterator()) {
            stapel_.pop_back();
            continue;
        }
        const fs::directory_entry eintrag = *stufe.Lauf;
        const int tiefe = stufe.Tiefe - 1;
        std::error_code fehler;
        stufe.Lauf.increment(fehler);
        // A listing that breaks off ends there; what was yielded stays.
        if (fehler) stufe.Lauf = fs::directory_iterator();
        const std::string name = eintrag.path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code art;
        if (!eintrag.is_directory(art)) continue;
        std::string pfad = eintrag.path().string();
        betrete(pfad, tiefe);
        return pfad;
    }
    return std::nullopt;
}

}  // namespace orvane::einrichtung
