#pragma once

// The spelling dictionary on a Hunspell dictionary (an .aff and a .dic file, UTF-8). A text is
// checked word by word: a word is a run of word-character clusters of the editing boundaries, so
// the marks cover exactly what a double click selects. Ignored words are kept for the process,
// added words go into the loaded dictionary only; both bump the version.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/controls/IWoerterbuch.h"

class Hunspell;

namespace orvane::ui {

class HunspellWoerterbuch : public IWoerterbuch {
public:
    // Throws an I/O error when either file is missing or cannot be read.
    HunspellWoerterbuch(const std::string& affPfad, const std::string& dicPfad);
    ~HunspellWoerterbuch() override;

    // The dictionary for a language tag ("de_CH") from the system's dictionary folders; none
    // when it is not installed.
    static std::shared_ptr<HunspellWoerterbuch> Suche(const std::string& sprache);

    std::uint64_t Version() const override { return version_; }
    std::vector<Rechtschreibfehler> Pruefe(std::u16string_view text, std::int32_t hoechstens) override;
    std::vector<std::string> Vorschlaege(const std::string& wort) override;
    void IgnoriereAlle(const std::string& wort) override;
    void FuegeHinzu(const std::string& wort) override;

private:
    std::unique_ptr<Hunspell> hunspell_;
    std::set<std::string> ignoriert_;
    std::uint64_t version_ = 1;
};

}  // namespace orvane::ui
