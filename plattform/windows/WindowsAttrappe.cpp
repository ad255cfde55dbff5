#include "plattform/windows/WindowsAttrappe.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "plattform/Fehler.h"

namespace orvane::plattform {

namespace {

std::string Dateiname(const std::string& programm) {
    auto stelle = programm.find_last_of("\\/");
    return stelle == std::string::npos ? programm : programm.substr(stelle + 1);
}

}  // namespace

std::optional<int> WindowsAttrappe::StarteErhoeht(const std::filesystem::path& programm,
                                                  const std::vector<std::string>& argumente) {
    std::lock_guard lock(sperre_);
    aufrufe_.push_back({programm.string(), argumente, true});
    return ErhoehtCode;
}

int WindowsAttrappe::Laufe(const std::string& programm, const std::vector<std::string>& argumente, int) {
    std::lock_guard lock(sperre_);
    aufrufe_.push_back({programm, argumente, false});
    auto name = Dateiname(programm);
    if (std::find(StartetNicht.begin(), StartetNicht.end(), name) != StartetNicht.end())
        throw EinAusgabeFehler(programm + " liess sich nicht starten.");
    for (const auto& argument : argumente) {
        std::error_code fehler;
        if (argument.empty() || !std::filesystem::is_regular_file(argument, fehler)) continue;
        std::ifstream datei(argument, std::ios::binary);
        std::ostringstream inhalt;
        inhalt << datei.rdbuf();
        dateien_[argument] = inhalt.str();
    }
    auto code = Codes.find(name);
    return code == Codes.end() ? 0 : code->second;
}

std::vector<WindowsAufruf> WindowsAttrappe::Aufrufe() const {
    std::lock_guard lock(sperre_);
    return aufrufe_;
}

std::optional<std::string> WindowsAttrappe::Datei(const std::string& pfad) const {
    std::lock_guard lock(sperre_);
    auto it = dateien_.find(pfad);
    if (it == dateien_.end()) return std::nullopt;
    return it->second;
}

}  // namespace orvane::plattform
