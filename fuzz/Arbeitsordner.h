#pragma once

// A folder of this fuzzer process for the files a target writes, removed when the process exits.
// In memory where the system offers it: on a disk file system every truncate of a file that held
// data queues a write-back, which cost the file-writing targets most of their time.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace orvane::fuzz {

inline const std::filesystem::path& Arbeitsordner(std::string_view name) {
    namespace fs = std::filesystem;
    struct Ordner {
        fs::path Pfad;
        explicit Ordner(std::string_view name) {
            std::error_code fehler;
            const auto basis = fs::is_directory("/dev/shm", fehler) ? fs::path("/dev/shm") : fs::temp_directory_path();
            Pfad = basis / (std::string(name) + "-" + std::to_string(::getpid()));
            fs::create_directories(Pfad);
        }
        ~Ordner() {
            std::error_code fehler;
            fs::remove_all(Pfad, fehler);
        }
    };
    static const Ordner ordner(name);
    return ordner.Pfad;
}

}  // namespace orvane::fuzz
