/*
 * Builds file names and a readable listing for the images of an order. Name cleans the uploaded
 * name; Dateiname and Text both start from it. The ending shown or written comes from the image's
 * stored media type, not from its name.
 */
#include "modell/arbeit/Auftragsbilder.h"

#include <cmath>

#include "modell/arbeit/Auftragsbild.h"

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

std::string Auftragsbilder::Name(std::string_view name) {
    std::string pfad(name);
    // Backslashes become slashes first, so a Windows path is cut too: "C:\a\b.png" gives "b.png".
    for (char& z : pfad)
        if (z == '\\') z = '/';
    std::string_view teil = pfad;
    if (auto strich = teil.rfind('/'); strich != std::string_view::npos) teil.remove_prefix(strich + 1);
    teil = Text::Getrimmt(teil);
    std::string sicher;
    for (std::size_t pos = 0; pos < teil.size();) {
        char32_t z = Text::NaechstesZeichen(teil, pos);
        bool steuer = z < 0x20 || (z >= 0x7F && z <= 0x9F);
        if (steuer || z == '"' || z == '*' || z == ':' || z == '<' || z == '>' || z == '?' || z == '|') z = '_';
        Text::HaengeAn(sicher, z);
    }
    std::size_t anfang = sicher.find_first_not_of(". ");
    // Names made only of dots and blanks, such as "..", end here.
    if (anfang == std::string::npos) return "bild";
    sicher = sicher.substr(anfang, sicher.find_last_not_of(". ") - anfang + 1);
    return std::string(Text::Anfang(sicher, 200));
}

std::string Auftragsbilder::Dateiname(const Auftragsbild& b) {
    std::string name = Name(b.Name);
    std::string endung = Endung(b.Typ);
    bool passt = Text::EndetOhneFall(name, endung) || (endung == ".jpg" && Text::EndetOhneFall(name, ".jpeg"));
    if (!passt) {
        // A differing ending is replaced: number 7, "foto.png" with image/jpeg gives "7-foto.jpg",
        // whereas "foto.jpeg" stays as it is.
        std::size_t punkt = name.rfind('.');
        if (punkt != std::string::npos && punkt > 0) name.erase(punkt);
        name += endung;
    }
    return std::to_string(b.Nr) + "-" + name;
}

std::string Auftragsbilder::Groesse(std::int64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " B";
    if (bytes >= 1048576) {
        // One decimal, rounded half away from zero, always written ("2.0 MB").
        long long zehntel = std::llround(static_cast<double>(bytes) * 10.0 / 1048576.0);
        return std::to_string(zehntel / 10) + "." + std::to_string(zehntel % 10) + " MB";
    }
    // Whole kilobytes, rounded down: 2047 gives "1 KB".
    return std::to_string(bytes / 1024) + " KB";
}

std::string Auftragsbilder::Text(const std::vector<Auftragsbild>& bilder, const std::map<std::int64_t, std::string>* pfade) {
    if (bilder.empty()) return "";
    std::string text = "Bilder (" + std::to_string(bilder.size()) + "):";
    for (const Auftragsbild& b : bilder) {
        // Endung returns at least ".bin", so there is always a dot for substr(1) to drop.
        text += "\n- " + Name(b.Name) + " (" + Endung(b.Typ).substr(1) + ", " + Groesse(b.Groesse) + ")";
        if (pfade)
            if (auto pfad = pfade->find(b.Nr); pfad != pfade->end()) text += ": " + pfad->second;
    }
    return text;
}

}  // namespace orvane::modell
