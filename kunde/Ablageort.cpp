/*
 * Builds the paths of a file store on disk, hashes its files, copies files into place and clears
 * away folders left empty. The path functions only compute and check names; they touch no disk and
 * build on one another, from root to project and key folder to file. Copying runs through a
 * partial file beside the target, which is flushed, compared with an expected digest if one is
 * given, and only then renamed. Reading, writing and cancellation go through small local helpers
 * that turn failures into exceptions, so the loops need no error returns. No state is kept between
 * calls.
 */
#include "kunde/Ablageort.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "modell/austausch/Ablageregeln.h"
#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::kunde {

namespace {

// Reads `errno`, so it must run directly after the failed call, before another call can overwrite
// the value.
[[noreturn]] void WirfEa(const std::string& was, const std::filesystem::path& pfad) {
    throw plattform::EinAusgabeFehler(was + " " + pfad.string() + ": " + std::strerror(errno));
}

// Bytes read, 0 at the end; EINTR is retried.
std::size_t Lies(int fd, std::uint8_t* puffer, std::size_t groesse, const std::filesystem::path& pfad) {
    while (true) {
        auto n = ::read(fd, puffer, groesse);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) WirfEa("Lesefehler in", pfad);
    }
}

// A single write may take fewer bytes than offered: if 50000 of 81920 are accepted, the loop goes
// on with the remaining 31920.
void Schreibe(int fd, const std::uint8_t* daten, std::size_t laenge, const std::filesystem::path& pfad) {
    while (laenge > 0) {
        auto n = ::write(fd, daten, laenge);
        if (n < 0) {
            if (errno == EINTR) continue;
            WirfEa("Schreibfehler in", pfad);
        }
        daten += n;
        laenge -= static_cast<std::size_t>(n);
    }
}

// The copy and hash loops ask once per buffer, so a stop request takes effect between two blocks,
// not inside a blocking read or write.
void PruefeAbbruch(const std::stop_token& abbruch) {
    if (abbruch.stop_requested()) throw plattform::AbbruchFehler();
}

// The path made absolute and normal, without a trailing separator.
std::filesystem::path Voll(const std::filesystem::path& pfad) {
    std::error_code fehler;
    auto voll = std::filesystem::absolute(pfad, fehler);
    if (fehler) voll = pfad;
    voll = voll.lexically_normal();
    // "/a/b/" has an empty last component and becomes "/a/b", so that it compares equal to the
    // same folder written without the slash. The root itself stays as it is.
    if (!voll.has_filename() && voll.has_parent_path() && voll != voll.root_path()) voll = voll.parent_path();
    return voll;
}

// `innen` lies strictly below `grenze`, component by component.
bool Unterhalb(const std::filesystem::path& innen, const std::filesystem::path& grenze) {
    // With the limit "/a", "/a/b" has a component left over and counts as below, "/a" itself has
    // none left, and "/ab" already differs in its name. A plain text prefix would accept "/ab".
    auto i = innen.begin();
    for (auto g = grenze.begin(); g != grenze.end(); ++g, ++i) {
        if (i == innen.end() || *i != *g) return false;
    }
    return i != innen.end();
}

}  // namespace

std::filesystem::path Ablageort::Wurzel(const HelferEinstellungen& einstellungen) {
    if (!plattform::Text::IstNullOderLeer(einstellungen.Ablage)) return *einstellungen.Ablage;
    return HelferEinstellungen::Ordner() / "ablage";
}

std::filesystem::path Ablageort::Ordner(const std::filesystem::path& wurzel, std::string_view projekt,
                                        std::string_view schluessel) {
    if (!modell::Ablageregeln::GueltigerSchluessel(schluessel))
        throw plattform::ArgumentFehler("Ungültiger Schlüssel " + std::string(schluessel) + ".");
    std::string teil(projekt);
    // Replacing comes before the check for dot names: "../x" turns into the single ordinary
    // component ".._x", while a bare ".." is unchanged and refused.
    for (char& c : teil)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    // "." and ".." would put the key beside the projects or above the root.
    if (teil.empty() || teil == "." || teil == "..")
        throw plattform::ArgumentFehler("Ungültiges Projekt " + std::string(projekt) + ".");
    return wurzel / teil / std::string(schluessel);
}

std::filesystem::path Ablageort::Datei(const std::filesystem::path& wurzel, std::string_view projekt,
                                       std::string_view schluessel, std::string_view datei) {
    if (!modell::Ablageregeln::GueltigeDatei(datei))
        throw plattform::ArgumentFehler("Ungültiger Dateiname " + std::string(datei) + ".");
    return modell::Ablageregeln::Pfad(Ordner(wurzel, projekt, schluessel), datei);
}

std::filesystem::path Ablageort::Holauftrag(const std::filesystem::path& wurzel, std::int64_t nr) {
    return wurzel / "_holen" / (std::to_string(nr) + ".ziel");
}

std::string Ablageort::ShaAsync(const std::filesystem::path& datei, std::stop_token abbruch) {
    plattform::Dateideskriptor quelle(::open(datei.c_str(), O_RDONLY | O_CLOEXEC));
    if (quelle.Fd() < 0) WirfEa("Nicht lesbar:", datei);
    plattform::Hasher hasher(plattform::HashArt::Sha256);
    std::vector<std::uint8_t> puffer(Puffergroesse);
    while (true) {
        // Runs on the caller's thread despite the name; a stop request ends it with
        // `AbbruchFehler` and no digest.
        PruefeAbbruch(abbruch);
        auto n = Lies(quelle.Fd(), puffer.data(), puffer.size(), datei);
        if (n == 0) break;
        hasher.Dazu(plattform::ByteSicht(puffer.data(), n));
    }
    return hasher.ErgebnisHex();
}

std::string Ablageort::KopierenAsync(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                                     std::stop_token abbruch) {
    return KopierenAsync(quelle, ziel, std::nullopt, std::move(abbruch));
}

std::string Ablageort::KopierenAsync(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                                     std::optional<std::string_view> erwartet, std::stop_token abbruch) {
    std::error_code fehler;
    // Stored files are the operator's or another computer's data (a token, a build): for this
    // account alone, whatever the umask, and never written through a link at the partial name.
    if (ziel.has_parent_path())
        plattform::Zugriffsrechte::LegeOrdnerAn(ziel.parent_path(), plattform::Zugriffsrechte::EigenerOrdner);
    // Opened before the partial file, so an unreadable source fails without creating or truncating
    // one.
    plattform::Dateideskriptor ein(::open(quelle.c_str(), O_RDONLY | O_CLOEXEC));
    if (ein.Fd() < 0) WirfEa("Nicht lesbar:", quelle);
    // The suffix is appended, "x.bin" giving "x.bin.teil" in the same folder. That keeps the
    // rename within one directory, where it replaces the target in one step.
    auto teil = ziel;
    teil += ".teil";
    auto aus = plattform::Zugriffsrechte::OeffneZumSchreiben(teil, plattform::Zugriffsrechte::GeheimeDatei, O_TRUNC);
    ::posix_fadvise(ein.Fd(), 0, 0, POSIX_FADV_SEQUENTIAL);

    plattform::Hasher hasher(plattform::HashArt::Sha256);
    try {
        std::vector<std::uint8_t> puffer(Puffergroesse);
        while (true) {
            PruefeAbbruch(abbruch);
            auto n = Lies(ein.Fd(), puffer.data(), puffer.size(), quelle);
            if (n == 0) break;
            hasher.Dazu(plattform::ByteSicht(puffer.data(), n));
            Schreibe(aus.Fd(), puffer.data(), n, teil);
        }
        ein.Schliesse();
        // Flushed before the rename: after a power loss the stored file is whole or absent.
        if (::fsync(aus.Fd()) != 0 || !aus.Schliesse()) WirfEa("Schreibfehler in", teil);
        auto sha = hasher.ErgebnisHex();
        // A mismatch is no exception: the caller learns of it only by comparing the returned
        // digest with the expected one.
        if (erwartet && !plattform::Text::GleichOhneFall(sha, *erwartet)) {
            std::filesystem::remove(teil, fehler);
            return sha;
        }
        std::filesystem::rename(teil, ziel, fehler);
        if (fehler)
            throw plattform::EinAusgabeFehler("Die Kopie " + teil.string() + " lässt sich nicht nach " +
                                              ziel.string() + " verschieben: " + fehler.message());
        return sha;
    } catch (...) {
        // A half copy is of no use to anyone; it must not linger beside the target.
        aus.Schliesse();
        // A separate error code keeps a failed removal from replacing the exception being passed
        // on.
        std::error_code egal;
        std::filesystem::remove(teil, egal);
        throw;
    }
}

// From "/s/p/k" with the limit "/s", it removes "k", then "p" if that is now empty, and stops at
// "/s". A start folder that does not exist ends the walk at once, without an error.
void Ablageort::LeereOrdnerWeg(const std::filesystem::path& ordner, const std::filesystem::path& grenze) {
    auto halt = Voll(grenze);
    auto aktuell = Voll(ordner);
    std::error_code fehler;
    while (Unterhalb(aktuell, halt)) {
        if (!std::filesystem::is_directory(aktuell, fehler) || !std::filesystem::is_empty(aktuell, fehler) || fehler)
            return;
        // Not recursive: a file that arrives after the emptiness check makes the removal fail
        // instead of being deleted with the folder.
        std::filesystem::remove(aktuell, fehler);
        if (fehler)
            throw plattform::EinAusgabeFehler("Der Ordner " + aktuell.string() + " lässt sich nicht entfernen: " +
                                              fehler.message());
        aktuell = aktuell.parent_path();
    }
}

}  // namespace orvane::kunde
