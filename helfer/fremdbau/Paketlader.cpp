/*
 * Loads pinned packages from a fixed set of hosts, checks their hashes and lays them out in a
 * target folder. LadenAsync checks the whole list, drops duplicates and lets several threads run
 * EinesAsync, which takes a package from the cache or downloads it into a partial file first. The
 * threads share the counters, the first error and one stop source, so a failure in one of them
 * stops the rest. MitNugetKatalogAsync is a separate step that completes package entries from the
 * registry's catalogue.
 */
#include "helfer/fremdbau/Paketlader.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Archiv.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Spiegelpaket;

namespace {

// Block size in bytes, used both for hashing a cached file and for collecting download pieces
// before a write.
constexpr std::size_t Puffer = 81920;

// Writes two lower-case digits per byte, high half first: 0x1f gives "1f".
std::string hex(plattform::ByteSicht bytes) {
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += ziffern[b >> 4];
        text += ziffern[b & 15];
    }
    return text;
}

std::string bezeichnung(const Spiegelpaket& p) { return p.Name + " " + p.Fassung; }

// Deletes the partial file unless it was moved into place.
struct Teildatei {
    fs::path Pfad;
    // Set only after the rename. Until then every exception leads to the removal of the partial
    // file.
    bool Behalten = false;
    ~Teildatei() {
        std::error_code fehler;
        if (!Behalten) fs::remove(Pfad, fehler);
    }
};

}  // namespace

Paketlader::Paketlader(std::shared_ptr<const HttpPaketquelle> quelle, fs::path zwischenspeicher, Paketgrenzen grenzen)
    : quelle_(std::move(quelle)), zwischenspeicher_(std::move(zwischenspeicher)), grenzen_(grenzen) {}

// Validates the address, file name and source, then returns the address unchanged. LadenAsync
// calls it just for the checks, EinesAsync also for the result.
std::string Paketlader::Adresse(const Spiegelpaket& paket) {
    const auto& server = modell::Paketspiegel::FesteServer();
    std::string_view url = paket.Url;
    bool gut = false;
    constexpr std::string_view https = "https://";
    if (url.starts_with(https)) {
        auto rest = url.substr(https.size());
        auto ende = rest.find_first_of("/?#");
        auto autoritaet = rest.substr(0, ende);
        // No user information and no port: the authority is exactly one of the hosts.
        gut = ende != std::string_view::npos && std::find(server.begin(), server.end(), autoritaet) != server.end();
    }
    if (!gut) {
        std::string liste;
        for (const auto& s : server) liste += (liste.empty() ? "" : ", ") + s;
        throw plattform::UngueltigeDaten(paket.Name + ": " + paket.Url + " liegt nicht auf einem der festen Server (" +
                                         liste + ").");
    }
    // Both values become parts of a path below the target, so separators and ".." must not occur,
    // or a file could land elsewhere. Single dots are fine in the file name, as in "a-1.0.tgz",
    // but not in the source.
    if (paket.Datei.empty() || paket.Datei.find_first_of("/\\") != std::string::npos ||
        paket.Datei.find("..") != std::string::npos || paket.Quelle.empty() ||
        paket.Quelle.find_first_of("/\\.") != std::string::npos)
        throw plattform::UngueltigeDaten(paket.Name + ": ungültiger Dateiname " + paket.Datei + ".");
    return paket.Url;
}

// Names the cache file by content: "sha256" with "AB12" gives "sha256-ab12", so the case of the
// hash makes no difference. Without a hash type the address takes its place; such a key only
// serves to spot duplicates, as EinesAsync refuses these packages through Verfahren.
std::string Paketlader::Schluessel(const Spiegelpaket& paket) {
    if (!paket.HashArt.empty()) return paket.HashArt + "-" + plattform::Text::Klein(paket.Hash);
    return "url-" + plattform::Sha256Hex(std::string_view(paket.Url));
}

plattform::HashArt Paketlader::Verfahren(const Spiegelpaket& paket) {
    if (paket.HashArt == "sha512") return plattform::HashArt::Sha512;
    if (paket.HashArt == "sha256") return plattform::HashArt::Sha256;
    if (paket.HashArt.empty())
        throw plattform::UngueltigeDaten(paket.Name + ": keine Prüfsumme in der Sperrdatei – ungeprüfte Pakete nimmt der Spiegel nicht auf.");
    throw plattform::UngueltigeDaten(paket.Name + ": unbekannte Prüfsumme " + paket.HashArt + ".");
}

// Hashes the file block by block and compares the result with the pinned hash. A file that cannot
// be opened counts as not matching, which leads to a fresh download. The stop request is checked
// before each block.
bool Paketlader::StimmtAsync(const fs::path& datei, const Spiegelpaket& paket, std::stop_token stop) {
    plattform::Hasher hasher(Verfahren(paket));
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return false;
    std::vector<char> puffer(Puffer);
    while (ein) {
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
        ein.read(puffer.data(), static_cast<std::streamsize>(puffer.size()));
        // The last read usually delivers less than a full block, so only the bytes actually read
        // are hashed.
        auto n = ein.gcount();
        if (n > 0) hasher.Dazu(std::string_view(puffer.data(), static_cast<std::size_t>(n)));
    }
    return hasher.ErgebnisHex() == plattform::Text::Klein(paket.Hash);
}

// Deletes cache files older than the lifetime. EinesAsync renews the write time at each use, so
// the age counts from the last use. Partial files left by an aborted run go the same way.
void Paketlader::Aufraeumen() {
    std::error_code fehler;
    const auto grenze = fs::file_time_type::clock::now() - grenzen_.Lebensdauer;
    for (fs::directory_iterator it(zwischenspeicher_, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        // A separate error code per entry, so one unreadable file does not end the loop over the
        // others.
        std::error_code f;
        if (!it->is_regular_file(f) || f) continue;
        auto zeit = it->last_write_time(f);
        if (!f && zeit < grenze) fs::remove(it->path(), f);
    }
}

// Returns the size of the copy and whether it came from the cache. Several threads run this at
// once, also for entries with the same hash.
std::pair<std::int64_t, bool> Paketlader::EinesAsync(const Spiegelpaket& paket, const fs::path& ziel,
                                                     std::stop_token stop) {
    const std::string adresse = Adresse(paket);
    const auto verfahren = Verfahren(paket);
    const fs::path cache = zwischenspeicher_ / Schluessel(paket);
    fs::create_directories(zwischenspeicher_);
    // A cached file is hashed again at each use; a damaged one does not match and is downloaded
    // anew.
    bool ausCache = fs::is_regular_file(cache) && StimmtAsync(cache, paket, stop);
    if (!ausCache) {
        // The random part keeps apart downloads for the same cache key, for example two entries
        // with the same hash but different file names.
        Teildatei teil{cache.string() + "." + hex(plattform::Zufall::Ziehe(16)) + ".teil"};
        {
            // "x" fails if the file already exists, and "e" keeps the handle from being inherited
            // by programs started meanwhile.
            auto* datei = std::fopen(teil.Pfad.c_str(), "wbxe");
            if (!datei) throw plattform::EinAusgabeFehler("Die Datei " + teil.Pfad.string() + " lässt sich nicht anlegen.");
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> halter(datei, &std::fclose);
            std::vector<char> puffer;
            puffer.reserve(Puffer);
            plattform::Hasher hasher(verfahren);
            std::uint64_t laenge = 0;
            auto schreibe = [&] {
                if (!puffer.empty() && std::fwrite(puffer.data(), 1, puffer.size(), datei) != puffer.size())
                    throw plattform::EinAusgabeFehler("Die Datei " + teil.Pfad.string() + " lässt sich nicht schreiben.");
                puffer.clear();
            };
            quelle_->OeffnenAsync(
                adresse,
                [&](std::string_view stueck) {
                    // Counted and checked before the piece is stored, so an oversized package
                    // stops early instead of filling the disk. Exactly the limit is still allowed.
                    laenge += stueck.size();
                    if (laenge > grenzen_.ProPaket)
                        throw plattform::UngueltigeDaten(bezeichnung(paket) + " ist grösser als " +
                                                         std::to_string(grenzen_.ProPaket / 1048576) + " MB.");
                    hasher.Dazu(stueck);
                    // Splits a piece at the block boundary: with 80000 bytes waiting and 5000
                    // arriving, 1920 fill the block, which is written, and 3080 stay for the next
                    // one.
                    while (!stueck.empty()) {
                        auto n = std::min(stueck.size(), Puffer - puffer.size());
                        puffer.insert(puffer.end(), stueck.begin(), stueck.begin() + static_cast<std::ptrdiff_t>(n));
                        stueck.remove_prefix(n);
                        if (puffer.size() == Puffer) schreibe();
                    }
                },
                stop);
            // Writes the last, partly filled block.
            schreibe();
            // Write errors may show only when the stream is flushed. The result of fclose is
            // dropped by the holder, so this has to be checked here.
            if (std::fflush(datei) != 0)
                throw plattform::EinAusgabeFehler("Die Datei " + teil.Pfad.string() + " lässt sich nicht schreiben.");
            // Must come before the rename: a download with the wrong hash then never gets the
            // cache name.
            if (hasher.ErgebnisHex() != plattform::Text::Klein(paket.Hash))
                throw plattform::UngueltigeDaten(bezeichnung(paket) + ": die Prüfsumme (" + paket.HashArt +
                                                 ") stimmt nicht mit der Sperrdatei überein – nicht gebaut.");
        }
        // The file is closed by the end of the block above. Source and target share a folder, so
        // the rename replaces an older cache file in one step and other threads see no
        // half-written one.
        fs::rename(teil.Pfad, cache);
        teil.Behalten = true;
    }
    fs::last_write_time(cache, fs::file_time_type::clock::now());
    const fs::path ordner = ziel / paket.Quelle;
    fs::create_directories(ordner);
    const fs::path kopie = ordner / paket.Datei;
    fs::copy_file(cache, kopie, fs::copy_options::overwrite_existing);
    if (paket.Quelle == "crates") plattform::Datei::Ersetze(kopie.string() + ".sha256", std::string_view(paket.Hash));
    return {static_cast<std::int64_t>(fs::file_size(kopie)), ausCache};
}

std::vector<Spiegelpaket> Paketlader::MitNugetKatalogAsync(const std::vector<Spiegelpaket>& pakete,
                                                         std::stop_token stop) const {
    // Applies to the bytes received and again to the unpacked text, so a small compressed answer
    // cannot grow without bound.
    constexpr std::uint64_t hoechstens = 16 * 1048576;
    auto hole = [&](const std::string& adresse) {
        std::string inhalt;
        quelle_->OeffnenAsync(
            adresse,
            [&](std::string_view stueck) {
                if (inhalt.size() + stueck.size() > hoechstens)
                    throw plattform::UngueltigeDaten(adresse + " ist zu gross.");
                inhalt.append(stueck);
            },
            stop);
        // The source does not decompress, so gzip is recognised by its first two bytes and
        // unpacked here. Other content is returned as received.
        if (inhalt.size() >= 2 && static_cast<unsigned char>(inhalt[0]) == 0x1f && static_cast<unsigned char>(inhalt[1]) == 0x8b) {
            auto roh = plattform::Gzip::Entpacke(plattform::AlsBytes(inhalt), hoechstens);
            inhalt.assign(roh.begin(), roh.end());
        }
        return inhalt;
    };
    std::vector<Spiegelpaket> ergebnis;
    for (const auto& p : pakete) {
        // Needs two requests per package: the registration entry names the catalogue address, and
        // the catalogue supplies the completed entries.
        auto katalog = modell::Paketspiegel::NugetKatalogAus(hole(modell::Paketspiegel::NugetRegistrierung(p)));
        if (!katalog) throw plattform::UngueltigeDaten(bezeichnung(p) + ": die Registry nennt keinen Katalogeintrag.");
        auto mit = modell::Paketspiegel::MitNugetKatalog(p, hole(*katalog));
        if (mit.Fehler) throw plattform::UngueltigeDaten(*mit.Fehler);
        ergebnis.insert(ergebnis.end(), mit.Pakete.begin(), mit.Pakete.end());
    }
    return ergebnis;
}

Paketlader::Geladen Paketlader::LadenAsync(const std::vector<Spiegelpaket>* pakete, const fs::path& ziel,
                                           std::stop_token stop) {
    if (!pakete) throw plattform::ArgumentFehler("Die Paketliste fehlt.", "pakete");
    if (pakete->size() > grenzen_.Pakete)
        throw plattform::UngueltigeDaten("Mehr als " + std::to_string(grenzen_.Pakete) + " Pakete.");
    // Every entry is checked before the first download, so a bad one at the end of the list does
    // not leave a half-filled target.
    for (const auto& p : *pakete) Adresse(p);
    for (const auto& p : *pakete)
        if (auto grund = modell::Paketspiegel::Ladbar(p)) throw plattform::UngueltigeDaten(*grund);

    // A package named twice (several lock files pin it) is loaded once.
    std::vector<const Spiegelpaket*> einmal;
    // The file name and source belong to the key, because the same content under two names needs
    // two copies in the target.
    std::set<std::tuple<std::string, std::string, std::string>> gesehen;
    for (const auto& p : *pakete)
        if (gesehen.emplace(Schluessel(p), p.Quelle, p.Datei).second) einmal.push_back(&p);

    fs::create_directories(zwischenspeicher_);
    // Runs before the workers start, so it cannot delete a partial file that one of them is
    // writing.
    Aufraeumen();

    std::atomic<std::size_t> naechstes{0};
    std::atomic<std::uint64_t> gesamt{0};
    std::atomic<std::int32_t> ausCache{0};
    // Joins two reasons to stop: the callback passes on the caller's request, and a failing worker
    // sets it itself. The caller's own token is left untouched.
    std::stop_source abbruch;
    std::stop_callback weiter(stop, [&] { abbruch.request_stop(); });
    std::mutex fehlerSperre;
    std::exception_ptr fehler;
    auto arbeite = [&] {
        for (;;) {
            // Hands each index to exactly one worker without a lock.
            std::size_t i = naechstes.fetch_add(1);
            if (i >= einmal.size() || abbruch.stop_requested()) return;
            try {
                auto [bytes, cache] = EinesAsync(*einmal[i], ziel, abbruch.get_token());
                // fetch_add returns the old total, so the size is added once more: 900 before and
                // 200 new are compared as 1100. The check follows the copy, so the file that
                // exceeds the limit is already in the target.
                if (gesamt.fetch_add(static_cast<std::uint64_t>(bytes)) + static_cast<std::uint64_t>(bytes) >
                    grenzen_.Zusammen)
                    throw plattform::UngueltigeDaten("Die Pakete sind zusammen grösser als " +
                                                     std::to_string(grenzen_.Zusammen / 1073741824) + " GB.");
                if (cache) ++ausCache;
            } catch (...) {
                std::lock_guard lock(fehlerSperre);
                // Keeps only the first error. Those that follow are often mere cancellations
                // caused by it and would hide the cause.
                if (!fehler) fehler = std::current_exception();
                abbruch.request_stop();
                return;
            }
        }
    };
    {
        // The threads are joined at the end of this block. Only after that are the error and the
        // counters final, and the captured locals outlive their users. An empty list starts no
        // thread and yields zeros.
        std::vector<std::jthread> arbeiter;
        for (std::size_t i = 0; i < std::min(grenzen_.Gleichzeitig, einmal.size()); ++i) arbeiter.emplace_back(arbeite);
    }
    // A stop by the caller takes precedence over a stored error, which may just be its
    // consequence.
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    if (fehler) std::rethrow_exception(fehler);
    return {.Bytes = static_cast<std::int64_t>(gesamt.load()), .AusZwischenspeicher = ausCache.load()};
}

}  // namespace orvane::helfer
