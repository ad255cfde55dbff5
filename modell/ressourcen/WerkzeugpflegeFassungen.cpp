// Version rules of tool care: requests, versions in query output, matches, ordering, the .NET SDK
// roll-forward and the versions that a repository's own files ask for.

#include <algorithm>
#include <tuple>

#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::JsonWert;
using plattform::Regex;

namespace {

// The first character must be a digit and the whole text has at most 40 characters. Blanks and
// slashes are outside the set.
const Regex& Fassungsmuster() {
    static const Regex muster("^[0-9][0-9A-Za-z.+-]{0,39}$");
    return muster;
}
// The look-behind keeps a match from starting inside a word or a longer number, and a leading "v"
// stays out of group 1. "v20.11.1" gives "20.11.1", "abc1.2" gives nothing, and a number without a
// dot is not taken for a version.
const Regex& Zeilenfassung() {
    static const Regex muster(R"((?<![\w.])v?(\d+\.\d+(?:\.\d+)*(?:-[0-9A-Za-z.]+)?))");
    return muster;
}
const Regex& GoToolchain() {
    static const Regex muster(R"((?m)^toolchain\s+go([0-9][0-9.]*)\s*$)");
    return muster;
}
const Regex& GoFassung() {
    static const Regex muster(R"((?m)^go\s+([0-9][0-9.]*)\s*$)");
    return muster;
}
const Regex& RustKanal() {
    static const Regex muster(R"x((?m)^\s*channel\s*=\s*"([0-9][0-9.]*)")x");
    return muster;
}
const Regex& MavenRelease() {
    static const Regex muster(R"(<(?:maven\.compiler\.release|release)>\s*([0-9.]+)\s*</)");
    return muster;
}

// A whole number of decimal digits only that fits a signed 32-bit number.
std::optional<std::int32_t> Ganzzahl(std::string_view text) {
    // Ten digits at most keep the 64-bit sum far from overflow; the check against INT32_MAX then
    // refuses values such as 9999999999.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t wert = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        wert = wert * 10 + (c - '0');
    }
    if (wert > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(wert);
}

struct Zerlegt {
    std::vector<std::int32_t> Zahlen;
    bool Zusatz = false;
};

// Splits for comparison only. "10.0.100-rc.1" gives 10, 0, 100 with Zusatz set, since everything
// from the first hyphen on is cut off. A piece that is no number counts as 0 instead of failing.
Zerlegt Zerlege(std::string_view text) {
    Zerlegt z;
    auto strich = text.find('-');
    z.Zusatz = strich != std::string_view::npos;
    for (auto stueck : plattform::Text::Teile(text.substr(0, strich), '.')) z.Zahlen.push_back(Ganzzahl(stueck).value_or(0));
    return z;
}

std::optional<std::string> Gruppe1(const Regex& muster, std::string_view text) {
    auto treffer = muster.Suche(text);
    if (!treffer) return std::nullopt;
    auto gruppe = treffer->Gruppe(1);
    if (!gruppe) return std::nullopt;
    return std::string(*gruppe);
}

Werkzeugpflege::Bedarf GlobalJson(std::string_view inhalt) {
    // .NET tools write global.json with comments and trailing commas.
    JsonWert wurzel;
    try {
        wurzel = plattform::Json::LiesNachsichtig(inhalt);
    } catch (const plattform::JsonFehler&) {
        // A broken file counts as one that asks for nothing, so the caller gets an empty demand
        // and no exception.
        return {};
    }
    if (!wurzel.is_object()) return {};
    auto sdk = wurzel.find("sdk");
    if (sdk == wurzel.end() || !sdk->is_object()) return {};
    auto text = [&](const char* schluessel) -> std::optional<std::string> {
        auto it = sdk->find(schluessel);
        if (it == sdk->end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto fassung = text("version");
    // The file has to name a concrete version. The word "neueste" passes GueltigeFassung and so
    // needs its own refusal.
    if (!Werkzeugpflege::GueltigeFassung(fassung) || fassung == "neueste") return {};
    return {.Gefunden = true, .Fassung = fassung, .RollForward = text("rollForward")};
}

}  // namespace

// Accepts the word "neueste" or a text that fits the pattern. The pattern alone would let "1..2"
// through, hence the extra search for two dots in a row.
bool Werkzeugpflege::GueltigeFassung(std::optional<std::string_view> text) {
    if (!text) return false;
    if (*text == "neueste") return true;
    return Fassungsmuster().Passt(*text) && text->find("..") == std::string_view::npos;
}

// Takes the first version of each line, keeps the order of the output and drops repeats, so a tool
// that names its version on two lines yields one element.
std::vector<std::string> Werkzeugpflege::Fassungen(std::string_view ausgabe) {
    std::vector<std::string> fassungen;
    for (auto zeile : plattform::Text::Teile(ausgabe, '\n')) {
        auto fassung = Gruppe1(Zeilenfassung(), zeile);
        if (fassung && std::find(fassungen.begin(), fassungen.end(), *fassung) == fassungen.end())
            fassungen.push_back(std::move(*fassung));
    }
    return fassungen;
}

// A wish may be shorter than the version, but it ends at a dot: "3.12" is met by "3.12.4" and not
// by "3.120".
bool Werkzeugpflege::Passt(std::string_view fassung, std::string_view wunsch) {
    if (fassung == wunsch) return true;
    // The length test comes first because it makes the index wunsch.size() valid.
    return fassung.size() > wunsch.size() && fassung.starts_with(wunsch) && fassung[wunsch.size()] == '.';
}

// Compares number by number, so 1.10 is newer than 1.9. Missing numbers count as 0, which makes
// 1.2 and 1.2.0 equal and neither of them newer.
bool Werkzeugpflege::Neuer(std::string_view a, std::string_view b) {
    auto x = Zerlege(a), y = Zerlege(b);
    auto laenge = std::max(x.Zahlen.size(), y.Zahlen.size());
    for (std::size_t i = 0; i < laenge; ++i) {
        auto p = i < x.Zahlen.size() ? x.Zahlen[i] : 0;
        auto q = i < y.Zahlen.size() ? y.Zahlen[i] : 0;
        if (p != q) return p > q;
    }
    // With equal numbers, a version without a suffix is newer than one with it: 2.0.0 beats
    // 2.0.0-rc.1. The suffix texts themselves are not compared.
    return !x.Zusatz && y.Zusatz;
}

// Needs exactly three whole numbers. A preview such as "9.0.100-rc.1" has four pieces and
// "9.0.100-preview" a third that is no number, so neither is found.
Werkzeugpflege::SdkTeile Werkzeugpflege::Teile(std::string_view text) {
    auto stuecke = plattform::Text::Teile(text, '.');
    if (stuecke.size() != 3) return {};
    auto major = Ganzzahl(stuecke[0]), minor = Ganzzahl(stuecke[1]), patch = Ganzzahl(stuecke[2]);
    if (!major || !minor || !patch) return {};
    return {.Gefunden = true, .Major = *major, .Minor = *minor, .Patch = *patch};
}

// Asks whether some installed SDK would do, not which one gets picked, so each "latest" rule is
// tested like its plain twin. The hundreds of the patch number are the feature band: for 8.0.204,
// "latestPatch" accepts 8.0.210 (band 2, 210 >= 204) and refuses 8.0.301 (band 3), which "feature"
// accepts.
bool Werkzeugpflege::DotnetErfuellt(std::string_view soll, std::optional<std::string_view> rollForward,
                                    const std::vector<std::string>& installiert) {
    auto r = Teile(soll);
    if (!r.Gefunden) return false;
    std::string_view regel = rollForward.value_or("latestPatch");
    for (const auto& fassung : installiert) {
        auto i = Teile(fassung);
        if (!i.Gefunden) continue;
        // Stays false under a rule that none of the branches knows, so such a rule is met by no
        // SDK.
        bool erfuellt = false;
        if (regel == "patch" || regel == "latestPatch")
            erfuellt = i.Major == r.Major && i.Minor == r.Minor && i.Patch / 100 == r.Patch / 100 && i.Patch >= r.Patch;
        else if (regel == "feature" || regel == "latestFeature")
            erfuellt = i.Major == r.Major && i.Minor == r.Minor && i.Patch >= r.Patch;
        else if (regel == "minor" || regel == "latestMinor")
            erfuellt = i.Major == r.Major && std::tie(i.Minor, i.Patch) >= std::tie(r.Minor, r.Patch);
        else if (regel == "major" || regel == "latestMajor")
            erfuellt = std::tie(i.Major, i.Minor, i.Patch) >= std::tie(r.Major, r.Minor, r.Patch);
        else if (regel == "disable")
            erfuellt = i.Major == r.Major && i.Minor == r.Minor && i.Patch == r.Patch;
        if (erfuellt) return true;
    }
    return false;
}

// The bare file name alone picks the reader; folders in front of it are ignored, with either kind
// of slash.
Werkzeugpflege::Bedarf Werkzeugpflege::BedarfAus(std::string_view datei, std::string_view inhalt) {
    std::string pfad(datei);
    std::replace(pfad.begin(), pfad.end(), '\\', '/');
    auto schraeg = pfad.rfind('/');
    auto name = schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);

    std::optional<std::string> kandidat;
    if (name == ".nvmrc" || name == ".node-version" || name == ".python-version") {
        // The first line that is neither blank nor a "#" comment decides, even if it holds no
        // version: "lts/iron" is taken here and refused by the check at the end.
        for (auto zeile : plattform::Text::Teile(inhalt, '\n')) {
            auto t = plattform::Text::Getrimmt(zeile);
            if (t.empty() || t.starts_with('#')) continue;
            // Strips leading "v"s, so "v20.11" becomes "20.11". For a text of nothing but "v" the
            // search returns npos, which min cuts down to the length.
            t.remove_prefix(std::min(t.find_first_not_of('v'), t.size()));
            kandidat = std::string(t);
            break;
        }
    } else if (name == "go.mod") {
        kandidat = Gruppe1(GoToolchain(), inhalt);
        // The toolchain line wins; the go line is read only when there is none.
        if (!kandidat) kandidat = Gruppe1(GoFassung(), inhalt);
    } else if (name == "pom.xml") {
        kandidat = Gruppe1(MavenRelease(), inhalt);
        if (kandidat) {
            kandidat = std::string(plattform::Text::Getrimmt(*kandidat));
            // Old Java numbering: "1.8" means release 8, so the leading "1." goes.
            if (kandidat->size() >= 2 && kandidat->starts_with("1.")) kandidat = kandidat->substr(2);
        }
    } else if (name == "rust-toolchain.toml") {
        kandidat = Gruppe1(RustKanal(), inhalt);
    } else if (name == "global.json") {
        return GlobalJson(inhalt);
    } else {
        return {};
    }
    if (!GueltigeFassung(kandidat) || kandidat == "neueste") return {};
    return {.Gefunden = true, .Fassung = kandidat};
}

}  // namespace orvane::modell
