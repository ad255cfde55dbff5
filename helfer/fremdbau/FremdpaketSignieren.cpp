// Code signing of foreign-build outputs: ad hoc on macOS, the project's signing script on
// Windows, the order's own PKCS#12 key (Authenticode, codesign, NuGet) and detached GPG
// signatures of the package files.

#include "helfer/fremdbau/Fremdpaket.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view KeineProgramme = "[Fremdbau] keine Programme zum Signieren gefunden.";

// Directory iteration has no fixed order; sorting gives the signing steps and their arguments the
// same order for the same files.
std::vector<fs::path> sortiert(std::vector<fs::path> dateien) {
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

// Lists the regular files of the top level only. is_regular_file follows links, so symlinks need
// their own check to be left out.
std::vector<fs::path> direkt(const fs::path& ordner) {
    std::vector<fs::path> dateien;
    std::error_code f;
    // An error while opening or advancing ends the loop without an exception; what was found up to
    // then is returned.
    for (fs::directory_iterator it(ordner, f), e; !f && it != e; it.increment(f))
        if (it->is_regular_file(f) && !it->is_symlink(f)) dateien.push_back(it->path());
    return sortiert(std::move(dateien));
}

// Same as direkt, but with all subfolders. The iterator does not follow links to directories by
// default, so a linked folder adds no files.
std::vector<fs::path> unten(const fs::path& ordner) {
    std::vector<fs::path> dateien;
    std::error_code f;
    for (fs::recursive_directory_iterator it(ordner, f), e; !f && it != e; it.increment(f))
        if (it->is_regular_file(f) && !it->is_symlink(f)) dateien.push_back(it->path());
    return sortiert(std::move(dateien));
}

bool ohneFallEndung(const fs::path& p, std::string_view endung) {
    return plattform::Text::EndetOhneFall(p.filename().string(), endung);
}

// App bundles are signed deep; Mach-O files inside them go with their bundle.
std::vector<fs::path> lose(const std::vector<fs::path>& macho, const std::vector<fs::path>& buendel) {
    std::vector<fs::path> ergebnis;
    for (const auto& m : macho) {
        bool drin = false;
        // The added "/" makes this a test for a parent folder, not for a mere name prefix:
        // /o/A.app/Contents/x belongs to /o/A.app, while /o/A.app-alt/x does not.
        for (const auto& b : buendel) drin = drin || m.string().starts_with(b.string() + "/");
        if (!drin) ergebnis.push_back(m);
    }
    return ergebnis;
}

}  // namespace

std::string Fremdpaket::NichtVertraut(std::string_view inhaber) {
    return "Diesem Zertifikat (" + std::string(inhaber) +
           ") vertraut der Mac nicht – codesign signiert nur mit vertrauten Identitäten. Eine Developer ID von Apple "
           "ist immer vertraut; ein eigenes oder selbst erzeugtes Zertifikat nicht, solange seine Wurzel nicht auf dem "
           "bauenden Mac eingetragen ist.";
}

// Finds Mach-O files by their first four bytes, not by name or execute bit, since programs and
// libraries often have no telling extension.
std::vector<fs::path> Fremdpaket::MachO(const fs::path& ordner) {
    std::vector<fs::path> ergebnis;
    for (const auto& d : unten(ordner)) {
        std::ifstream ein(d, std::ios::binary);
        unsigned char kopf[4];
        // A file that cannot be read or has fewer than four bytes is passed over.
        if (!ein.read(reinterpret_cast<char*>(kopf), 4)) continue;
        // Puts the bytes together with the first one highest, whatever the byte order of the
        // machine. A file starting with CF FA ED FE gives 0xCFFAEDFE, the byte-reversed form of
        // 0xFEEDFACF; the test below accepts both orders.
        const std::uint32_t zahl = (std::uint32_t{kopf[0]} << 24) | (std::uint32_t{kopf[1]} << 16) |
                                   (std::uint32_t{kopf[2]} << 8) | std::uint32_t{kopf[3]};
        const bool macho = zahl == 0xFEEDFACE || zahl == 0xFEEDFACF || zahl == 0xCEFAEDFE || zahl == 0xCFFAEDFE;
        // Compiled Java classes share the universal binary's magic number.
        const bool universal = zahl == 0xCAFEBABE && !ohneFallEndung(d, ".class");
        if (macho || universal) ergebnis.push_back(d);
    }
    return ergebnis;
}

// Searches all levels for real directories whose names end in ".app"; the comparison is
// case-sensitive, and links are left out.
std::vector<fs::path> Fremdpaket::AppBuendel(const fs::path& ordner) {
    std::vector<fs::path> ergebnis;
    std::error_code f;
    for (fs::recursive_directory_iterator it(ordner, f), e; !f && it != e; it.increment(f))
        if (it->is_directory(f) && !it->is_symlink(f) && it->path().filename().string().ends_with(".app"))
            ergebnis.push_back(it->path());
    return sortiert(std::move(ergebnis));
}

std::vector<fs::path> Fremdpaket::WindowsProgramme(const fs::path& ordner, std::string_view name) {
    std::vector<fs::path> ergebnis;
    for (const auto& d : direkt(ordner)) {
        const std::string n = d.filename().string();
        if (ohneFallEndung(d, ".exe") || ohneFallEndung(d, ".msi") ||
            (ohneFallEndung(d, ".dll") && (n.starts_with("Orvane.") || plattform::Text::BeginntOhneFall(n, name))))
            ergebnis.push_back(d);
    }
    return ergebnis;
}

// Signs without the order's own key and picks the way by System. The returned text is the report
// line; having nothing to sign is reported, not thrown.
std::string Fremdpaket::SignierenAsync(const modell::FremdbauEingabe& e, const fs::path& ausgabe,
                                       const std::optional<fs::path>& skript, std::stop_token stop) {
    if (System == "osx") {
        auto macho = MachO(ausgabe);
        auto buendel = AppBuendel(ausgabe);
        if (macho.empty() && buendel.empty()) return std::string(KeineProgramme);
        // The blank joins this report to the one for loose files. If no loose files follow, it is
        // trimmed off again.
        std::string erster = buendel.empty() ? "" : AdHocAsync(buendel, true, stop) + " ";
        auto einzeln = lose(macho, buendel);
        return einzeln.empty() ? std::string(plattform::Text::EndeGetrimmt(erster)) : erster + AdHocAsync(einzeln, false, stop);
    }
    if (System == "windows") {
        std::vector<fs::path> programme;
        for (const auto& d : direkt(ausgabe)) {
            const std::string n = d.filename().string();
            // Narrower than WindowsProgramme: a .dll counts only with the "Orvane." prefix, and
            // the name of the build plays no part.
            if (ohneFallEndung(d, ".exe") || ohneFallEndung(d, ".msi") ||
                (n.starts_with("Orvane.") && ohneFallEndung(d, ".dll")))
                programme.push_back(d);
        }
        if (programme.empty()) return std::string(KeineProgramme);
        // Checked only once there are programs to sign, so an output without any does not need the
        // script.
        if (!skript || !fs::is_regular_file(*skript))
            throw plattform::UngueltigeOperation(
                "Kein Signierweg: Zertifikate/dist/signieren.sh fehlt im Repo dieses Rechners (oder signieren=nein).");
        std::string pfad = skript->string();
        // bash expects forward slashes, while the path may come with Windows separators.
        std::replace(pfad.begin(), pfad.end(), '\\', '/');
        // After -c, "fremdbau" becomes $0 and the script path $1. The shift drops the path once it
        // has been sourced, so orvane_signiere receives e.Programm first and then the files.
        // Passing the paths as arguments keeps blanks and quotes in them out of shell parsing.
        std::vector<std::string> argumente{"-c", "source \"$1\" && shift && orvane_signiere \"$@\"", "fremdbau", pfad,
                                           e.Programm.value_or("")};
        for (const auto& p : programme) argumente.push_back(p.string());
        auto ausgabeText = LaufeAsync("bash", argumente, ausgabe, stop);
        // A script without certificate signs nothing; that is no success when signing was asked for.
        if (ausgabeText.find("ohne Signatur") != std::string::npos)
            throw plattform::UngueltigeOperation("[Fremdbau] " + std::to_string(programme.size()) +
                                                 " Programm(e) über die Zertifikatsstelle als " +
                                                 e.Programm.value_or("") +
                                                 " nicht signiert – Hinweis des Bausteins: ohne Signatur (kein Zertifikat).");
        return "[Fremdbau] " + std::to_string(programme.size()) + " Programm(e) über die Zertifikatsstelle als " +
               e.Programm.value_or("") + " signiert.";
    }
    return "[Fremdbau] Linux: ohne Signatur (kein Signierweg für Linux-Programme).";
}

// Signs with the key held by Koffer, which must be set. Each kind of file adds one clause to
// teile, and the clauses are joined into one report line at the end. NuGet packages are handled on
// every system, in addition to the programs of Windows or macOS.
std::string Fremdpaket::EigenSignierenAsync(const modell::FremdbauEingabe& e, const fs::path& ausgabe,
                                            std::stop_token stop) {
    std::vector<std::string> teile;
    if (System == "windows") {
        auto programme = WindowsProgramme(ausgabe, e.Name);
        if (!programme.empty()) {
            std::vector<std::string> argumente{"signiere", "--pfx", Koffer->Pkcs12Datei.value_or("").string()};
            // Passes the path of the password file, not the password, so the secret does not show
            // in the argument list.
            if (Koffer->KennwortDatei) argumente.insert(argumente.end(), {"--kennwort-datei", Koffer->KennwortDatei->string()});
            argumente.insert(argumente.end(), {"--zeitstempel", Zeitstempel});
            for (const auto& p : programme) argumente.push_back(p.string());
            LaufeAsync("orvane-signieren", argumente, ausgabe, stop);
            teile.push_back(std::to_string(programme.size()) + " Programm(e) mit dem eigenen Schlüssel signiert (Authenticode)");
        }
    }
    if (System == "osx") {
        auto buendel = AppBuendel(ausgabe);
        if (!buendel.empty()) teile.push_back(CodesignAsync(buendel, true, stop, true));
        // Only Mach-O files outside the bundles remain, as the deep pass above already covers the
        // inner ones.
        auto einzeln = lose(MachO(ausgabe), buendel);
        if (!einzeln.empty()) teile.push_back(CodesignAsync(einzeln, false, stop, true));
    }
    std::vector<fs::path> nupkg;
    for (const auto& d : unten(ausgabe))
        if (d.filename().string().ends_with(".nupkg")) nupkg.push_back(d);
    if (!nupkg.empty()) {
        // Requested only when there is a package to sign, and then shared by all of them.
        const fs::path pfx = Koffer->PfxFuerNuget();
        // One call per package; --overwrite lets a package that already carries a signature be
        // signed again.
        for (const auto& p : nupkg)
            LaufeAsync("dotnet",
                       {"nuget", "sign", p.string(), "--certificate-path", pfx.string(), "--timestamper", Zeitstempel,
                        "--overwrite"},
                       ausgabe, stop);
        teile.push_back(std::to_string(nupkg.size()) + " NuGet-Paket(e) mit dem eigenen Schlüssel signiert");
    }
    if (teile.empty()) return std::string(KeineProgramme);
    std::string text;
    // Puts "; " between clauses but not before the first, as in "[Fremdbau] A; B.".
    for (const auto& t : teile) text += (text.empty() ? "" : "; ") + t;
    return "[Fremdbau] " + text + ".";
}

// Signs and verifies file by file, so a problem shows at the file that caused it. The identity "-"
// is codesign's ad hoc signature, which needs no certificate, and --force replaces a signature
// that is already there.
std::string Fremdpaket::AdHocAsync(const std::vector<fs::path>& dateien, bool tief, std::stop_token stop) {
    for (const auto& d : dateien) {
        std::vector<std::string> signieren{"--force"};
        if (tief) signieren.push_back("--deep");
        signieren.insert(signieren.end(), {"--sign", "-", d.string()});
        LaufeAsync("codesign", signieren, d.parent_path(), stop);
        std::vector<std::string> pruefen{"--verify"};
        // Verification uses the same depth as signing, so the nested code of a bundle is checked
        // too.
        if (tief) pruefen.push_back("--deep");
        pruefen.insert(pruefen.end(), {"--strict", d.string()});
        LaufeAsync("codesign", pruefen, d.parent_path(), stop);
    }
    return "[Fremdbau] " + std::to_string(dateien.size()) + " ad hoc signiert und geprüft.";
}

// Only assembles the argument list and runs nothing. The file comes last, after all options.
// "--timestamp=none" is given explicitly, as otherwise codesign would decide by itself whether to
// use a timestamp.
std::vector<std::string> Fremdpaket::CodesignArgumente(const std::string& identitaet, const std::string& schluesselbund,
                                                       bool zeitstempel, const std::optional<fs::path>& berechtigungen,
                                                       bool tief, bool gehaertet, const fs::path& datei) {
    std::vector<std::string> a{"--force"};
    if (tief) a.push_back("--deep");
    if (gehaertet) a.insert(a.end(), {"--options", "runtime"});
    a.push_back(zeitstempel ? "--timestamp" : "--timestamp=none");
    if (berechtigungen) a.insert(a.end(), {"--entitlements", berechtigungen->string()});
    a.insert(a.end(), {"--sign", identitaet, "--keychain", schluesselbund, datei.string()});
    return a;
}

std::string Fremdpaket::CodesignAsync(const std::vector<fs::path>& dateien, bool tief, std::stop_token stop,
                                      bool gehaertet) {
    // Comes before the loop, so an untrusted certificate is refused with an explanation before any
    // file is changed.
    if (!Koffer->Vertraut) throw plattform::UngueltigeOperation(NichtVertraut(Koffer->Inhaber));
    for (const auto& d : dateien) {
        std::optional<fs::path> berechtigungen;
        // Entitlements are looked up only for the hardened runtime: for a bundle in the bundle
        // folder itself, for a loose file in the folder that holds it.
        if (gehaertet) berechtigungen = Koffer->BerechtigungenFuer(fs::is_directory(d) ? d : d.parent_path());
        LaufeAsync("codesign",
                   CodesignArgumente(Koffer->Identitaet.value_or(""), Koffer->Schluesselbund.value_or("").string(),
                                     Koffer->DeveloperId, berechtigungen, tief, gehaertet, d),
                   d.parent_path(), stop);
        std::vector<std::string> pruefen{"--verify"};
        if (tief) pruefen.push_back("--deep");
        pruefen.insert(pruefen.end(), {"--strict", d.string()});
        LaufeAsync("codesign", pruefen, d.parent_path(), stop);
    }
    return std::to_string(dateien.size()) + " mit dem eigenen Schlüssel signiert und geprüft (codesign" +
           (gehaertet ? ", gehärtete Laufzeit" : "") + (Koffer->DeveloperId ? ", Zeitstempel von Apple" : "") + ")";
}

std::string Fremdpaket::GpgSignierenAsync(const fs::path& paket, std::stop_token stop) {
    // The list is complete before the first signature is written, so the .asc files created in the
    // loop are not signed in turn.
    auto dateien = unten(paket);
    for (const auto& d : dateien)
        LaufeAsync("gpg", Koffer->GpgArgumente({"--armor", "--detach-sign", "--output", d.string() + ".asc", d.string()}),
                   paket, stop);
    return "[Fremdbau] " + std::to_string(dateien.size()) + " GPG-Signatur(en) (.asc) mit dem eigenen Schlüssel.";
}

}  // namespace orvane::helfer
