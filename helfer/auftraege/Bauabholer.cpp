/*
 * Fetches the results of this computer's ended build orders from the service into the project's
 * repo, one pass per AbholenAsync call. A branch order goes to ZweigEinspielenAsync, which feeds
 * its bundle to git; other orders have their files downloaded one by one to a path that Zieldatei
 * or FremdDatei has checked. A result is deleted at the service only after it has arrived here, so
 * a failed one stays there for a later pass. Failures are counted per result name and order
 * number, and a result at the limit is left out.
 */
#include "helfer/auftraege/Bauabholer.h"

#include <algorithm>
#include <system_error>

#include "helfer/auftraege/ProzessStarter.h"
#include "kunde/GitInfo.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/Reinigung.h"
#include "modell/bau/Zweigreviews.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

// The path checks below compare text, so both sides need this one form: absolute, without dot
// segments or a trailing separator. /a/./b/ becomes /a/b, while the root / stays as it is.
fs::path Normal(const fs::path& pfad) {
    std::error_code fehler;
    auto voll = fs::absolute(pfad, fehler);
    auto norm = (fehler ? pfad : voll).lexically_normal();
    if (!norm.has_filename() && norm.has_relative_path()) norm = norm.parent_path();
    return norm;
}

// Compares without case and trailing dots, as some file systems take .GIT or .git. for the same
// folder. The piece .. is trimmed to nothing and does not match.
bool IstGitStueck(std::string_view stueck) {
    while (!stueck.empty() && stueck.back() == '.') stueck.remove_suffix(1);
    return Text::GleichOhneFall(stueck, ".git");
}

// Whether `pfad` (normalised) lies below `basis` (normalised), ordinal.
bool Darunter(const fs::path& pfad, const fs::path& basis) {
    // The separator at the end keeps siblings apart: with the base /a/b, /a/b/c lies below, but
    // /a/bc and /a/b itself do not.
    auto praefix = basis.native();
    if (praefix.empty() || praefix.back() != fs::path::preferred_separator) praefix += fs::path::preferred_separator;
    return pfad.native().rfind(praefix, 0) == 0;
}

// A foreign build's result file in its target folder.
fs::path FremdDatei(const fs::path& ziel, const std::string& name) {
    auto basis = Normal(ziel);
    // An absolute name replaces the base when joined, and .. climbs out of it; normalising first
    // makes both visible to the check. An empty name gives the base itself and is refused too.
    auto pfad = Normal(basis / name);
    bool git = false;
    for (const auto& stueck : pfad.lexically_relative(basis)) git = git || IstGitStueck(stueck.native());
    if (!Darunter(pfad, basis) || git)
        throw plattform::UngueltigeDaten(name + " läge ausserhalb von " + ziel.string() + ".");
    return pfad;
}

}  // namespace

Bauabholer::Bauabholer(std::shared_ptr<kunde::DienstKunde> dienst, kunde::HelferEinstellungen einstellungen,
                       RepoSuche repos, WorktreeListe worktrees, Fehlerzeile fehler)
    : dienst_(std::move(dienst)),
      einstellungen_(std::move(einstellungen)),
      repos_(std::move(repos)),
      worktrees_(std::move(worktrees)),
      fehler_(std::move(fehler)) {
    if (!dienst_) throw plattform::ArgumentFehler("Der Abholer braucht einen Dienstkunden.");
    if (!repos_) throw plattform::ArgumentFehler("Der Abholer braucht die Suche der Repos.");
    if (!worktrees_) worktrees_ = [](const std::string& repo) { return kunde::GitInfo::WorktreesAsync(repo); };
}

void Bauabholer::SetzeFremdziele(FremdZiel lies, std::function<void(std::int64_t)> vergiss) {
    fremdZiel_ = std::move(lies);
    fremdVergessen_ = std::move(vergiss);
}

void Bauabholer::Fehlermeldung(std::string_view meldung) const {
    if (fehler_)
        fehler_(meldung);
    else
        Fehlerausgabe::Schreibe(meldung);
}

std::int32_t Bauabholer::Versuche(std::string_view name, std::int64_t nr) const {
    auto it = versuche_.find({std::string(name), nr});
    return it == versuche_.end() ? 0 : it->second;
}

std::int32_t Bauabholer::AbholenAsync(std::stop_token stop) {
    std::int32_t anzahl = 0;
    for (const auto& auftrag : dienst_->MeineBauauftraegeAsync(einstellungen_.RechnerName(), stop)) {
        using modell::BauZustand;
        if (auftrag.Zustand != BauZustand::Fertig && auftrag.Zustand != BauZustand::Fehlgeschlagen &&
            auftrag.Zustand != BauZustand::Abgebrochen && auftrag.Zustand != BauZustand::Rot)
            continue;
        auto repo = repos_(auftrag.Projekt);
        if (!repo) continue;
        std::vector<modell::BauErgebnis> offen;
        if (auftrag.Ergebnisse)
            for (const auto& ergebnis : *auftrag.Ergebnisse)
                if (!ergebnis.Geloescht && Versuche(ergebnis.Name, auftrag.Nr) < HoechstensVersuche)
                    offen.push_back(ergebnis);
        if (offen.empty()) continue;

        if (auftrag.Vorschrift == "zweig-senden") {
            for (const auto& ergebnis : offen)
                if (ergebnis.Name == "zweig.bundle") {
                    if (ZweigEinspielenAsync(auftrag, *repo, ergebnis, stop)) ++anzahl;
                    break;
                }
            continue;
        }

        const auto basis = ArbeitsrepoAsync(*repo, auftrag.Ordner);
        const bool fremd = modell::Fremdbau::Art(auftrag.Vorschrift).has_value();
        fs::path fremdZiel;
        std::optional<std::string> regelZiel;
        if (fremd) {
            // A foreign build goes to the folder remembered for its number, else below the working
            // repo: order 42 gets artefakte/fremdbau/42. For any other order without a matching
            // rule regelZiel stays empty, and Zieldatei takes the result's name as a path from the
            // repo's root.
            auto gemerkt = fremdZiel_ ? fremdZiel_(auftrag.Nr) : std::nullopt;
            fremdZiel = gemerkt ? fs::path(*gemerkt) : fs::path(basis) / "artefakte" / "fremdbau" / std::to_string(auftrag.Nr);
        } else if (auto regel = Vorschrift(basis, auftrag.Vorschrift)) {
            regelZiel = regel->Ziel;
        }

        bool alle = true;
        for (const auto& ergebnis : offen) {
            auto& versuche = Zaehler(ergebnis.Name, auftrag.Nr);
            if (versuche > 2) {
                alle = false;
                continue;
            }
            fs::path ziel;
            try {
                ziel = fremd ? FremdDatei(fremdZiel, ergebnis.Name) : Zieldatei(basis, regelZiel, ergebnis.Name);
            } catch (const plattform::UngueltigeDaten& e) {
                Fehlermeldung(e.what());
                // The same name would be refused again, so the count jumps to the limit instead of
                // using up the attempts one by one.
                versuche = HoechstensVersuche;
                alle = false;
                continue;
            }
            fs::create_directories(ziel.parent_path());
            // The partial download is checked against the order's digest before it replaces the
            // target, so a wrong download never costs the old file.
            bool falsch = false;
            const auto erwartet = ergebnis.Sha256;
            auto antwort = dienst_->ErgebnisHolenAsync(
                auftrag.Nr, ergebnis.Name, ziel,
                [&](const std::optional<std::string>&, const fs::path& teil) {
                    // falsch carries the verdict out of the callback, so that a wrong digest,
                    // which counts as an attempt, is told apart from an empty answer, which does
                    // not.
                    falsch = !kunde::DienstKunde::Sha256Passt(erwartet, teil);
                    return !falsch;
                },
                stop);
            if (falsch) {
                ++versuche;
                Fehlermeldung("Bauauftrag " + std::to_string(auftrag.Nr) + ", " + ergebnis.Name +
                              ": Prüfsumme stimmt nicht (Versuch " + std::to_string(versuche) + " von " +
                              std::to_string(HoechstensVersuche) + ").");
                alle = false;
                continue;
            }
            if (!antwort) {
                alle = false;
                continue;
            }
            // The file is in place by now; deleting first could lose the only copy if the download
            // failed.
            dienst_->ErgebnisLoeschenAsync(auftrag.Nr, ergebnis.Name, stop);
            ++anzahl;
        }
        // The remembered folder is kept while a result of this pass is outstanding; forgotten too
        // early, the next pass would put the rest into the default folder.
        if (fremd && alle && fremdVergessen_) fremdVergessen_(auftrag.Nr);
    }
    return anzahl;
}

fs::path Bauabholer::Zieldatei(const fs::path& basis, const std::optional<std::string>& ziel,
                               const std::string& name) {
    // Outside first: a name that climbs out of the folder (also when only its last segment is
    // used) or into a git folder, where it could plant hooks, is refused as outside, whatever else
    // is wrong with it.
    auto wurzel = Normal(basis);
    // With a target folder only the last segment of the name is used: bin/app.zip with the target
    // dist gives dist/app.zip, without a target bin/app.zip.
    auto letzter = name.rfind('/');
    auto pfad = Normal(ziel ? wurzel / *ziel / (letzter == std::string::npos ? name : name.substr(letzter + 1))
                            : wurzel / name);
    bool git = !Darunter(Normal(wurzel / name), wurzel);
    // The raw segments are checked too, since normalising would hide one: x/.git/../y becomes x/y.
    // The loop after it catches a git folder that comes from the target.
    for (const auto& stueck : Text::Teile(name, '/')) git = git || IstGitStueck(stueck);
    for (const auto& stueck : pfad.lexically_relative(wurzel)) git = git || IstGitStueck(stueck.native());
    if (!Darunter(pfad, wurzel) || git) throw plattform::UngueltigeDaten(name + " läge ausserhalb des Repos.");
    return modell::Bauvorschriften::Zielpfad(basis, ziel, name);
}

std::string Bauabholer::ArbeitsrepoAsync(const std::string& repo, const std::optional<std::string>& ordner) {
    std::error_code fehler;
    if (!ordner || Text::IstLeer(*ordner) || !fs::path(*ordner).is_absolute() || !fs::is_directory(*ordner, fehler) ||
        Gleich(*ordner, repo))
        return repo;
    try {
        for (const auto& worktree : worktrees_(repo))
            if (Gleich(worktree, *ordner)) return *ordner;
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::ZugriffVerweigert&) {
    } catch (const plattform::UngueltigeOperation&) {
    }
    // Reached when the list lacks the folder and also when listing failed with one of the errors
    // above: an unconfirmed folder is not written to.
    Fehlermeldung(*ordner + " ist kein Worktree von " + repo + " – Ergebnisse kommen ins Repo.");
    return repo;
}

bool Bauabholer::Gleich(std::string_view a, std::string_view b) {
    auto form = [](std::string_view pfad) {
        std::string text(pfad);
        std::replace(text.begin(), text.end(), '\\', '/');
        return modell::Reinigung::Norm(Normal(text).string());
    };
    return form(a) == form(b);
}

// No file, a file refused as invalid data and a missing name all give none; of several rules with
// the name the first wins.
std::optional<modell::Bauvorschrift> Bauabholer::Vorschrift(const fs::path& ordner, std::string_view name) {
    auto datei = ordner / modell::Bauvorschriften::Dateiname;
    std::error_code fehler;
    if (!fs::is_regular_file(datei, fehler)) return std::nullopt;
    try {
        for (auto& regel : modell::Bauvorschriften::Lies(plattform::Datei::LiesText(datei)))
            if (regel.Name == name) return std::move(regel);
    } catch (const plattform::UngueltigeDaten&) {
    }
    return std::nullopt;
}

bool Bauabholer::ZweigEinspielenAsync(const modell::Bauauftrag& auftrag, const std::string& repo,
                                      const modell::BauErgebnis& buendel, std::stop_token stop) {
    const auto& zweig = auftrag.Stand;
    // The branch name becomes part of a git refspec below, so both checks must accept it first; a
    // refused name ends here without a download, a message or a counted attempt.
    if (!modell::Zweigreviews::GueltigerZweig(zweig) || !modell::Bauvorschriften::GueltigerStand(zweig)) return false;
    fs::path ordner;
    auto& versuche = Zaehler(buendel.Name, auftrag.Nr);
    const auto kopf = "Zweig " + zweig + " aus Auftrag " + std::to_string(auftrag.Nr);
    bool eingespielt = false;
    try {
        // A refused own temporary folder counts as a failed attempt, with its message.
        ordner = plattform::Privattemp::Wurzel() / "steuerhof-zweig-holen" / std::to_string(auftrag.Nr);
        const auto datei = ordner / "zweig.bundle";
        fs::create_directories(ordner);
        std::optional<std::string> fehlertext;
        // An empty answer is neither a failure nor a success: no attempt is counted, no message is
        // written, and false goes back.
        if (dienst_->ErgebnisHolenAsync(auftrag.Nr, buendel.Name, datei, stop)) {
            if (!kunde::DienstKunde::Sha256Passt(buendel.Sha256, datei)) {
                fehlertext = "Prüfsumme stimmt nicht";
            } else {
                // The refspec has no leading plus, so git moves an existing local branch only
                // forward; a diverged one makes the fetch fail, which counts as an attempt and is
                // reported with git's text.
                auto git = ProzessStarter::LaufeMitFehlernAsync(
                    "git",
                    {"-C", repo, "fetch", "-q", datei.string(), "refs/heads/" + zweig + ":refs/heads/" + zweig}, repo,
                    stop);
                if (git.Code != 0) {
                    fehlertext = git.Text;
                } else {
                    dienst_->ErgebnisLoeschenAsync(auftrag.Nr, buendel.Name, stop);
                    eingespielt = true;
                }
            }
            if (fehlertext) {
                ++versuche;
                Fehlermeldung(kopf + " nicht eingespielt (Versuch " + std::to_string(versuche) + " von " +
                              std::to_string(HoechstensVersuche) + "): " + std::string(Text::Getrimmt(*fehlertext)));
            }
        }
    } catch (const plattform::EinAusgabeFehler& e) {
        // These handlers turn a failure into a counted attempt with a message, so one bad bundle
        // does not stop the pass over the other orders.
        ++versuche;
        Fehlermeldung(kopf + ": " + e.what());
    } catch (const plattform::ZugriffVerweigert& e) {
        ++versuche;
        Fehlermeldung(kopf + ": " + e.what());
    } catch (const plattform::UngueltigeOperation& e) {
        ++versuche;
        Fehlermeldung(kopf + ": " + e.what());
    } catch (const std::system_error& e) {
        ++versuche;
        Fehlermeldung(kopf + ": " + e.what());
    }
    std::error_code fehler;
    // Runs after success and failure alike, so that no bundle is left for the next attempt. ordner
    // is still empty when the temporary root was refused, and then there is nothing to remove.
    if (!ordner.empty()) fs::remove_all(ordner, fehler);
    if (fehler) Fehlermeldung(fehler.message());
    return eingespielt;
}

}  // namespace orvane::helfer
