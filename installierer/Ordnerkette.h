#pragma once

// The folders from the machine's root down to one of the installer's folders. sudo runs the
// program in the program folder for the user without a password, so a single folder on the way
// that someone else may write (or a link someone may turn) hands that user root. Set-up therefore
// checks the whole chain, and creates what is missing with an explicit mode.

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::installierer {

class Ordnerkette {
public:
    // The installer's own folders start at the first one with this name.
    static constexpr const char* EigenerAnfang = "Orvane";

    // Checks every folder from `wurzel` down to `ordner`: each must be a folder, belong to the
    // running user (root) and be writable neither by its group nor by others; above the
    // installer's own folders a shared folder with the sticky bit passes, and a link of root's is
    // followed, the chain checked on from its target (a link anywhere else fails). A missing
    // folder is created with 0755. From the first folder named "Orvane" on, the folders are the
    // installer's own: one of root's that others may write is set to 0755, its path added to
    // `gesichert`. Any other failure raises UngueltigeOperation naming the folder, before
    // anything below it is created.
    static void Sichere(const std::filesystem::path& wurzel, const std::filesystem::path& ordner,
                        std::vector<std::string>& gesichert);
};

}  // namespace orvane::installierer
