#include "ui/controls/Meldungskarte.h"

#include <algorithm>

#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/Knopfreihe.h"
#include "ui/controls/Meldungsinhalt.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/RoutedEvent.h"
#include "ui/elemente/StackPanel.h"
#include "ui/kern/Standardtexte.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {

const Symbole::Geometrie* SymbolFuer(MessageBoxImage bild) {
    switch (bild) {
        case MessageBoxImage::Stop: return &Symbole::Fehler();
        case MessageBoxImage::Question: return &Symbole::Fragezeichen();
        case MessageBoxImage::Exclamation: return &Symbole::Warnung();
        case MessageBoxImage::Asterisk: return &Symbole::Info();
        default: return nullptr;
    }
}

std::shared_ptr<TextBlock> Zeile(const std::string& text, std::int32_t gewicht) {
    auto t = std::make_shared<TextBlock>();
    t->SetValue(TextBlock::TextProperty(), text);
    t->SetValue(TextBlock::TextWrappingProperty(), TextWrapping::Wrap);
    t->SetValue(TextBlock::FontWeightProperty(), gewicht);
    return t;
}

}  // namespace

Meldungskarte::Meldungskarte(Angaben angaben) : angaben_(std::move(angaben)) {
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
        default: return Standardtexte::Text(Standardtext::Weiter);
    }
}

std::vector<MessageBoxResult> Meldungskarte::SichtbareFolge() const {
    std::vector<MessageBoxResult> folge = angaben_.Knoepfe;
    bool zuletzt = false;
    if (TryFindResource(ThemeMasse::DialogBestaetigenZuletzt(), zuletzt) && zuletzt)
        std::reverse(folge.begin(), folge.end());
    return folge;
}

// Title, then symbol and text, then the button row, one under the other.
std::shared_ptr<const ControlTemplate> Meldungskarte::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<Meldungskarte>([](Meldungskarte& karte, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = std::make_shared<Border>();
            k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            k.Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
            auto stapel = std::make_shared<StackPanel>();
            stapel->SetValue(StackPanel::SpacingProperty(), 16.0);
            if (!karte.Titel().empty()) stapel->FuegeHinzu(k.Teil("PART_Titel", Zeile(karte.Titel(), 600)));
            auto inhalt = k.Teil("PART_Meldung", std::make_shared<Meldungsinhalt>());
            if (const auto* symbol = SymbolFuer(karte.Symbol())) {
                auto bild = std::make_shared<PathIcon>();
                bild->SetValue(PathIcon::DataProperty(), *symbol);
                bild->SetValue(FrameworkElement::WidthProperty(), 32.0);
                bild->SetValue(FrameworkElement::HeightProperty(), 32.0);
                inhalt->FuegeHinzu(k.Teil("PART_Symbol", bild));
            }
            inhalt->FuegeHinzu(k.Teil("PART_Text", Zeile(karte.Text(), 400)));
            stapel->FuegeHinzu(inhalt);
            auto reihe = k.Teil("PART_Knoepfe", std::make_shared<Knopfreihe>());
            std::weak_ptr<Meldungskarte> schwach = std::static_pointer_cast<Meldungskarte>(karte.shared_from_this());
            for (MessageBoxResult r : karte.Knoepfe()) {
                auto knopf = std::make_shared<Button>();
                knopf->SetzeContent(Inhalt(Beschriftung(r)));
                knopf->SetValue(Button::IsDefaultProperty(), r == karte.Standard());
                knopf->SetValue(Button::IsCancelProperty(), karte.Abbruch() != MessageBoxResult::None && r == karte.Abbruch());
                knopf->AddHandler(ButtonBase::ClickEvent(),
                                  MacheHandler<RoutedEventArgs>([schwach, r](OrvaneObject*, RoutedEventArgs&) {
                                      if (auto c = schwach.lock()) c->Gewaehlt.Rufe(r);
                                  }));
                if (r == karte.Standard()) karte.SetzeFokusziel(knopf);
                reihe->FuegeHinzu(knopf);
            }
            stapel->FuegeHinzu(reihe);
            rand->SetzeChild(stapel);
            return rand;
        });
    return vorlage;
}

}  // namespace orvane::ui
