#pragma once

#include <filesystem>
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

private:
    std::filesystem::path pfad_;
};

}  // namespace orvane::attrappen
