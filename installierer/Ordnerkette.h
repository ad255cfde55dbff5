#pragma once

// The folders from the machine's root down to one of the installer's folders. sudo runs the
// program in the program folder for the user without a password, so a single folder on the way
// that someone else may write (or a link someone may turn) hands that user root. Set-up therefore
// checks the whole chain, and creates what is missing with an explicit mode; every order checks
// it again before it follows a link on the way.

#include <filesystem>
#include <string>
#include <vector>

#include "installierer/Ordnergriff.h"

namespace orvane::installierer {

class Ordnerkette {
public:
    // The installer's own folders start at the first one with this name.
    static constexpr const char* EigenerAnfang = "Orvane";

    // Checks every folder from `wurzel` down to `ordner`: each must be a folder, belong to the
    // running user (root) and be writable neither by its group nor by others; above the
    // installer's own folders a shared folder with the sticky bit passes. A link of root's is
    // followed and the chain checked on from its target the same way; a link that stands for
    // one of the installer's own folders points to a folder that passes without the sticky
    // exception and is never mended. Any other link fails. A missing folder is created with 0755.
    // From the first folder named "Orvane" on, the folders are the installer's own: one of root's
    // that others may write is set to 0755, its path added to `gesichert`. Any other failure
    // raises UngueltigeOperation naming the folder, before anything below it is created.
    // Returns where the folder really is: every link on the way resolved.
    static std::filesystem::path Sichere(const std::filesystem::path& wurzel, const std::filesystem::path& ordner,
                                         std::vector<std::string>& gesichert);

    // Where `ordner` really is, for a run that carries out an order: creates and mends nothing.
    // Every link on the way must pass as at set-up; a chain with a link in it must pass as a
    // whole (UngueltigeOperation naming the folder otherwise). A chain without a link is taken as
    // set-up left it. What is missing is appended by name.
    static std::filesystem::path Ziel(const std::filesystem::path& wurzel, const std::filesystem::path& ordner);

    // The folders that hold `echt` (a path as `Ziel` returned it, its links resolved), from
    // `wurzel` down, each opened from the one before without following a link: what goes through
    // them is what the check saw. No folders when one on the way is missing. A name on the way
    // that is no longer a folder (turned into a link since the check) raises UngueltigeOperation.
    struct Griffe {
        std::vector<Ordnergriff> Ordner;
        std::filesystem::path Pfad;
    };
    static Griffe Oeffne(const std::filesystem::path& wurzel, const std::filesystem::path& echt);
};

}  // namespace orvane::installierer
