/*
 * Fetches vendor files over checked addresses and puts their contents on disk below a given
 * folder. Requests run through Folge, which asks Erlaubt about every address before using it;
 * LadeAsync adds the digest check. Entpacke maps entry names with Ziel and compares real locations
 * with Innen, which Unterordner uses for version folders too. The host list is the one shared
 * state and sits behind hostSperre. File-system exceptions from unpacking and merging leave as
 * EinAusgabeFehler.
 */
#include "helfer/werkzeugwege/Werkzeugarchiv.h"

#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Archiv.h"
#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "plattform/HttpDienst.h"
#include "plattform/Text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

std::mutex hostSperre;
// The list itself is const and gets replaced as a whole, so a reader holding the pointer keeps a
// consistent list while LegeFest installs another.
std::shared_ptr<const Herstellerhosts> hosts = std::make_shared<const Herstellerhosts>();

bool IstWeiterleitung(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

[[noreturn]] void KeinHersteller(std::string_view url) {
    throw plattform::UngueltigeOperation("Adresse " + std::string(url) + " ist kein Herstellerhost.");
}

// Sends `hole` for the address and for every redirect target, each checked first. Returns the
// last answer and the address that gave it.
template <typename Hole>
std::pair<plattform::HttpAntwort, std::string> Folge(std::string_view url, Hole hole) {
    std::string aktuell(url);
    // schritt counts the redirects already followed. With a limit of 5, up to six requests go out;
    // if the sixth answer (schritt 5) is again a redirect, the loop throws.
    for (int schritt = 0;; ++schritt) {
        if (!Werkzeugarchiv::Erlaubt(aktuell)) KeinHersteller(aktuell);
        auto antwort = hole(aktuell);
        const auto wohin = antwort.Kopfzeilen.Wert("Location");
        // A redirect status without a Location header cannot be followed and goes back to the
        // caller like a final answer.
        if (!IstWeiterleitung(antwort.Status) || !wohin) return {std::move(antwort), aktuell};
        if (schritt >= Werkzeugarchiv::HoechsteWeiterleitungen)
            throw plattform::HttpFehler(aktuell + ": mehr als " + std::to_string(Werkzeugarchiv::HoechsteWeiterleitungen) +
                                            " Weiterleitungen.",
                                        antwort.Status);
        std::string ziel;
        try {
            // Location may be relative, so it is resolved against the address that sent it, not
            // against the first one. The result passes Erlaubt at the top of the next round.
            ziel = plattform::WebHttp::Aufgeloest(aktuell, *wohin);
        } catch (const plattform::ArgumentFehler&) {
            KeinHersteller(*wohin);
        }
        aktuell = std::move(ziel);
    }
}

[[noreturn]] void Statusfehler(const std::string& url, int status) {
    throw plattform::HttpFehler(url + ": " + std::to_string(status), status);
}

std::string Normal(const fs::path& pfad) {
    // Makes two spellings of one path compare equal as text: "/t/a/../b/" becomes "/t/b". Links
    // are not resolved here; Wirklich does that.
    std::string text = fs::absolute(pfad).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool IstLaufwerk(std::string_view stueck) {
    return stueck.size() == 2 && stueck[1] == ':' &&
           ((stueck[0] >= 'A' && stueck[0] <= 'Z') || (stueck[0] >= 'a' && stueck[0] <= 'z'));
}

// The real location of `pfad` with every existing link resolved; the missing rest lexically.
fs::path Wirklich(const fs::path& pfad) {
    std::error_code fehler;
    auto ergebnis = fs::weakly_canonical(pfad, fehler);
    // The lexical form is the fallback when resolving fails, for instance on a loop of links.
    return fehler ? pfad.lexically_normal() : ergebnis;
}

// Innen excludes the folder itself, but an entry directly below the target has the target as its
// parent, so equality must pass as well.
bool InnenOderGleich(const fs::path& wurzel, const fs::path& pfad) {
    return Normal(wurzel) == Normal(pfad) || Werkzeugarchiv::Innen(wurzel, pfad);
}

}  // namespace

Herstellerhosts Werkzeugarchiv::Hosts() {
    std::lock_guard sperre(hostSperre);
    return *hosts;
}

void Werkzeugarchiv::LegeFest(Herstellerhosts neu) {
    std::lock_guard sperre(hostSperre);
    hosts = std::make_shared<const Herstellerhosts>(std::move(neu));
}

bool Werkzeugarchiv::Erlaubt(std::optional<std::string_view> url) {
    if (!url) return false;
    const auto schema = plattform::WebHttp::Schema(*url);
    const auto rechner = plattform::WebHttp::Rechner(*url);
    if (!schema || *schema != "https" || !rechner) return false;
    std::shared_ptr<const Herstellerhosts> aktuell;
    {
        std::lock_guard sperre(hostSperre);
        // The lock covers just the copy of the pointer; the comparison below runs without it, and
        // the copy keeps the list alive.
        aktuell = hosts;
    }
    for (const auto& host : aktuell->Liste())
        if (Text::GleichOhneFall(host, *rechner)) return true;
    return false;
}

std::string Werkzeugarchiv::TextAsync(const plattform::WebHttp& http, std::string_view url, std::stop_token stop) {
    auto [antwort, letzte] = Folge(url, [&](const std::string& adresse) { return http.Hole(adresse, stop); });
    if (!antwort.Erfolg()) Statusfehler(letzte, antwort.Status);
    return std::move(antwort.Inhalt);
}

fs::path Werkzeugarchiv::LadeAsync(const plattform::WebHttp& http, std::string_view url, const fs::path& ziel,
                                   plattform::HashArt verfahren, std::string_view erwartet, std::stop_token stop) {
    // Checked before the try block, so a refused address neither creates folders nor removes a
    // file that already lies at ziel.
    if (!Erlaubt(url)) KeinHersteller(url);
    if (ziel.has_parent_path()) fs::create_directories(ziel.parent_path());
    try {
        plattform::Hasher hasher(verfahren);
        std::unique_ptr<plattform::Dateideskriptor> datei;
        // The file is opened when the first piece arrives. O_TRUNC drops older content, and
        // O_NOFOLLOW makes the call fail if ziel is a link instead of writing to the link's
        // target.
        const auto oeffne = [&] {
            datei = std::make_unique<plattform::Dateideskriptor>(
                ::open(ziel.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
            if (datei->Fd() < 0)
                throw plattform::EinAusgabeFehler("Die Datei „" + ziel.string() + "“ lässt sich nicht anlegen (" +
                                                  std::error_code(errno, std::generic_category()).message() + ").");
        };
        auto [antwort, letzte] = Folge(url, [&](const std::string& adresse) {
            return http.HoleStrom(adresse, [&](std::string_view stueck) {
                // Asking per piece lets a stop request end a long download in the middle of the
                // body; the catch below then removes the partial file.
                if (stop.stop_requested()) throw plattform::AbbruchFehler();
                if (!datei) oeffne();
                hasher.Dazu(stueck);
                while (!stueck.empty()) {
                    const ssize_t n = ::write(datei->Fd(), stueck.data(), stueck.size());
                    if (n < 0) {
                        if (errno == EINTR) continue;
                        throw plattform::EinAusgabeFehler("Die Datei „" + ziel.string() + "“ lässt sich nicht schreiben (" +
                                                          std::error_code(errno, std::generic_category()).message() + ").");
                    }
                    // write may take less than it was given: if 10 of 16 bytes are written, the
                    // remaining 6 go through the loop again.
                    stueck.remove_prefix(static_cast<std::size_t>(n));
                }
            }, stop);
        });
        // The status is known after the stream has ended, so bytes may already be on disk; the
        // exception leads to their removal.
        if (!antwort.Erfolg()) Statusfehler(letzte, antwort.Status);
        // An empty body delivers no piece. The file is created here, and the digest of zero bytes
        // is still compared.
        if (!datei) oeffne();
        // Closed explicitly because some file systems report a failed write no earlier than at
        // close.
        if (!datei->Schliesse())
            throw plattform::EinAusgabeFehler("Die Datei lässt sich nicht schließen (" +
                                              std::error_code(errno, std::generic_category()).message() + ").");
        const std::string ist = hasher.ErgebnisHex();
        // Hex digits may differ in case and the expected value may carry surrounding blanks: "AB12
        // " matches "ab12".
        if (!Text::GleichOhneFall(ist, Text::Getrimmt(erwartet))) {
            const auto pfad = plattform::WebHttp::Pfad(url).value_or("");
            // Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole path
            // serves as the name.
            const auto name = plattform::HttpDienstAnfrage::Entschluesselt(pfad.substr(pfad.rfind('/') + 1));
            throw plattform::UngueltigeDaten("Prüfsumme von " + name + " stimmt nicht – nichts installiert.");
        }
        return ziel;
    } catch (...) {
        std::error_code egal;
        // The error code form keeps a failed removal from replacing the exception being passed on.
        fs::remove(ziel, egal);
        throw;
    }
}

// Returns the absolute path for an archive entry, or nullopt when no name is left. With ohneWurzel
// "pkg/bin/go" becomes "bin/go" below wurzel, while "pkg/" alone yields nullopt and is skipped by
// the caller.
std::optional<fs::path> Werkzeugarchiv::Ziel(const fs::path& wurzel, std::string_view eintrag, bool ohneWurzel) {
    std::string name(eintrag);
    // POSIX treats a backslash as an ordinary character, so without this "a\..\..\x" would be one
    // odd file name instead of a path with steps upwards.
    for (char& c : name)
        if (c == '\\') c = '/';
    std::vector<std::string_view> stuecke;
    // Dropping empty and "." pieces first matters for ohneWurzel: in "./pkg/bin" the piece to
    // remove is "pkg", not ".".
    for (const auto stueck : Text::Teile(name, '/'))
        if (!stueck.empty() && stueck != ".") stuecke.push_back(stueck);
    const auto hinaus = [&] {
        return plattform::UngueltigeDaten("Eintrag " + std::string(eintrag) + " führt aus dem Ziel hinaus.");
    };
    // A drive name leads out of the target on the systems that know drives; refused everywhere.
    if (!stuecke.empty() && IstLaufwerk(stuecke.front())) throw hinaus();
    if (ohneWurzel && !stuecke.empty()) stuecke.erase(stuecke.begin());
    if (stuecke.empty()) return std::nullopt;
    fs::path pfad = fs::absolute(wurzel);
    for (const auto stueck : stuecke) pfad /= fs::path(std::string(stueck));
    // Resolves ".." before the check: below /t, "a/../b" gives /t/b and passes, whereas
    // "a/../../x" gives /x and throws.
    pfad = pfad.lexically_normal();
    if (!Innen(wurzel, pfad)) throw hinaus();
    return pfad;
}

bool Werkzeugarchiv::Innen(const fs::path& wurzel, const fs::path& pfad) {
    const std::string basis = Normal(wurzel);
    const std::string ziel = Normal(pfad);
    // The closing slash keeps siblings apart: "/t/ab" is not inside "/t/a". The root already ends
    // in a slash and gets no second one.
    const std::string praefix = basis == "/" ? basis : basis + "/";
    return ziel.size() > praefix.size() && ziel.compare(0, praefix.size(), praefix) == 0;
}

void Werkzeugarchiv::Entpacke(const fs::path& archiv, const fs::path& zielOrdner, bool ohneWurzel, bool nurFehlende) {
    try {
        EntpackeRoh(archiv, zielOrdner, ohneWurzel, nurFehlende);
    } catch (const fs::filesystem_error& e) {
        throw plattform::EinAusgabeFehler(e.what());
    }
}

void Werkzeugarchiv::EntpackeRoh(const fs::path& archiv, const fs::path& zielOrdner, bool ohneWurzel, bool nurFehlende) {
    const fs::path ziel = fs::absolute(zielOrdner).lexically_normal();
    fs::create_directories(ziel);
    // The target may itself lie behind a link, so real locations are compared with its real
    // location, not with the path as given.
    const fs::path wirklichesZiel = Wirklich(ziel);
    plattform::ArchivLeser leser(archiv);
    std::vector<std::pair<fs::path, std::string>> verweise;
    const auto verweisHinaus = [](const std::string& name) {
        return plattform::UngueltigeDaten("Verweis " + name + " zeigt aus dem Ziel hinaus.");
    };
    while (auto kopf = leser.Naechster()) {
        const auto t = Ziel(ziel, kopf->Name, ohneWurzel);
        if (!t) continue;
        if (kopf->Art != plattform::EintragsArt::Datei && kopf->Art != plattform::EintragsArt::Ordner &&
            kopf->Art != plattform::EintragsArt::Verweis)
            continue;
        // No entry may be written through a link that leads out of the target.
        if (!InnenOderGleich(wirklichesZiel, Wirklich(t->parent_path())))
            throw plattform::UngueltigeDaten("Eintrag " + kopf->Name + " führt aus dem Ziel hinaus.");
        std::error_code fehler;
        // symlink_status does not follow links, so a dangling link counts as present too.
        const auto stand = fs::symlink_status(*t, fehler);
        const bool da = !fehler && fs::exists(stand);
        switch (kopf->Art) {
            case plattform::EintragsArt::Ordner:
                fs::create_directories(*t);
                break;
            case plattform::EintragsArt::Datei:
                if (nurFehlende && da && !fs::is_directory(stand)) break;
                fs::create_directories(t->parent_path());
                leser.DatenNach(*t, true);
                break;
            case plattform::EintragsArt::Verweis: {
                // A relative link target counts from the folder that holds the link; an absolute
                // one replaces that folder in the join. The check precedes the nurFehlende test,
                // so a link that would be skipped must point inside as well.
                const auto aufgeloest = Wirklich(t->parent_path() / kopf->Verweisziel);
                if (kopf->Verweisziel.empty() || !Innen(wirklichesZiel, aufgeloest)) throw verweisHinaus(kopf->Name);
                if (nurFehlende && da) break;
                fs::create_directories(t->parent_path());
                // create_symlink fails on an existing name, so an old file or link goes first. A
                // folder is left in place, and the call then throws.
                if (da && !fs::is_directory(stand)) fs::remove(*t);
                fs::create_symlink(kopf->Verweisziel, *t);
                verweise.emplace_back(*t, kopf->Name);
                break;
            }
            default:
                break;
        }
    }
    // A link checked while its way was still missing may point out once later entries exist.
    for (const auto& [verweis, name] : verweise)
        if (!Innen(wirklichesZiel, Wirklich(verweis.parent_path() / fs::read_symlink(verweis))))
            throw verweisHinaus(name);
}

void Werkzeugarchiv::Zusammenfuehren(const fs::path& quelle, const fs::path& ziel) {
    try {
        ZusammenfuehrenRoh(quelle, ziel);
    } catch (const fs::filesystem_error& e) {
        throw plattform::EinAusgabeFehler(e.what());
    }
}

void Werkzeugarchiv::ZusammenfuehrenRoh(const fs::path& quelle, const fs::path& ziel) {
    fs::create_directories(ziel);
    std::vector<fs::path> dateien;
    // Paths are gathered first because moving files would change the tree under the iterator.
    // Links to folders are not entered but moved as links; empty folders are not carried over.
    for (auto it = fs::recursive_directory_iterator(quelle); it != fs::recursive_directory_iterator(); ++it)
        if (it->symlink_status().type() != fs::file_type::directory)
            dateien.push_back(it->path());
    for (const auto& datei : dateien) {
        const fs::path dort = ziel / datei.lexically_relative(quelle);
        std::error_code fehler;
        // What already lies at the destination wins: if two sources both hold "share/LICENSE", the
        // one merged first stays and the other remains in its source folder.
        if (fs::exists(fs::symlink_status(dort, fehler))) continue;
        fs::create_directories(dort.parent_path());
        // A rename does not copy, so source and destination must be on one file system; otherwise
        // it throws.
        fs::rename(datei, dort);
    }
}

fs::path Werkzeugarchiv::Unterordner(const fs::path& wurzel, std::string_view fassung) {
    // "neueste" asks for a version rather than naming one, so it gets no folder of its own.
    if (modell::Werkzeugpflege::GueltigeFassung(fassung) && fassung != "neueste") {
        const fs::path pfad = (fs::absolute(wurzel) / std::string(fassung)).lexically_normal();
        if (Innen(wurzel, pfad)) return pfad;
    }
    throw plattform::UngueltigeOperation("Ungültige Fassung " + std::string(fassung) + ".");
}

void Werkzeugarchiv::Weg(const fs::path& ordner) noexcept {
    std::error_code fehler;
    // Tests the name itself, so a dangling link is removed too, while a missing folder returns
    // silently. remove_all deletes a link, not what it points to.
    if (!fs::exists(fs::symlink_status(ordner, fehler))) return;
    fs::remove_all(ordner, fehler);
    if (fehler) std::cerr << "Steuerhof-Helfer: " << fehler.message() << "\n";
}

}  // namespace orvane::werkzeugwege
