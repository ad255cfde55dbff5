/*
 * Lets a text menu ask which commands apply, run them, and correct the misspelt word at the caret.
 */
#pragma once

// What the standard text context menu needs of its box.

#include <cstdint>
#include <string>

namespace orvane::ui {

class ITextmenueZiel {
public:
    // The defaults mean that no error was found; check Gefunden before using the rest.
    struct Fehlerstelle {
        bool Gefunden = false;
        std::string Wort;
        std::int32_t Start = 0;
        std::int32_t Laenge = 0;
    };

    virtual ~ITextmenueZiel() = default;
    virtual bool KannAusschneiden() const = 0;
    virtual bool KannKopieren() const = 0;
    virtual bool KannEinfuegen() const = 0;
    virtual Fehlerstelle FehlerAmCaret() = 0;
    virtual bool Cut() = 0;
    virtual bool Copy() = 0;
    virtual bool Paste() = 0;
    virtual void SelectAll() = 0;
    // Takes the word, start and length as Fehlerstelle carries them.
    virtual bool CorrectSpellingError(const std::string& wort, std::int32_t start, std::int32_t laenge,
                                      const std::string& ersatz) = 0;
};

}  // namespace orvane::ui
