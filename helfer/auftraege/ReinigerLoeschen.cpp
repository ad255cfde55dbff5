// Deleting a clean-up target. Every entry is judged by its own status, never by what a link points
// to: a link inside a target goes as a link and its target keeps its content. A path that cannot
// go (in use, refused) is collected and keeps its folders, so that the next pass removes the rest.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "helfer/auftraege/Reiniger.h"
#include "helfer/auftraege/Sperrer.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

std::vector<std::string> Reiniger::Loesche(const fs::path& ordner) {
    std::vector<std::string> gesperrt;
    LoescheOrdner(ordner, gesperrt);
    return gesperrt;
}

void Reiniger::LoescheOrdner(const fs::path& ordner, std::vector<std::string>& gesperrt) {
    const auto vorher = gesperrt.size();
    std::error_code fehler;
    fs::directory_iterator it(ordner, fehler), ende;
    if (fehler && fehler != std::errc::no_such_file_or_directory) {
        gesperrt.push_back(ordner.string());
        return;
    }
    for (; !fehler && it != ende; it.increment(fehler)) {
        std::error_code statusfehler;
        auto status = it->symlink_status(statusfehler);
        if (!statusfehler && fs::is_directory(status))
            LoescheOrdner(it->path(), gesperrt);
        else
            LoescheDatei(it->path(), gesperrt);
    }
    if (fehler) {
        gesperrt.push_back(ordner.string());
        return;
    }
    if (gesperrt.size() > vorher) return;
    fs::remove(ordner, fehler);
    if (fehler && fehler != std::errc::no_such_file_or_directory) gesperrt.push_back(ordner.string());
}

void Reiniger::LoescheDatei(const fs::path& datei, std::vector<std::string>& gesperrt) {
    std::error_code fehler;
    fs::remove(datei, fehler);
    if (fehler && fehler != std::errc::no_such_file_or_directory) gesperrt.push_back(datei.string());
}

bool Reiniger::InBenutzung(const fs::path& ordner) {
    // Linux renames folders that processes work in; only /proc tells who still uses them.
    if (!Sperrer::ImOrdner(ordner).empty()) return true;
    auto text = ordner.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    const fs::path probe = text + ".steuerhof-probe-" + std::to_string(::getpid());
    std::error_code fehler;
    fs::rename(ordner, probe, fehler);
    if (fehler) return true;
    for (int versuch = 0;; ++versuch) {
        fs::rename(probe, ordner, fehler);
        if (!fehler) return false;
        if (versuch == 20) throw plattform::EinAusgabeFehler(fehler.message());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace orvane::helfer
