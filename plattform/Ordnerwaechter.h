#pragma once

// Watches a folder tree with inotify and reports, on a thread of its own, every folder with one
// exact name that is created in or moved into the tree, at any depth. Folders that appear later
// are watched as they appear (and searched at once, so a copy made inside a new folder before its
// watch exists is not missed). Links are never followed; at most `Hoechstzahl` folders are
// watched.

#include <functional>
#include <map>
#include <string>
#include <thread>

namespace orvane::plattform {

class Ordnerwaechter {
public:
    static constexpr std::size_t Hoechstzahl = 65536;

    // The root must be a folder that can be watched, else EinAusgabeFehler or ZugriffVerweigert.
    Ordnerwaechter(std::string wurzel, std::string name, std::function<void(const std::string&)> gesehen);
    ~Ordnerwaechter();
    Ordnerwaechter(const Ordnerwaechter&) = delete;
    Ordnerwaechter& operator=(const Ordnerwaechter&) = delete;

    // Stops reporting; after it returns no report runs any more.
    void Beende();

private:
    void laufe();
    void beobachte(const std::string& ordner, bool melden);

    std::string name_;
    std::function<void(const std::string&)> gesehen_;
    int fd_ = -1;
    int stop_ = -1;
    std::map<int, std::string> pfade_;
    std::thread faden_;
};

}  // namespace orvane::plattform
