#pragma once

// The process-wide history of recent copies. The window binding wraps its host's clipboard with
// `Umhuelle`; the wrapper forwards every call and records each text the clipboard took: newest
// first, at most 20, no two equal. Texts that are empty, white space only or longer than 1 Mi
// UTF-16 units are not recorded, nor are secret writes (`SchreibeGeheim`).
//
// The history is held in memory only. An entry that leaves it (pushed out, moved to the front
// or emptied with `Leere`) is overwritten before its memory is given back, so a copied key does
// not linger in freed memory.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/eingabe/IZwischenablage.h"
#include "ui/eingabe/IZwischenablageFormate.h"
#include "ui/kern/Rueckruf.h"

namespace orvane::ui {

class Zwischenablageverlauf {
public:
    static constexpr std::size_t Hoechstzahl = 20;
    static constexpr std::size_t Hoechstlaenge = 1048576;

    class Huelle : public IZwischenablage {
    public:
        explicit Huelle(std::shared_ptr<IZwischenablage> innen) : innen_(std::move(innen)) {}
        std::optional<std::string> LeseText() override { return innen_->LeseText(); }
        bool SchreibeText(std::string_view text) override;
        bool SchreibeGeheim(std::string_view text) override { return innen_->SchreibeGeheim(text); }
        const std::shared_ptr<IZwischenablage>& Innen() const { return innen_; }

    private:
        std::shared_ptr<IZwischenablage> innen_;
    };

    // For host windows, whose clipboard also knows formats; plain text as `Huelle`.
    class HuelleMitFormaten final : public Huelle {
    public:
        HuelleMitFormaten(std::shared_ptr<IZwischenablage> innen, std::shared_ptr<IZwischenablageFormate> formate)
            : Huelle(std::move(innen)), formate_(std::move(formate)) {}
        const std::shared_ptr<IZwischenablageFormate>& Formate() const { return formate_; }

    private:
        std::shared_ptr<IZwischenablageFormate> formate_;
    };

    // A wrapper comes back unchanged; a service with formats gets a `HuelleMitFormaten`, any
    // other a `Huelle`. Null is an argument error naming "innen".
    static std::shared_ptr<IZwischenablage> Umhuelle(std::shared_ptr<IZwischenablage> innen);
    // The wrapped service of a wrapper, else the argument itself.
    static std::shared_ptr<IZwischenablage> Innen(const std::shared_ptr<IZwischenablage>& dienst);

    // Called by the wrappers after a successful write.
    static void Merke(std::string_view text);
    // A copy of the entries, newest first.
    static std::vector<std::string> Eintraege();
    // Empties the history (overwriting every entry) and reports the change.
    static void Leere();

    // Raised on the writing thread after each change, outside the lock; a handler's exception
    // reaches the writer.
    static void FuegeGeaendertHinzu(const Rueckruf<void()>& handler);
    static void EntferneGeaendert(const Rueckruf<void()>& handler);
};

}  // namespace orvane::ui
