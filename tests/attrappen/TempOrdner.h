#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace orvane::attrappen {

// A fresh folder below the system's temporary folder, removed with everything in it at the end.
class TempOrdner {
public:
    TempOrdner();
    ~TempOrdner();
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;

    const std::filesystem::path& Pfad() const { return pfad_; }
    std::filesystem::path operator/(std::string_view name) const { return pfad_ / name; }

    // Writes a file below the folder (creating its parent folders) and returns its path.
    std::filesystem::path Schreibe(std::string_view name, std::string_view inhalt) const;
    static std::string Lies(const std::filesystem::path& datei);
    // Every entry below a folder with its content, links as "-> target", folders as "/": what a
    // test compares to see that nothing was written there.
    static std::map<std::string, std::string> Abbild(const std::filesystem::path& ordner);

private:
    std::filesystem::path pfad_;
};

}  // namespace orvane::attrappen
