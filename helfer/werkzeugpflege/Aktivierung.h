#pragma once

// Which installed tool version the user's programs find. On Windows the version's folder goes to
// the front of the user PATH; on macOS and Linux symbolic links to its programs go into
// ~/.local/bin. "aktiv.json" in the tools folder records per tool the version and exactly what
// was changed, so that deactivating, switching and removing undo only that. Only programs inside
// the tools folder are activated, and only links pointing into it are ever replaced or deleted.
//
// The file is replaced as a whole, and an activation drops the old entry from it before it
// touches the links, so that a failure never leaves it naming links that are gone.

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "helfer/werkzeugpflege/AktivEintrag.h"

namespace orvane::helfer {

class Aktivierung {
public:
    using PfadLeser = std::function<std::string()>;
    using PfadSchreiber = std::function<void(const std::string&)>;

    Aktivierung(std::filesystem::path werkzeuge, bool windows, PfadLeser lesen, PfadSchreiber schreiben,
                std::filesystem::path verweisOrdner);
    // The user's PATH store on Windows and ~/.local/bin elsewhere, for this system.
    static std::unique_ptr<Aktivierung> Standard(const std::filesystem::path& werkzeuge);

    std::optional<std::string> Aktiv(std::string_view werkzeug);
    std::string Aktivieren(std::string_view werkzeug, std::string_view anzeige, std::string_view fassung,
                           const std::optional<std::filesystem::path>& programm, bool alle,
                           const std::optional<std::string>& befehl);
    std::string Deaktivieren(std::string_view werkzeug, std::string_view anzeige);
    void Entfernt(std::string_view werkzeug, std::string_view fassung);
    static bool Gleich(std::string_view a, std::string_view b);

    bool Innen(const std::filesystem::path& pfad) const;
    bool Eigener(const std::filesystem::path& verweis) const;

private:
    using Karte = std::map<std::string, AktivEintrag>;
    Karte Lies() const;
    void Schreibe(const Karte& karte) const;
    std::string Weg(const AktivEintrag& eintrag) const;
    static Karte::iterator Suche(Karte& karte, std::string_view werkzeug);
    std::vector<std::string> PfadOhne(std::string_view ordner) const;

    std::filesystem::path datei_;
    std::filesystem::path werkzeuge_;
    bool windows_;
    PfadLeser lesen_;
    PfadSchreiber schreiben_;
    std::filesystem::path verweisOrdner_;
    std::mutex sperre_;
};

}  // namespace orvane::helfer
