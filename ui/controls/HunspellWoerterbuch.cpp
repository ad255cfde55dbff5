/*
 * Finds, loads and queries a Hunspell dictionary. Suche locates a file pair and constructs the
 * object, and Pruefe then cuts a text into words and asks Hunspell about each one that is not
 * ignored. Changes to the word list raise the version, so callers can tell that earlier results
 * are out of date.
 */
#include "ui/controls/HunspellWoerterbuch.h"

#include <hunspell/hunspell.hxx>

#include <filesystem>

#include "plattform/Fehler.h"
#include "ui/controls/Wortgrenzen.h"
#include "ui/eingabe/Utf16.h"

namespace orvane::ui {

HunspellWoerterbuch::HunspellWoerterbuch(const std::string& affPfad, const std::string& dicPfad) {
    for (const auto* pfad : {&affPfad, &dicPfad}) {
        // The error_code overload does not throw, so a failed lookup counts as a missing file and
        // ends in the exception below.
        std::error_code f;
        if (!std::filesystem::is_regular_file(*pfad, f))
            throw plattform::EinAusgabeFehler("Das Wörterbuch „" + *pfad + "“ fehlt.");
    }
    hunspell_ = std::make_unique<Hunspell>(affPfad.c_str(), dicPfad.c_str());
}

// Defined here because the header merely forward-declares Hunspell, and unique_ptr needs the
// complete type to delete it.
HunspellWoerterbuch::~HunspellWoerterbuch() = default;

std::shared_ptr<HunspellWoerterbuch> HunspellWoerterbuch::Suche(const std::string& sprache) {
    // The first folder holding both files wins; an .aff without its .dic is passed over.
    for (const char* ordner : {"/usr/share/hunspell", "/usr/local/share/hunspell", "/usr/share/myspell/dicts"}) {
        const std::string basis = std::string(ordner) + "/" + sprache;
        std::error_code f;
        if (std::filesystem::is_regular_file(basis + ".aff", f) && std::filesystem::is_regular_file(basis + ".dic", f))
            return std::make_shared<HunspellWoerterbuch>(basis + ".aff", basis + ".dic");
    }
    return nullptr;
}

std::vector<Rechtschreibfehler> HunspellWoerterbuch::Pruefe(std::u16string_view text, std::int32_t hoechstens) {
    std::vector<Rechtschreibfehler> fehler;
    const auto laenge = static_cast<std::int32_t>(text.size());
    std::int32_t p = 0;
    while (p < laenge && static_cast<std::int32_t>(fehler.size()) < hoechstens) {
        if (Wortgrenzen::Art(text, p) != Zeichenart::Wortzeichen) {
            p = Wortgrenzen::NaechsteGrenze(text, p);
            continue;
        }
        // In "Das Hasu" the second word starts at 4 and ends at 8, so a rejected word is reported
        // as start 4, length 4, in UTF-16 units.
        const std::int32_t anfang = p;
        while (p < laenge && Wortgrenzen::Art(text, p) == Zeichenart::Wortzeichen) p = Wortgrenzen::NaechsteGrenze(text, p);
        const std::string wort = utf16::NachUtf8(std::u16string(text.substr(static_cast<std::size_t>(anfang),
                                                                            static_cast<std::size_t>(p - anfang))));
        if (ignoriert_.count(wort) == 0 && !hunspell_->spell(wort)) fehler.push_back({anfang, p - anfang, wort});
    }
    return fehler;
}

std::vector<std::string> HunspellWoerterbuch::Vorschlaege(const std::string& wort) { return hunspell_->suggest(wort); }

void HunspellWoerterbuch::IgnoriereAlle(const std::string& wort) {
    // Ignoring a word twice leaves the version alone, because insert reports no new entry.
    if (ignoriert_.insert(wort).second) ++version_;
}

void HunspellWoerterbuch::FuegeHinzu(const std::string& wort) {
    hunspell_->add(wort);
    ++version_;
}

}  // namespace orvane::ui
