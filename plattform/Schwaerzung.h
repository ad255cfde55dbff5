#pragma once

// The keys this program sends (the computer's key to the service, the keys of model endpoints)
// and their removal from texts that leave it. A peer's error body may repeat the Authorization
// header; such a body goes into reports to the service, logs and agents' tool answers, so every
// place that turns a foreign body into a text passes it through `Ohne` first.
//
// The list is one per process: the service client and the model calls note their key when they
// take it, and any later text loses it, whatever path it took. Keys shorter than
// `KuerzesterSchluessel` are not noted: they would black out ordinary words.

#include <string>
#include <string_view>

namespace orvane::plattform {

class Schwaerzung {
public:
    static constexpr std::string_view Marke = "[Schlüssel entfernt]";
    static constexpr std::size_t KuerzesterSchluessel = 8;

    // Notes a key; an empty, short or already noted one changes nothing. Thread-safe.
    static void Merke(std::string_view schluessel);
    // The text with every noted key, as it stands and as JSON escapes it, replaced by `Marke`.
    static std::string Ohne(std::string_view text);
    // The same for one key given here, noted or not (also when it is short but not empty).
    static std::string Ohne(std::string_view text, std::string_view schluessel);
};

}  // namespace orvane::plattform
