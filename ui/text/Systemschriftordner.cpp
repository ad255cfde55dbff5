/*
 * Builds the list of font folders for a system kind and narrows it to those that exist. Fuer puts
 * the candidates together from an environment lookup, a home path and a folder lister that are all
 * passed in, so it reads no system state itself. Ermittle supplies the real ones, with Unterordner
 * as the lister, and checks each candidate on disk. The order in which candidates are added is the
 * search order and survives the removal of duplicates.
 */
#include "ui/text/Systemschriftordner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ui/grafik/Argumente.h"

namespace orvane::ui {

namespace {

// An unset value and one of nothing but whitespace count the same.
bool Leer(const std::optional<std::string>& s) {
    return !s || std::all_of(s->begin(), s->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool Absolut(const std::optional<std::string>& s) { return !Leer(s) && (*s)[0] == '/'; }

// Trailing separators go first, so "/usr/share/" and "/usr/share" give the same path and can be
// recognised as duplicates. A base of "/" shrinks to nothing and still yields "/fonts".
std::string Verbinde(std::string basis, const std::string& teil, char trenner) {
    while (!basis.empty() && basis.back() == trenner) basis.pop_back();
    return basis + trenner + teil;
}

// Folds ASCII letters alone; other bytes stay as they are, whatever the locale.
std::string Klein(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Keeps the first of equal entries in its original spelling; the folded form serves just for
// comparing.
std::vector<std::string> OhneDoppelte(const std::vector<std::string>& liste, bool ohneGrossKlein) {
    std::vector<std::string> aus, schluessel;
    for (const auto& s : liste) {
        const auto k = ohneGrossKlein ? Klein(s) : s;
        if (std::find(schluessel.begin(), schluessel.end(), k) != schluessel.end()) continue;
        schluessel.push_back(k);
        aus.push_back(s);
    }
    return aus;
}

}  // namespace

// Settled at compile time. Kind 4 is not among the results, so its folders are reached through a
// direct call of Fuer.
std::int32_t Systemschriftordner::Aktuelle() {
#if defined(_WIN32)
    return 1;
#elif defined(__APPLE__)
    return 3;
#elif defined(__ANDROID__)
    return 5;
#else
    return 2;
#endif
}

std::vector<std::string> Systemschriftordner::Fuer(std::int32_t art, const Umgebung& umgebung,
                                                   const std::optional<std::string>& heim, const Lister& lister) {
    if (!umgebung) FehltArgument("umgebung");
    if (!heim) FehltArgument("heim");
    const bool mitHeim = !Leer(heim);
    std::vector<std::string> ordner;
    switch (art) {
        case 1: {
            if (const auto w = umgebung("WINDIR"); !Leer(w)) ordner.push_back(Verbinde(*w, "Fonts", '\\'));
            if (const auto l = umgebung("LOCALAPPDATA"); !Leer(l))
                ordner.push_back(Verbinde(*l, "Microsoft\\Windows\\Fonts", '\\'));
            break;
        }
        case 2: {
            // A relative XDG_DATA_HOME is treated like an unset one and gives way to the home
            // folder.
            if (const auto d = umgebung("XDG_DATA_HOME"); Absolut(d))
                ordner.push_back(Verbinde(*d, "fonts", '/'));
            else if (mitHeim)
                ordner.push_back(Verbinde(Verbinde(*heim, ".local/share", '/'), "fonts", '/'));
            auto dirs = umgebung("XDG_DATA_DIRS");
            if (Leer(dirs)) dirs = "/usr/local/share:/usr/share";
            std::size_t anfang = 0;
            // Splits at colons. Without a further colon the piece runs to the end, and the next
            // start lies past the size, which ends the loop. Empty pieces, as from "a::b", fail
            // the Absolut check.
            while (anfang <= dirs->size()) {
                const auto ende = std::min(dirs->find(':', anfang), dirs->size());
                const std::optional<std::string> teil = dirs->substr(anfang, ende - anfang);
                if (Absolut(teil)) ordner.push_back(Verbinde(*teil, "fonts", '/'));
                anfang = ende + 1;
            }
            if (mitHeim) ordner.push_back(Verbinde(*heim, ".fonts", '/'));
            break;
        }
        case 3: {
            ordner.push_back("/System/Library/Fonts");
            ordner.push_back("/Library/Fonts");
            if (mitHeim) ordner.push_back(Verbinde(*heim, "Library/Fonts", '/'));
            // The lister is optional; without it the asset folders are left out.
            if (lister) {
                static const std::string kVorsilbe = "com_apple_MobileAsset_Font";
                for (const auto& u : lister("/System/Library/AssetsV2")) {
                    auto name = u;
                    while (!name.empty() && name.back() == '/') name.pop_back();
                    // The last path component, taken after trailing slashes are gone, decides the
                    // match; the folder is added under the path the lister gave.
                    name = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
                    if (name.size() >= 26 && name.starts_with(kVorsilbe)) ordner.push_back(u);
                }
            }
            break;
        }
        case 4:
            ordner.push_back("/System/Library/Fonts");
            break;
        case 5:
            ordner.push_back("/system/fonts");
            break;
        default:
            break;
    }
    // Kind 1 compares without regard to ASCII case, the others exactly.
    return OhneDoppelte(ordner, art == 1);
}

std::vector<std::string> Systemschriftordner::Unterordner(const std::string& ordner) {
    std::vector<std::string> aus;
    std::error_code fehler;
    std::filesystem::directory_iterator it(ordner, fehler);
    if (fehler) return aus;
    for (; it != std::filesystem::directory_iterator(); it.increment(fehler)) {
        // A separate error code, so that one entry whose type cannot be read is passed over
        // without counting as a failed listing.
        std::error_code f;
        if (it->is_directory(f)) aus.push_back(it->path().string());
    }
    // An error while advancing ends the loop; what was gathered by then is dropped, so the caller
    // gets a full list or none.
    if (fehler) aus.clear();
    return aus;
}

std::vector<std::string> Systemschriftordner::Ermittle() {
    const auto umgebung = [](const std::string& name) -> std::optional<std::string> {
        const char* wert = std::getenv(name.c_str());
        return wert ? std::optional<std::string>(wert) : std::nullopt;
    };
    // An unset HOME becomes an empty string, because Fuer takes an absent home as a missing
    // argument.
    const char* heim = std::getenv("HOME");
    std::vector<std::string> aus;
    for (const auto& o : Fuer(Aktuelle(), umgebung, std::string(heim ? heim : ""), Unterordner)) {
        std::error_code f;
        if (std::filesystem::is_directory(o, f)) aus.push_back(o);
    }
    return aus;
}

}  // namespace orvane::ui
