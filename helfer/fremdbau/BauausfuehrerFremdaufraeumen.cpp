// The clean-up of foreign builds: at the end of every order the containers of its name, its work
// and package folders, its sealed source in this computer's drop store and, for kind "docker",
// the built image and the build cache; at
// start-up the work folders an earlier run left behind. Nothing here fails the order: what stays
// is named in the one transcript line.
//
// The work folders' root "steuerhof-fremdbau" in the account's own temporary folder belongs to the
// helper alone (0700): the unpacked foreign source, its outputs and packages are nobody else's
// business, and a root that somebody planted (or a link to elsewhere) could redirect what the
// helper unpacks and later deletes.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "kunde/Ablageort.h"
#include "kunde/Fremdquelle.h"
#include "modell/bau/Fremdbau.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Privattemp.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

constexpr const char* FremdName = "steuerhof-fremdbau";

fs::path FremdWurzel() { return plattform::Privattemp::Wurzel() / FremdName; }

std::string Verbunden(const std::vector<std::string>& teile) {
    std::string text;
    for (const auto& teil : teile) text += (text.empty() ? "" : "; ") + teil;
    return text;
}

}  // namespace

fs::path Bauausfuehrer::FremdOrdner(std::int64_t nr) { return FremdWurzel() / std::to_string(nr); }

fs::path Bauausfuehrer::FremdPaketordner(const fs::path& arbeitsordner) {
    return arbeitsordner.parent_path() / (arbeitsordner.filename().string() + "-paket");
}

void Bauausfuehrer::FremdWurzelAnlegen() {
    const auto wurzel = FremdWurzel();
    if (::mkdir(wurzel.c_str(), 0700) != 0 && errno != EEXIST)
        throw plattform::EinAusgabeFehler(wurzel.string() + ": " + std::strerror(errno));
    struct stat info {};
    if (::lstat(wurzel.c_str(), &info) != 0)
        throw plattform::EinAusgabeFehler(wurzel.string() + ": " + std::strerror(errno));
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw plattform::UngueltigeOperation("Der Ordner " + wurzel.string() +
                                             " ist ein Verweis oder gehört nicht dem Helfer; kein Fremdbau.");
    if ((info.st_mode & 0777) != 0700 && ::chmod(wurzel.c_str(), 0700) != 0)
        throw plattform::EinAusgabeFehler(wurzel.string() + ": " + std::strerror(errno));
}

std::string Bauausfuehrer::FremdAufraeumenAsync(std::string_view projekt, const fs::path& arbeitsordner,
                                                const std::optional<std::string>& abbild,
                                                const std::optional<std::string>& quelle,
                                                const std::optional<std::string>& container) {
    std::vector<std::string> reste;
    std::error_code fehler;
    const auto paketordner = FremdPaketordner(arbeitsordner);
    auto da = [&fehler](const fs::path& ordner) { return fs::exists(fs::symlink_status(ordner, fehler)); };
    // A container that still runs keeps writing into the work folder: it goes first.
    if (container) {
        try {
            const auto docker = Finde("docker");
            for (const auto& name : ContainerDesAuftrags(docker, *container)) ContainerWegAsync(docker, name);
            const auto uebrig = ContainerDesAuftrags(docker, *container);
            if (!uebrig.empty()) reste.push_back("Container " + Verbunden(uebrig));
        } catch (const plattform::UngueltigeOperation& e) {
            reste.push_back("Container " + *container + ": " + e.what());
        } catch (const plattform::EinAusgabeFehler& e) {
            reste.push_back("Container " + *container + ": " + e.what());
        }
    }
    // Tools that still hold files open get up to 30 seconds to let go of them. Without a work
    // folder (the own temporary folder was refused) there is none to remove.
    for (int versuch = 1; !arbeitsordner.empty() && versuch <= 5 && (da(arbeitsordner) || da(paketordner));
         ++versuch) {
        try {
            fs::remove_all(arbeitsordner);
            fs::remove_all(paketordner);
            if (!da(arbeitsordner) && !da(paketordner)) break;
            throw plattform::EinAusgabeFehler("Der Ordner ist noch da.");
        } catch (const std::exception& e) {
            if (versuch == 5) Fehlermeldung("Fremdbau-Ordner " + arbeitsordner.string() + ": " + e.what());
            std::this_thread::sleep_for(FremdAufraeumTakt * versuch);
        }
    }
    if (!arbeitsordner.empty()) {
        if (da(arbeitsordner)) reste.push_back("Arbeitsordner " + arbeitsordner.string());
        if (da(paketordner)) reste.push_back("Paketordner " + paketordner.string());
        try {
            kunde::Ablageort::LeereOrdnerWeg(arbeitsordner.parent_path(), plattform::Privattemp::Wurzel());
        } catch (const plattform::Fehler&) {
        } catch (const fs::filesystem_error&) {
        }
    }

    if (quelle && fremdquelle_) {
        try {
            if (auto rest = fremdquelle_->WegraeumenAsync(projekt, *quelle, kunde::Fremdquelle::QuellDatei, {}))
                reste.push_back(*rest);
        } catch (const plattform::EinAusgabeFehler& e) {
            reste.push_back(std::string("Quelle in der Ablage: ") + e.what());
        } catch (const plattform::ZugriffVerweigert& e) {
            reste.push_back(std::string("Quelle in der Ablage: ") + e.what());
        } catch (const plattform::HttpFehler& e) {
            reste.push_back(std::string("Quelle in der Ablage: ") + e.what());
        }
    }

    if (abbild) {
        try {
            const auto docker = Finde("docker");
            const auto temp = plattform::Privattemp::Kinderordner();
            starter_->LaufeKernAsync(docker, modell::Fremdbau::DockerAufraeumen(*abbild), temp,
                                     std::chrono::seconds(120), std::nullopt, {});
            starter_->LaufeKernAsync(docker, modell::Fremdbau::DockerCacheLeeren(), temp, std::chrono::seconds(120),
                                     std::nullopt, {});
            auto noch = starter_->LaufeKernAsync(docker, {"image", "inspect", *abbild}, temp,
                                                 std::chrono::seconds(60), std::nullopt, {});
            if (noch.Code == 0) reste.push_back("Docker-Abbild " + *abbild);
        } catch (const plattform::UngueltigeOperation& e) {
            reste.push_back("Docker-Abbild " + *abbild + ": " + e.what());
        } catch (const plattform::EinAusgabeFehler& e) {
            reste.push_back("Docker-Abbild " + *abbild + ": " + e.what());
        }
    }

    const auto rechner = einstellungen_.RechnerName();
    if (!reste.empty()) return "[Fremdbau] NICHT aufgeräumt auf " + rechner + ": " + Verbunden(reste) + ".\n";
    return "[Fremdbau] aufgeräumt: auf " + rechner + " liegt nichts mehr (Arbeitsordner, Quelle in der Ablage" +
           (abbild ? ", Abbild und Bau-Kontext" : "") + " weg).\n";
}

std::int32_t Bauausfuehrer::FremdresteWegraeumen(const Fehlerzeile& fehler, const std::optional<fs::path>& temp) {
    const auto wurzel = temp ? *temp / FremdName : FremdWurzel();
    std::error_code kein;
    if (!fs::is_directory(fs::symlink_status(wurzel, kein))) return 0;
    std::int32_t anzahl = 0;
    for (const auto& eintrag : fs::directory_iterator(wurzel, kein)) {
        try {
            fs::remove_all(eintrag.path());
            // A package folder goes with its work folder and is not counted apart.
            if (!eintrag.path().filename().string().ends_with("-paket")) ++anzahl;
        } catch (const fs::filesystem_error& e) {
            auto zeile = "Fremdbau-Rest " + eintrag.path().string() + ": " + e.what();
            if (fehler)
                fehler(zeile);
            else
                Fehlerausgabe::Schreibe(zeile);
        }
    }
    return anzahl;
}

}  // namespace orvane::helfer
