#pragma once

// The signing-key case: an order's own signing key laid out for the outside signing tools for the
// time of one order, then destroyed with every trace of it.
//
//   <temp>/steuerhof-fremdbau-schluessel/          root, 0700, must be the user's own real folder
//     <order number>/                              the case folder, 0700
//       kennwort                                   the key's password (UTF-8), 0600
//       schluessel.p12                             PKCS#12 keys, 0600
//       fremdbau.keychain-db                       macOS: temporary keychain
//       schluessel.asc                             GPG keys, only while importing
//       g/                                         GPG: temporary GPG home, 0700
//       AuthKey_<id>.p8                            notarisation key, 0600
//       nuget.p12, berechtigungen.plist            on demand
//
// Key files are created new (never through a link, never over an existing file) with access for
// the user alone. Passwords never reach a command line: keychain commands that carry one go to
// `security -i` on standard input, gpg and the signing program read the password file, and every
// tool output that reaches a message has the passwords replaced by "***". Destroying overwrites
// every file with random bytes before deleting it, with retries, and names what is left.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helfer/Fehlerzeile.h"
#include "helfer/auftraege/BauStarter.h"
#include "modell/bau/Signierschluessel.h"

namespace orvane::helfer {

class Signierkoffer {
public:
    // Program name → the program file to start.
    using Finder = std::function<std::string(std::string_view programm)>;
    struct Identitaet_ {
        std::string Hash;
        std::string Name;
        bool operator==(const Identitaet_&) const = default;
    };

    std::filesystem::path Ordner{};
    std::string Art{};
    std::string System{};
    std::shared_ptr<const BauStarter> Starter{};
    Finder Finde{};
    std::string Inhaber{};
    std::string Fingerabdruck{};
    std::optional<std::filesystem::path> Pkcs12Datei{};
    std::optional<std::string> Kennwort{};
    std::optional<std::filesystem::path> KennwortDatei{};
    std::optional<std::filesystem::path> Schluesselbund{};
    std::optional<std::string> SchluesselbundKennwort{};
    std::optional<std::string> Identitaet{};
    std::optional<std::string> InstallerIdentitaet{};
    bool DeveloperId = false;
    bool Vertraut = true;
    std::optional<std::filesystem::path> NotarDatei{};
    std::optional<std::string> NotarKeyId{};
    std::optional<std::string> NotarIssuer{};
    std::optional<std::filesystem::path> GpgHeim{};

    // The root's name below the account's own temporary folder.
    static constexpr std::string_view Ordnername = "steuerhof-fremdbau-schluessel";
    static std::filesystem::path Wurzel();
    static std::filesystem::path OrdnerFuer(std::int64_t nr);

    // Lays the key out in `ordner`; a failure destroys the folder again and passes the error on.
    static std::unique_ptr<Signierkoffer> OeffnenAsync(const modell::Signierschluessel* s,
                                                       const std::filesystem::path& ordner, std::string system,
                                                       std::shared_ptr<const BauStarter> starter, Finder finde,
                                                       std::stop_token stop);
    // None when everything is gone, else the remarks on what is left.
    std::optional<std::string> VernichtenAsync() const;
    static std::optional<std::string> VernichtenAsync(const std::filesystem::path& ordner, std::string_view system,
                                                      const std::shared_ptr<const BauStarter>& starter,
                                                      const Finder& finde);
    // Destroys the cases an earlier run left behind; remarks go to `fehler`. The count of cases
    // destroyed completely.
    static std::int32_t ResteWegraeumenAsync(std::string_view system, const std::shared_ptr<const BauStarter>& starter,
                                             const Finder& finde, const std::optional<std::filesystem::path>& wurzel,
                                             const Fehlerzeile& fehler = {});

    std::string Maske(const std::string* text) const;
    std::string Maske(const std::string& text) const { return Maske(&text); }
    std::vector<std::string> GpgArgumente(std::vector<std::string> argumente) const;
    // A PKCS#12 file that needs no password.
    std::filesystem::path PfxFuerNuget();
    // The entitlements file when the folder carries a JIT runtime ("libcoreclr.dylib"), else none.
    std::optional<std::filesystem::path> BerechtigungenFuer(const std::filesystem::path& ordner) const;

    // ---- Readers of tool output ----
    static std::vector<Identitaet_> Identitaeten(std::string_view ausgabe);
    static std::optional<Identitaet_> Waehle(const std::vector<Identitaet_>& liste, std::string_view vorsatz,
                                             bool nurPassende);
    static bool IstVertraut(std::string_view ausgabe, std::string_view hash);
    // (first user id, fingerprint of the secret primary key).
    static std::pair<std::string, std::string> GpgBeschreibung(std::string_view ausgabe);
    static std::string SecurityWort(const std::string* wort);

    // The tool runners of the case (300 s each).
    std::string LaufeAsync(std::string_view programm, const std::vector<std::string>& argumente,
                           std::stop_token stop) const;
    std::string SecurityGeheimAsync(const std::vector<std::string>& woerter, std::stop_token stop) const;
    std::string Pruefe(std::string_view programm, const std::vector<std::string>& argumente, int code,
                       const std::string& ausgabe) const;

    // Writes a new key file for the user alone; an existing file or a link is an error.
    static void Schreibe(const std::filesystem::path& pfad, plattform::ByteSicht bytes);
    // Overwrites a file with random bytes, flushes it and deletes it; a link is only removed.
    static void Ueberschreiben(const std::filesystem::path& pfad);

private:
    void Pkcs12Einrichten(const modell::Signierschluessel& s, std::stop_token stop);
    void GpgEinrichten(const modell::Signierschluessel& s, std::stop_token stop);
};

}  // namespace orvane::helfer
