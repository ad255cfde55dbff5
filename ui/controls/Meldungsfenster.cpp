/*
 * Builds the message dialog and turns each way of ending it into one stored result. The
 * constructor shortens the strings, picks the button set, hands both to the card and routes the
 * card's choice back to `Waehle`. `Waehle` stores the result in `gewaehlt_` before it calls
 * `Close`, and `OnClosing` reads that field to tell a chosen close from one through the frame.
 * `Beende` passes the same check by setting `erzwungen_` first.
 */
#include "ui/controls/Meldungsfenster.h"

#include <algorithm>
#include <initializer_list>

#include "plattform/Text.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Meldungsflaeche.h"
#include "ui/controls/Meldungskarte.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/IZwischenablage.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/RoutedEvent.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {

using R = MessageBoxResult;

struct Knopfsatz {
    std::vector<R> Knoepfe;
    // `None` means the set has no answer for a close without a button, and `OnClosing` then
    // cancels that close.
    R Abbruch;
};

// The buttons of each set in list order and the result of a close without a button.
Knopfsatz SatzFuer(MessageBoxButton knoepfe) {
    switch (knoepfe) {
        case MessageBoxButton::OKCancel: return {{R::OK, R::Cancel}, R::Cancel};
        case MessageBoxButton::AbortRetryIgnore: return {{R::Abort, R::Retry, R::Ignore}, R::None};
        case MessageBoxButton::YesNoCancel: return {{R::Yes, R::No, R::Cancel}, R::Cancel};
        case MessageBoxButton::YesNo: return {{R::Yes, R::No}, R::None};
        case MessageBoxButton::RetryCancel: return {{R::Retry, R::Cancel}, R::Cancel};
        case MessageBoxButton::CancelTryContinue: return {{R::Cancel, R::TryAgain, R::Continue}, R::Cancel};
        default: return {{R::OK}, R::OK};
    }
}

std::string Gekuerzt(const std::string& text) { return plattform::Text::Gekuerzt(text, Meldungsfenster::Hoechstlaenge); }

}  // namespace

Meldungsfenster::Meldungsfenster(std::string text, std::string caption, MessageBoxButton knoepfe, MessageBoxImage symbol,
                                 MessageBoxResult standard) {
    SetzeAlarm(true);
    // Cut before anything takes the strings, so card, window title and help text get the same
    // shortened form.
    text = Gekuerzt(text);
    caption = Gekuerzt(caption);
    Knopfsatz satz = SatzFuer(knoepfe);
    // A default that the set does not offer falls back to its first button: `YesNo` with `Cancel`
    // becomes `Yes`. This must run before `Knoepfe` is moved into the card below.
    if (std::find(satz.Knoepfe.begin(), satz.Knoepfe.end(), standard) == satz.Knoepfe.end()) standard = satz.Knoepfe.front();
    abbruch_ = satz.Abbruch;
    karte_ = std::make_shared<Meldungskarte>(Meldungskarte::Angaben{.Symbol = symbol,
                                                                    .Standard = standard,
                                                                    .Abbruch = satz.Abbruch,
                                                                    .Titel = caption,
                                                                    .Text = text,
                                                                    .Knoepfe = std::move(satz.Knoepfe)});
    // The card lives inside this window; a plain pointer cannot outlive it.
    karte_->Gewaehlt.Hinzu(MacheRueckruf<void(MessageBoxResult)>([this](MessageBoxResult r) { Waehle(r); }));
    // With an empty caption no title is set here, so `Title()`, which `Kopie` prints, keeps
    // whatever value the property already yields.
    if (!caption.empty()) SetValue(TitleProperty(), caption);
    AutomationDaten().SetzeHelpText(text);
    SetzeContent(Inhalt(std::static_pointer_cast<UIElement>(std::make_shared<Meldungsflaeche>(karte_))));
    AddHandler(UIElement::KeyDownEvent(),
               MacheHandler<KeyEventArgs>([this](OrvaneObject*, KeyEventArgs& e) { kopiere(e); }));
}

bool Meldungsfenster::Waehle(MessageBoxResult ergebnis) {
    // The first choice wins: a second click during the close reports success without calling
    // `Close` again.
    if (gewaehlt_ != MessageBoxResult::None) return true;
    if (!IstOffen()) return false;
    // Must be stored before `Close`. For a `YesNo` message, `OnClosing` would otherwise see `None`
    // and cancel the close that the button asked for.
    gewaehlt_ = ergebnis;
    const bool zu = Close();
    // A refused close takes the choice back; if it stayed, the next click would return true above
    // and the window would remain open.
    if (!zu) gewaehlt_ = MessageBoxResult::None;
    return zu;
}

void Meldungsfenster::Gezeigt() {
    // The template names the focus target, so it has to be applied before `Fokusziel` is asked;
    // the target may still be null.
    karte_->ApplyTemplate();
    AktualisiereStandard(*this);
    if (UIElement* ziel = karte_->Fokusziel()) ziel->Focus();
}

void Meldungsfenster::Beende() {
    erzwungen_ = true;
    Close();
}

void Meldungsfenster::OnClosing(CancelEventArgs& e) {
    Window::OnClosing(e);
    // The base runs first, so a cancel set there stands even for a chosen result or for `Beende`.
    if (e.Cancel || gewaehlt_ != MessageBoxResult::None || erzwungen_) return;
    // The owner's own close takes its messages with it, whatever their buttons.
    if (auto o = Owner(); o && o->SchliesstGerade()) return;
    // An `OKCancel` message closed through its frame ends with `Cancel`, while a `YesNo` message
    // has nothing to choose and stays open.
    if (abbruch_ != MessageBoxResult::None) gewaehlt_ = abbruch_;
    else e.Cancel = true;
}

std::string Meldungsfenster::Kopie() const {
    const std::string linie(Trennbreite, '-');
    std::string knoepfe;
    // Uses the visible order, so a theme that reverses the buttons reverses the copied labels too.
    // Three spaces follow each label, the last one included.
    for (MessageBoxResult r : karte_->SichtbareFolge()) knoepfe += Meldungskarte::Beschriftung(r) + "   ";
    const std::string titel = Title();
    std::string aus;
    for (const std::string* zeile : std::initializer_list<const std::string*>{&linie, &titel, &linie, &karte_->Text(), &linie, &knoepfe, &linie}) {
        aus += *zeile;
        aus += "\r\n";
    }
    return aus;
}

void Meldungsfenster::kopiere(KeyEventArgs& e) {
    if (e.Handled || e.Key != Key::C || e.Modifikatoren != ModifierKeys::Control) return;
    // Marked before the clipboard is looked up, so Ctrl+C is consumed even when there is none to
    // write to.
    e.Handled = true;
    auto* verwaltung = EingabeVerwaltung::Von(this);
    if (verwaltung == nullptr || !verwaltung->Zwischenablage) return;
    try {
        verwaltung->Zwischenablage->SchreibeText(Kopie());
    } catch (...) {
        // A failed write is offered to the application first and travels on only if that returns
        // false.
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
}

}  // namespace orvane::ui
