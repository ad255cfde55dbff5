#include "modell/arbeit/Projektname.h"

#include <array>
#include <string_view>

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

// The address form is a fixed pattern; every part of it is delimited by the first '/', '@' or ':'
// that follows, so it is matched here by hand instead of through a pattern engine.
namespace {

bool IstNamenszeichen(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

bool NurNamenszeichen(std::string_view teil) {
    if (teil.empty()) return false;
    for (char c : teil)
        if (!IstNamenszeichen(c)) return false;
    return true;
}

bool OhneLeerraum(std::string_view teil) {
    std::size_t pos = 0;
    while (pos < teil.size())
        if (Text::IstLeerraum(Text::NaechstesZeichen(teil, pos))) return false;
    return true;
}

// "owner/repository", optionally followed by ".git" and one slash.
std::optional<std::string> AusPfad(std::string_view pfad) {
    auto strich = pfad.find('/');
    if (strich == std::string_view::npos) return std::nullopt;
    auto besitzer = pfad.substr(0, strich);
    auto ablage = pfad.substr(strich + 1);
    if (!ablage.empty() && ablage.back() == '/') ablage.remove_suffix(1);
    if (!NurNamenszeichen(besitzer) || !NurNamenszeichen(ablage)) return std::nullopt;
    // The repository part matches as little as possible, so one trailing ".git" goes, as long
    // as something is left before it.
    constexpr std::string_view git = ".git";
    if (ablage.size() > git.size() && ablage.substr(ablage.size() - git.size()) == git)
        ablage.remove_suffix(git.size());
    return std::string(besitzer) + "/" + std::string(ablage);
}

// scheme://[user@]host[:port]/ : the host segment runs up to the first slash.
std::optional<std::string> AlsUrl(std::string_view text) {
    constexpr std::array<std::string_view, 4> schemata{"http://", "https://", "ssh://", "git://"};
    for (auto schema : schemata) {
        if (text.substr(0, schema.size()) != schema) continue;
        auto rest = text.substr(schema.size());
        auto strich = rest.find('/');
        if (strich == std::string_view::npos || strich == 0) return std::nullopt;
        return AusPfad(rest.substr(strich + 1));
    }
    return std::nullopt;
}

// user@host: without a scheme; the user holds no '@', the host no ':', neither white space.
std::optional<std::string> AlsKurzform(std::string_view text) {
    auto at = text.find('@');
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    auto doppelpunkt = text.find(':', at + 1);
    if (doppelpunkt == std::string_view::npos || doppelpunkt == at + 1) return std::nullopt;
    if (!OhneLeerraum(text.substr(0, at)) || !OhneLeerraum(text.substr(at + 1, doppelpunkt - at - 1)))
        return std::nullopt;
    return AusPfad(text.substr(doppelpunkt + 1));
}

}  // namespace

std::optional<std::string> Projektname::AusRemote(const std::optional<std::string>& remote) {
    if (Text::IstNullOderLeer(remote)) return std::nullopt;
    auto text = Text::Getrimmt(*remote);
    if (auto name = AlsUrl(text)) return name;
    return AlsKurzform(text);
}

}  // namespace orvane::modell
