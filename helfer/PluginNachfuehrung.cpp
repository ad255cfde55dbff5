/*
 * Compares the plugin version delivered with the programs to the installed one and updates the
 * plugin through Claude Code's command line. `Noetig` yields the version to install;
 * `NachfuehrenAsync` uses it only in its closing message, since the commands name no version.
 */
#include "helfer/PluginNachfuehrung.h"

#include <system_error>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

std::optional<plattform::JsonWert> PluginNachfuehrung::Lies(const fs::path& datei) {
    std::error_code fehler;
    if (!fs::exists(datei, fehler)) return std::nullopt;
    try {
        return plattform::Json::Lies(plattform::Datei::LiesText(datei));
    } catch (const plattform::EinAusgabeFehler&) {
        return std::nullopt;
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
}

// None means there is nothing to do, which covers missing or unreadable files, an absent or empty
// version and a plugin that is not installed.
std::optional<std::string> PluginNachfuehrung::Noetig(const fs::path& pluginOrdner, const fs::path& profil) {
    const auto manifestPfad = pluginOrdner / "orvane-steuerhof" / ".claude-plugin" / "plugin.json";
    auto manifest = Lies(manifestPfad);
    if (!manifest || !manifest->is_object()) return std::nullopt;
    auto fassung = manifest->find("version");
    if (fassung == manifest->end()) return std::nullopt;
    if (!fassung->is_string())
        throw plattform::UngueltigeDaten(manifestPfad.string() + ": \"version\" ist keine Zeichenkette.");
    auto soll = fassung->get<std::string>();
    if (soll.empty()) return std::nullopt;

    const auto listePfad = profil / ".claude" / "plugins" / "installed_plugins.json";
    auto liste = Lies(listePfad);
    if (!liste || !liste->is_object()) return std::nullopt;
    auto plugins = liste->find("plugins");
    if (plugins == liste->end()) return std::nullopt;
    if (!plugins->is_object()) throw plattform::UngueltigeDaten(listePfad.string() + ": \"plugins\" ist kein Objekt.");
    auto eintraege = plugins->find(std::string(PluginId));
    if (eintraege == plugins->end() || !eintraege->is_array() || eintraege->empty()) return std::nullopt;
    for (const auto& eintrag : *eintraege) {
        if (!eintrag.is_object()) continue;
        auto ist = eintrag.find("version");
        // One matching entry is enough. Versions are compared as text, not by order: a manifest
        // "1.3" against an installed "1.2" returns "1.3", and so would "1.1" return "1.1". The
        // kind is checked first because `get_ref` raises on anything but a string.
        if (ist != eintrag.end() && ist->is_string() && ist->get_ref<const std::string&>() == soll) return std::nullopt;
    }
    return soll;
}

std::string PluginNachfuehrung::NachfuehrenAsync(const Starter& starter, std::string_view claude,
                                                 std::string_view fassung, const fs::path& ordner,
                                                 std::stop_token stop) {
    // Captures by reference, which holds because the lambda is called only within this method.
    auto laufe = [&](const std::vector<std::string>& argumente) {
        return starter ? starter(claude, argumente, ordner, stop)
                       : ProzessStarter::LaufeAsync(claude, argumente, ordner, stop);
    };
    auto markt = laufe({"plugin", "marketplace", "update", std::string(Marktplatz)});
    // A failed command is reported in the returned line, not raised: code 1 with the output " x "
    // ends in "(Marktplatz, Code 1): x".
    if (markt.Code != 0)
        return "Plugin nicht nachgeführt (Marktplatz, Code " + std::to_string(markt.Code) +
               "): " + std::string(plattform::Text::Getrimmt(markt.Text));
    auto plugin = laufe({"plugin", "update", std::string(PluginId), "--scope", "user"});
    if (plugin.Code != 0)
        return "Plugin nicht nachgeführt (Code " + std::to_string(plugin.Code) +
               "): " + std::string(plattform::Text::Getrimmt(plugin.Text));
    return "Plugin auf " + std::string(fassung) + " nachgeführt (wirkt in neu gestarteten Chats).";
}

}  // namespace orvane::helfer
