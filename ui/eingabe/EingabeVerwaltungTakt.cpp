// Frame ticks, pending Loaded, system views, text-input state and the input side of drags.

#include <cmath>

#include "plattform/Fehler.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/ZiehVorgang.h"
#include "ui/elemente/UIElement.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

namespace {
void Nicht(const void* p, const char* name) {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", name);
}
}  // namespace

// ---- ticks ----------------------------------------------------------------------------------

void EingabeVerwaltung::MeldeAnimation(const std::shared_ptr<ITaktTeilnehmer>& teilnehmer) {
    Nicht(teilnehmer.get(), "teilnehmer");
    wurzel_->PruefeZugriff();
    for (const auto& t : teilnehmer_)
        if (t == teilnehmer) return;
    teilnehmer_.push_back(teilnehmer);
    if (const auto liste = TaktAngefordert.Stand())
        for (const auto& h : *liste) (*h)();
}

bool EingabeVerwaltung::EntferneTaktTeilnehmer(const std::shared_ptr<ITaktTeilnehmer>& teilnehmer) {
    Nicht(teilnehmer.get(), "teilnehmer");
    wurzel_->PruefeZugriff();
    for (auto it = teilnehmer_.rbegin(); it != teilnehmer_.rend(); ++it)
        if (*it == teilnehmer) {
            teilnehmer_.erase(std::next(it).base());
            return true;
        }
    return false;
}

bool EingabeVerwaltung::Takt(std::int64_t zeit) {
    wurzel_->PruefeZugriff();
    std::exception_ptr behalten;
    {
        Signalbereich bereich;
        for (std::size_t i = teilnehmer_.size(); i-- > 0;) {
            if (i >= teilnehmer_.size()) continue;
            auto t = teilnehmer_[i];  // held: the participant may remove itself
            bool weiter = false;
            try {
                weiter = t->Takt(zeit);
            } catch (...) {
                auto e = std::current_exception();
                if (!SignalArgs::MeldeEinmal(e) && !behalten) behalten = e;
            }
            if (!weiter) {
                for (auto it = teilnehmer_.rbegin(); it != teilnehmer_.rend(); ++it)
                    if (*it == t) {
                        teilnehmer_.erase(std::next(it).base());
                        break;
                    }
            }
        }
    }
    if (behalten) std::rethrow_exception(behalten);
    return !teilnehmer_.empty();
}

// ---- pending Loaded -------------------------------------------------------------------------

void EingabeVerwaltung::MerkeLaden(UIElement* element) {
    if (element == nullptr) return;
    if (!ausstehend_) {
        ausstehend_ = std::make_unique<std::vector<UIElement*>>();
        ausstehendMenge_ = std::make_unique<std::unordered_set<UIElement*>>();
    }
    if (ausstehendMenge_->insert(element).second) ausstehend_->push_back(element);
}

bool EingabeVerwaltung::VergissLaden(UIElement* element) {
    if (!ausstehend_ || ausstehendMenge_->erase(element) == 0) return false;
    std::erase(*ausstehend_, element);
    return true;
}

std::unique_ptr<std::vector<UIElement*>> EingabeVerwaltung::NimmAusstehende() {
    if (!ausstehend_ || ausstehend_->empty()) return nullptr;
    ausstehendMenge_.reset();
    return std::move(ausstehend_);
}

// ---- system views ---------------------------------------------------------------------------

void EingabeVerwaltung::FuehreSystemansichtenNach() {
    for (std::size_t i = ansichten_.size(); i-- > 0;) {
        if (i >= ansichten_.size()) continue;
        auto a = ansichten_[i];
        if (!a->FolgeFenster(*this)) std::erase(ansichten_, a);
    }
}

void EingabeVerwaltung::TrenneSystemansichten() {
    auto liste = std::move(ansichten_);
    ansichten_.clear();
    for (auto& a : liste) a->Trenne();
}

// ---- text input -----------------------------------------------------------------------------

void EingabeVerwaltung::MeldeTexteingabe(UIElement* quelle, bool imeErlaubt, Tastaturart tastatur,
                                         Eingabeaktion aktion, bool mehrzeilig, bool kennwort, double x, double y,
                                         double breite, double hoehe) {
    Nicht(quelle, "quelle");
    wurzel_->PruefeZugriff();
    if (quelle != fokus_) return;
    Matrix m = Matrix::Identity();
    int n = 0;
    for (const Visual* v = quelle; v != nullptr && n < Visual::Tiefengrenze; v = v->VisualParent(), ++n)
        m = m * v->LokalZuEltern();
    const Point a = m.Transform(x, y);
    const Point b = m.Transform(x + breite, y + hoehe);
    Rect caret;
    if (std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(b.X) && std::isfinite(b.Y))
        caret = Rect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(a.X - b.X), std::abs(a.Y - b.Y)};
    TexteingabeZustand z;
    z.Aktiv = true;
    z.ImeErlaubt = imeErlaubt;
    z.Caret = caret;
    z.Tastatur = static_cast<std::uint8_t>(tastatur) > 8 ? Tastaturart::Text : tastatur;
    z.Aktion = static_cast<std::uint8_t>(aktion) > 5 ? Eingabeaktion::Standard : aktion;
    z.Mehrzeilig = mehrzeilig;
    z.Kennwort = kennwort;
    SetzeTexteingabe(z);
}

void EingabeVerwaltung::SetzeTexteingabe(const TexteingabeZustand& zustand) {
    if (zustand == texteingabe_) return;
    texteingabe_ = zustand;
    std::exception_ptr fehler;
    {
        Signalbereich bereich;
        if (const auto liste = TexteingabeGeaendert.Stand())
            for (const auto& h : *liste) {
                try {
                    (*h)(texteingabe_);
                } catch (...) {
                    auto e = std::current_exception();
                    if (!SignalArgs::MeldeEinmal(e)) {
                        fehler = e;
                        break;
                    }
                }
            }
    }
    if (fehler) std::rethrow_exception(fehler);
}

// ---- drags ----------------------------------------------------------------------------------

std::shared_ptr<ZiehVorgang> EingabeVerwaltung::BeginneZiehen(UIElement* quelle, std::shared_ptr<DataObject> daten,
                                                              DragDropEffects erlaubt, UIElement* vorschau) {
    if (ausgehend_) return nullptr;
    int platz = -1;
    for (int i = 0; i < Plaetze; ++i) {
        const auto& p = plaetze_[static_cast<std::size_t>(i)];
        if (p.Aktiv && p.LetztesEreignis.Tasten != ZeigerTasten::Keine) {
            platz = i;
            break;
        }
    }
    if (platz < 0) return nullptr;
    const auto& p = plaetze_[static_cast<std::size_t>(platz)];
    const std::uint32_t id = p.ZeigerId;
    const ModifierKeys mod = p.LetztesEreignis.Modifikatoren;
    const Point pos = p.LetztesEreignis.Position;
    Fehler f;
    gibFangAb(platz, f);
    auto vorgang = std::make_shared<ZiehVorgang>(this, quelle, std::move(daten), erlaubt, id, vorschau);
    ausgehend_ = vorgang;
    f.Versuche([&] { vorgang->Bewege(mod, pos.X, pos.Y); });
    f.Wirf();
    return vorgang;
}

void EingabeVerwaltung::ZiehenBeendet(ZiehVorgang* vorgang) {
    if (ausgehend_.get() == vorgang) ausgehend_.reset();
    if (eingehend_.get() == vorgang) eingehend_.reset();
    AktualisiereCursor();
}

UIElement* EingabeVerwaltung::TrefferFuerZiehen(double x, double y) { return treffer(x, y); }

bool EingabeVerwaltung::verarbeiteZiehen(const EingabeEreignis& e) {
    auto vorgang = ausgehend_;  // held: ending the drag drops the manager's reference
    const int i = finde(e.ZeigerId);
    if (i >= 0) plaetze_[static_cast<std::size_t>(i)].LetztesEreignis = e;
    if (vorgang->Uebergeben()) return true;
    const double x = e.Position.X, y = e.Position.Y;
    switch (e.Art) {
        case EingabeArt::ZeigerBewegt: {
            const Rect r = wurzel_->Lage();
            if (Rect{0, 0, r.Width, r.Height}.Contains(x, y)) vorgang->Bewege(e.Modifikatoren, x, y);
            else if (!vorgang->Uebergib(HostZiehen.get())) vorgang->Bewege(e.Modifikatoren, x, y);
            break;
        }
        case EingabeArt::ZeigerLosgelassen: {
            vorgang->Lasse(e.Modifikatoren, x, y);
            if (i >= 0 && gehoert(i, e.ZeigerId)) {
                Fehler f;
                wechsleUeber(i, hover(plaetze_[static_cast<std::size_t>(i)], trefferSicher(x, y, f)), f);
                f.Wirf();
            }
            break;
        }
        case EingabeArt::ZeigerVerlassen:
            if (!vorgang->Uebergib(HostZiehen.get())) vorgang->Abbrechen();
            break;
        case EingabeArt::ZeigerAbgebrochen: vorgang->Abbrechen(); break;
        default: break;
    }
    return true;
}

bool EingabeVerwaltung::verarbeiteAblage(const EingabeEreignis& e) {
    if (ausgehend_ && !ausgehend_->Uebergeben()) return false;
    if (e.Art == EingabeArt::AblageVerlassen) {
        if (auto v = eingehend_) v->Abbrechen();
        letzterAblageeffekt_ = DragDropEffects::None;
        return false;
    }
    if (eingehend_) {
        if (e.Daten) eingehend_->SetzeDaten(e.Daten);
    } else {
        eingehend_ = std::make_shared<ZiehVorgang>(this, nullptr, e.Daten ? e.Daten : std::make_shared<DataObject>(),
                                                   e.Erlaubt, std::nullopt, nullptr);
    }
    auto vorgang = eingehend_;
    if (e.Art == EingabeArt::AblageDarueber) {
        vorgang->Bewege(e.Modifikatoren, e.Position.X, e.Position.Y);
        return vorgang->Effekt() != DragDropEffects::None;
    }
    vorgang->Lasse(e.Modifikatoren, e.Position.X, e.Position.Y);
    letzterAblageeffekt_ = vorgang->Ergebnis();
    return letzterAblageeffekt_ != DragDropEffects::None;
}

}  // namespace orvane::ui
