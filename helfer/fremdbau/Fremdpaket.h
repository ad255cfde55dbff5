#pragma once

// The packaging of a foreign build's output: signing what the order asks to be signed, packing
// it in the order's form, signing and notarising the package where the key allows it, detached
// GPG signatures for a GPG key, and the final check of the package folder (not empty, valid
// names, no file over 500 MiB).
//
// The output is walked once before anything of it is read (Ausgabebaum): only folders and regular
// files pass. Outputs of external sources (`Extern`) are walked through handles that follow no
// link, hold no link at all and stay within the size bound; their archives take no name that
// climbs out of their folder, and every entry gets 0755 or 0644. The operator's own output is
// packed as its files lie: links followed, any size (the package files are checked after
// packing), names and modes as they are. The package is written only into the package folder's
// own handle (plattform::Schreibordner), which the order keeps out of the build's reach.
//
// All outside tools run through `LaufeAsync` (20 minutes each, an exit code other than 0 is an
// error, the key case's passwords masked in every text). The operations live in these files:
//
//   Fremdpaket.cpp            tool runner, packing by form, package check, link-free access
//   Ausgabebaum.cpp           the walk of the output through handles
//   FremdpaketSignieren.cpp   code signing: ad hoc, signing script, own key, GPG
//   FremdpaketNotar.cpp       macOS installer packages and notarisation

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helfer/auftraege/BauStarter.h"
#include "helfer/fremdbau/Ausgabebaum.h"
#include "helfer/fremdbau/Signierkoffer.h"
#include "modell/bau/FremdbauEingabe.h"
#include "plattform/Archiv.h"
#include "plattform/Schreibordner.h"

namespace orvane::helfer {

class Fremdpaket {
public:
    using Finder = Signierkoffer::Finder;

    std::shared_ptr<const BauStarter> Starter;
    Finder Finde;
    std::string System;
    // The order's opened key case while packaging runs; not owned.
    Signierkoffer* Koffer = nullptr;
    std::chrono::milliseconds Zeitlimit = std::chrono::minutes(20);
    std::chrono::milliseconds Notarfrist = std::chrono::minutes(60);
    // The RFC 3161 time-stamp service of Authenticode and NuGet signatures (a setting).
    std::string Zeitstempel = "http://timestamp.digicert.com";

    Fremdpaket(std::shared_ptr<const BauStarter> starter, Finder finde, std::string system);

    // (package files relative to `paket` with "/", transcript text).
    std::pair<std::vector<std::string>, std::string> SchnuerenAsync(const modell::FremdbauEingabe* e,
                                                                    const std::filesystem::path& ausgabe,
                                                                    const std::filesystem::path& paket,
                                                                    const std::optional<std::filesystem::path>& skript,
                                                                    std::stop_token stop, Signierkoffer* koffer,
                                                                    const Ausgabebaum* gelesen = nullptr);

    std::string LaufeAsync(std::string_view programm, const std::vector<std::string>& argumente,
                           const std::filesystem::path& ordner, std::stop_token stop) const;
    static std::string Kurz(std::string_view text);

    // ---- Link-free access ----
    // The bound of every package file and of everything an archive holds together (500 MiB).
    static constexpr std::uint64_t Groesste = 524288000;
    static bool IstVerweis(const std::filesystem::path& eintrag);
    static std::optional<std::filesystem::path> Verweis(const std::filesystem::path& pfad,
                                                        const std::filesystem::path& wurzel);
    [[noreturn]] static void VerweisFehler(const std::filesystem::path& pfad);
    // The output walked without following a link: links refused with `verboten`, else left out;
    // every file and all of them together within `Groesste`.
    static Ausgabebaum DateienOhneVerweis(const std::filesystem::path& wurzel, bool verboten, std::stop_token stop);
    // The order's output walked for packing: an external one by DateienOhneVerweis (links refused
    // unless the form is "dmg"), the operator's own one with its links followed and unbounded.
    static Ausgabebaum Ausgabe(const modell::FremdbauEingabe& e, const std::filesystem::path& wurzel,
                               std::stop_token stop);
    // The walked file into the package folder as `ziel` (folders in front made, whatever stood at
    // the name replaced); only the content travels, with 0755 or 0644 for an external source and
    // the file's own permission bits otherwise.
    static void Kopiere(const Ausgabebaum& baum, const Ausgabebaum::Eintrag& eintrag,
                        const plattform::Schreibordner& paket, const std::filesystem::path& ziel, bool extern_,
                        std::stop_token stop);
    static void KopiereOrdner(const Ausgabebaum& baum, const plattform::Schreibordner& ziel, bool extern_,
                              std::stop_token stop);
    // The walked output as the archive `name` in the package folder; folder entries when `ordner`.
    // An external source's names are checked and its modes normalised.
    static void Packe(const Ausgabebaum& baum, plattform::ArchivFormat format, const plattform::Schreibordner& paket,
                      const std::string& name, bool ordner, bool extern_, std::stop_token stop);

    // ---- Code signing ----
    std::string SignierenAsync(const modell::FremdbauEingabe& e, const std::filesystem::path& ausgabe,
                               const std::optional<std::filesystem::path>& skript, std::stop_token stop);
    std::string EigenSignierenAsync(const modell::FremdbauEingabe& e, const std::filesystem::path& ausgabe,
                                    std::stop_token stop);
    std::string AdHocAsync(const std::vector<std::filesystem::path>& dateien, bool tief, std::stop_token stop);
    std::string CodesignAsync(const std::vector<std::filesystem::path>& dateien, bool tief, std::stop_token stop,
                              bool gehaertet);
    static std::vector<std::string> CodesignArgumente(const std::string& identitaet, const std::string& schluesselbund,
                                                      bool zeitstempel,
                                                      const std::optional<std::filesystem::path>& berechtigungen,
                                                      bool tief, bool gehaertet, const std::filesystem::path& datei);
    std::string GpgSignierenAsync(const std::filesystem::path& paket, std::stop_token stop);
    static std::vector<std::filesystem::path> WindowsProgramme(const std::filesystem::path& ordner,
                                                               std::string_view name);
    static std::vector<std::filesystem::path> MachO(const std::filesystem::path& ordner);
    static std::vector<std::filesystem::path> AppBuendel(const std::filesystem::path& ordner);
    static std::string NichtVertraut(std::string_view inhaber);

    // ---- macOS installer packages and notarisation ----
    static std::string PkgKennung(std::string_view name);
    std::string PkgAsync(const modell::FremdbauEingabe& e, const std::filesystem::path& ausgabe,
                         const std::filesystem::path& paketpfad, bool signieren, std::stop_token stop);
    std::string NotarisierenAsync(const std::filesystem::path& datei, bool installer, std::stop_token stop);
    static std::pair<std::optional<std::string>, std::optional<std::string>> NotarAntwort(const std::string* ausgabe);
    static std::string NotarFehler(std::string_view status, std::string_view protokoll);

private:
    void DmgAsync(const modell::FremdbauEingabe& e, const std::filesystem::path& ausgabe,
                  const std::filesystem::path& paketpfad, bool pkcs12, std::string& text, std::stop_token stop);
};

}  // namespace orvane::helfer
