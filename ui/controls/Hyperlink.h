#pragma once

// A link inline: its own inlines, the two states its link areas write, four optional brushes,
// the visited state, the underline mode and the activation.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/Inline.h"
#include "ui/controls/InlineCollection.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

class Hyperlink : public Inline {
    ORVANE_UI_TYP(Hyperlink, Inline)

public:
    Hyperlink();

    InlineCollection& Inlines() { return inlines_; }
    void HaengeAn(std::u16string& text, std::vector<Laufeintrag>& laeufe, int& besucht) override;

    bool ZeigerUeber = false;
    bool Gedrueckt = false;
    bool Besucht = false;
    std::shared_ptr<Brush> Normal, GedruecktFarbe, BesuchtFarbe, AusFarbe;
    // Unset, or 2: only while the pointer is over it, 3: never.
    std::optional<std::int32_t> Unterstreichung;
    std::function<void(Hyperlink&)> Geklickt;

    void Aktiviere();
    int Aktiviert() const { return aktiviert_; }

    // The display form of a link target: the absolute address with an IDN host, and the host
    // first when the address carries user information. A password in it is never shown.
    static std::string Zieladresse(const std::string& adresse);

private:
    InlineCollection inlines_;
    int aktiviert_ = 0;
};

}  // namespace orvane::ui
