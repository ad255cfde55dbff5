#pragma once

// The user's folders on Linux, after the XDG base directory rules: a variable counts only when it
// holds an absolute path, otherwise the default below the home folder applies.
//
// Tests redirect them with `Ordner::Umlenkung`, which holds for the whole process while it lives;
// a nested one replaces the outer one as a whole and restores it when it ends. A redirected
// profile stands for a whole fake user: the folders below it follow it and the real user's XDG
// variables are not read.

#include <filesystem>
#include <optional>

namespace orvane::plattform {

class Ordner {
public:
    // $HOME, else the home folder of the password database.
    static std::filesystem::path Profil();
    // Application data (settings): $XDG_CONFIG_HOME, else ~/.config.
    static std::filesystem::path Anwendungsdaten();
    // Local application data: $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path LokaleDaten();
    // The system's temporary folder: $TMPDIR, else /tmp.
    static std::filesystem::path Temp();
    // The user's cache: $XDG_CACHE_HOME, else ~/.cache.
    static std::filesystem::path Cache();

    struct Ziele {
        std::optional<std::filesystem::path> Profil{};
        std::optional<std::filesystem::path> Anwendungsdaten{};
        std::optional<std::filesystem::path> LokaleDaten{};
        std::optional<std::filesystem::path> Temp{};
        std::optional<std::filesystem::path> Cache{};
    };

    class Umlenkung {
    public:
        explicit Umlenkung(Ziele ziele);
        ~Umlenkung();
        Umlenkung(const Umlenkung&) = delete;
        Umlenkung& operator=(const Umlenkung&) = delete;

    private:
        std::optional<Ziele> vorher_;
    };
};

}  // namespace orvane::plattform
