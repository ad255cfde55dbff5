#pragma once

// A lazy depth-first walk over a folder tree: the folder itself first, then each subfolder's walk
// in the order the system lists them, down to a fixed depth. Subfolders whose name starts with "."
// are not entered, links to folders are followed as folders. A folder that cannot be listed ends
// the walk below it; the folder itself has been yielded already.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::einrichtung {

class Ordnerebenen {
public:
    Ordnerebenen(std::string ordner, int tiefe);

    // The next folder, or null at the end. Lists a folder only when the walk reaches it.
    std::optional<std::string> Naechster();

private:
    struct Stufe {
        std::filesystem::directory_iterator Lauf;
        int Tiefe;
    };
    // Opens the listing of `ordner` when it may be entered.
    void betrete(const std::string& ordner, int tiefe);

    std::optional<std::string> start_;
    int starttiefe_;
    std::vector<Stufe> stapel_{};
};

}  // namespace orvane::einrichtung
