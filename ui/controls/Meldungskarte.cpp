/*
 * Holds the message data fixed at construction and derives the button labels and their visible
 * order from it. Neither is stored: each call asks the standard texts or the theme again, and the
 * window's copy text uses the same two methods.
 */
#include "ui/controls/Meldungskarte.h"

#include <algorithm>

#include "ui/kern/Standardtexte.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

Meldungskarte::Meldungskarte(Angaben angaben) : angaben_(std::move(angaben)) {
    // The static initialiser runs once, with the first card, because the metadata belongs to the
    // class and not to an instance. The card itself takes no focus and is no tab stop.
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&Meldungskarte::Klasse(), false);
        IsTabStopProperty()->OverrideMetadata(&Meldungskarte::Klasse(), false);
        return true;
    }();
    (void)einmal;
}

std::string Meldungskarte::Beschriftung(MessageBoxResult ergebnis) {
    switch (ergebnis) {
        case MessageBoxResult::OK: return Standardtexte::Text(Standardtext::Ok);
        case MessageBoxResult::Cancel: return Standardtexte::Text(Standardtext::Abbrechen);
        case MessageBoxResult::Abort: return Standardtexte::Text(Standardtext::Beenden);
        case MessageBoxResult::Retry: return Standardtexte::Text(Standardtext::Wiederholen);
        case MessageBoxResult::Ignore: return Standardtexte::Text(Standardtext::Ignorieren);
        case MessageBoxResult::Yes: return Standardtexte::Text(Standardtext::Ja);
        case MessageBoxResult::No: return Standardtexte::Text(Standardtext::Nein);
        case MessageBoxResult::TryAgain: return Standardtexte::Text(Standardtext::Erneut);
        // `Continue` has no case of its own and gets its label here, as would `None`.
        default: return Standardtexte::Text(Standardtext::Weiter);
    }
}

std::vector<MessageBoxResult> Meldungskarte::SichtbareFolge() const {
    // Works on a copy, so `Knoepfe()` keeps the list order. With the theme entry set,
    // `YesNoCancel` comes out as Cancel, No, Yes; without it, the order is unchanged.
    std::vector<MessageBoxResult> folge = angaben_.Knoepfe;
    bool zuletzt = false;
    if (TryFindResource(ThemeMasse::DialogBestaetigenZuletzt(), zuletzt) && zuletzt)
        std::reverse(folge.begin(), folge.end());
    return folge;
}

// The theme's message look, also where no theme style installs it.
std::shared_ptr<const ControlTemplate> Meldungskarte::StandardVorlage() const {
    return FluentVorlagen::Vorlage(FluentVorlagen::Zeile::Meldungskarte);
}

}  // namespace orvane::ui
