#pragma once

// Setting admin mode up and ending it: the installer is started once with raised rights (the
// system's prompt: "runas" on Windows, osascript on macOS, pkexec on Linux) to register or remove
// itself, and only after it succeeded the tool-care mode in the helper's settings file becomes
// "admin" or "benutzer". The settings file holds the computer's key, so it is rewritten readable
// by its owner only.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::helfer {

struct Startbeschreibung {
    std::string Programm{};
    std::vector<std::string> Argumente{};
    // The shell verb ("runas") on Windows; none elsewhere.
    std::optional<std::string> Verb{};
    bool Erfassen = false;
    bool operator==(const Startbeschreibung&) const = default;
};

class AdminEinrichtung {
public:
    using StartHaken = std::function<int(const Startbeschreibung&, std::stop_token)>;
    static constexpr std::chrono::minutes Standardlimit{15};

    // `system`: "windows", "osx" or "linux" (default: this one); `benutzer`: who the installer is
    // set up for (default: the SID on Windows, the signed-in account elsewhere).
    AdminEinrichtung(std::filesystem::path einstellungen, std::filesystem::path installierer, StartHaken haken = {},
                     std::optional<std::string> system = std::nullopt,
                     std::optional<std::string> benutzer = std::nullopt);

    static std::filesystem::path Finde(const std::filesystem::path& programmordner);
    static std::optional<std::string> AktiveFassung(const std::filesystem::path& standDatei);
    static Startbeschreibung Aufruf(const std::string& installierer, const std::string& benutzer, bool windows,
                                    bool macos);
    static Startbeschreibung AufrufAbmelden(const std::string& installierer, bool windows, bool macos, bool programm,
                                            bool werkzeuge);
    static bool Sicher(std::string_view name);

    std::string EinrichtenAsync(std::stop_token stop = {});
    std::string BeendenAsync(bool programm, bool werkzeuge, std::stop_token stop = {});
    std::string BenutzermodusEinschalten();
    static void ModusSetzen(const std::filesystem::path& einstellungen, std::string_view modus);

    // The exit code. A run beyond `limit` is ended with its tree.
    static int StartenAsync(const Startbeschreibung& start, std::chrono::milliseconds limit, std::stop_token stop = {});
    static int StartenAsync(const Startbeschreibung& start, std::stop_token stop = {});

    const std::filesystem::path& Installierer() const { return installierer_; }

private:
    void MitAdminAsync(const Startbeschreibung& start, std::string_view wort, std::stop_token stop);
    void PruefeInstallierer() const;
    std::string Benutzername() const;

    std::filesystem::path einstellungen_;
    std::filesystem::path installierer_;
    StartHaken haken_;
    std::string system_;
    std::optional<std::string> benutzer_;
};

}  // namespace orvane::helfer
