/*
 * Keeps one small note per build order that holds the absolute target folder, and works out where
 * a result file may land below such a folder. Writing, reading and deleting all build the note's
 * path through `Datei`, so they meet at the same file and share no other state. `Zieldatei` stands
 * apart from the notes: it only compares path text.
 */
#include "kunde/Fremdbauziele.h"

#include <system_error>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::kunde {

namespace {

// On an error the path comes back unchanged and may still be relative; `Lies` refuses such a text
// when it reads the note.
std::filesystem::path Absolut(const std::filesystem::path& pfad) {
    std::error_code fehler;
    auto voll = std::filesystem::absolute(pfad, fehler);
    return fehler ? pfad : voll;
}

}  // namespace

std::filesystem::path Fremdbauziele::Datei(const std::filesystem::path& basis, std::int64_t nr) {
    return basis / "fremdbau" / (std::to_string(nr) + ".ziel");
}

void Fremdbauziele::Merken(const std::filesystem::path& basis, std::int64_t nr, const std::filesystem::path& ziel) {
    plattform::Datei::Ersetze(Datei(basis, nr), Absolut(ziel).string());
}

std::optional<std::string> Fremdbauziele::Lies(const std::optional<std::filesystem::path>& basis, std::int64_t nr) {
    if (!basis) return std::nullopt;
    auto datei = Datei(*basis, nr);
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(datei, fehler)) return std::nullopt;
    try {
        auto inhalt = plattform::Datei::LiesText(datei);
        std::string text(plattform::Text::Getrimmt(inhalt));
        if (text.empty() || !std::filesystem::path(text).is_absolute()) return std::nullopt;
        return text;
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    }
}

void Fremdbauziele::Vergessen(const std::optional<std::filesystem::path>& basis, std::int64_t nr) {
    if (!basis) return;
    std::error_code fehler;
    std::filesystem::remove(Datei(*basis, nr), fehler);
}

std::filesystem::path Fremdbauziele::Zieldatei(const std::filesystem::path& ziel, std::string_view name) {
    // Trailing slashes go so that the prefix test can add exactly one. With target "/a/out/", the
    // name "x/../y.txt" gives "/a/out/y.txt" and passes, while "../out2/y.txt" gives
    // "/a/out2/y.txt", which does not begin with "/a/out/" and is refused.
    auto wurzel = Absolut(ziel).lexically_normal().string();
    while (wurzel.size() > 1 && wurzel.back() == '/') wurzel.pop_back();
    auto pfad = (std::filesystem::path(wurzel) / std::string(name)).lexically_normal().string();
    // lexically_normal resolves "." and ".." the way the target's absolute form would.
    if (pfad.starts_with(wurzel + "/") && pfad.size() > wurzel.size() + 1)
        return pfad;
    // An absolute name lands here too unless it points below the target, because joining it
    // discards the root in front.
    throw plattform::UngueltigeDaten(std::string(name) + " läge ausserhalb von " + ziel.string() + ".");
}

}  // namespace orvane::kunde
