#include "ui/eingabe/Gesten.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {

namespace {

constexpr int Grenze = 1024;

double Begrenze(double v, double g) { return std::isnan(v) ? 0.0 : std::clamp(v, -g, g); }

double Winkeldifferenz(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

UIElement* AlsElement(OrvaneObject* quelle) {
    auto* v = dynamic_cast<Visual*>(quelle);
    for (int n = 0; v != nullptr && n < Grenze; ++n, v = v->RoutenEltern())
        if (auto* e = v->AlsUIElement()) return e;
    return nullptr;
}

bool Enthaelt(const Visual* element, const Visual* ahne) {
    for (int n = 0; element != nullptr && n < Grenze; ++n, element = element->RoutenEltern())
        if (element == ahne) return true;
    return false;
}

std::weak_ptr<Visual> Schwach(Visual* v) { return v != nullptr ? v->weak_from_this() : std::weak_ptr<Visual>(); }

ManipulationModes ModusVon(const UIElement* e) { return Gesten::Modus(e); }

UIElement* Kandidat(UIElement* element, ZeigerArt art) {
    Visual* v = element;
    for (int n = 0; v != nullptr && n < Grenze; ++n, v = v->RoutenEltern()) {
        auto* e = v->AlsUIElement();
        if (e == nullptr || ModusVon(e) == ManipulationModes::None) continue;
        if (e->IsEnabled() && (Hat(ModusVon(e), ManipulationModes::Maus) || art != ZeigerArt::Maus)) return e;
        return nullptr;
    }
    return nullptr;
}

Geschwindigkeiten Maskiert(const Geschwindigkeiten& t, ManipulationModes m) {
    auto nur = [](double v, bool an, double g) { return an && std::isfinite(v) ? std::clamp(v, -g, g) : 0.0; };
    Geschwindigkeiten r;
    r.Verschiebung.X = nur(t.Verschiebung.X,
                           Hat(m, ManipulationModes::TranslateInertia) && Hat(m, ManipulationModes::TranslateX), 20'000);
    r.Verschiebung.Y = nur(t.Verschiebung.Y,
                           Hat(m, ManipulationModes::TranslateInertia) && Hat(m, ManipulationModes::TranslateY), 20'000);
    r.Drehung = nur(t.Drehung, Hat(m, ManipulationModes::Rotate) && Hat(m, ManipulationModes::RotateInertia), 36'000);
    r.Dehnung = nur(t.Dehnung, Hat(m, ManipulationModes::Scale) && Hat(m, ManipulationModes::ScaleInertia), 50);
    return r;
}

bool Schnell(const Geschwindigkeiten& t) {
    return std::max(std::abs(t.Verschiebung.X), std::abs(t.Verschiebung.Y)) >= 20 || std::abs(t.Drehung) >= 5 ||
           std::abs(t.Dehnung) >= 0.02;
}

UIElement* WurzelVon(const Visual* element) {
    const Visual* v = element;
    for (int n = 0; v->VisualParent() != nullptr && n < Grenze; ++n) v = v->VisualParent();
    return const_cast<Visual*>(v)->AlsUIElement();
}

// Registered events live for the process.
template <class T>
const RoutedEvent* Ereignis(const char* name) {
    static std::vector<std::shared_ptr<const RoutedEvent>> behalten;
    behalten.push_back(EventManager::Register<T>(name, RoutingStrategy::Bubble, &UIElement::Klasse()));
    return behalten.back().get();
}

template <class T>
void Registriere(const RoutedEvent* ereignis, void (Gesten::Verfolgung::*was)(PointerEventArgs&), bool anlegen) {
    EventManager::RegisterClassHandler(&Fensterwurzel::Klasse(), ereignis,
                                       MacheHandler<T>([was, anlegen](OrvaneObject* s, T& e) {
                                           auto* wurzel = static_cast<UIElement*>(s);
                                           auto v = wurzel->GetValue(Gesten::GestenverfolgungProperty());
                                           if (!v) {
                                               if (!anlegen || e.GeaenderteTaste != ZeigerTasten::Links) return;
                                               v = std::make_shared<Gesten::Verfolgung>(wurzel);
                                               wurzel->SetValue(Gesten::GestenverfolgungProperty(), v);
                                           }
                                           ((*v).*was)(e);
                                       }),
                                       true);
}

}  // namespace

// ---- registrations --------------------------------------------------------------------------

ManipulationModes Gesten::Modus(const UIElement* element) {
    return static_cast<ManipulationModes>(element->GetValue(UIElement::ManipulationModeProperty()));
}

const OrvanePropertyVon<std::shared_ptr<Gesten::Verfolgung>>* Gesten::GestenverfolgungProperty() {
    static const auto* p =
        OrvanePropertyVon<std::shared_ptr<Verfolgung>>::RegisterAttached<UIElement>("Gestenverfolgung");
    return p;
}

// The events are registered as one set, in a fixed order, the first time any is asked for.
namespace {
struct Ereignisse {
    const RoutedEvent *Gestartet, *Delta, *Traege, *Beendet, *Tapped, *DoubleTapped, *Gewischt;
    static const Ereignisse& Alle() {
        static const Ereignisse e{Ereignis<ManipulationStartedEventArgs>("ManipulationStarted"),
                                  Ereignis<ManipulationDeltaEventArgs>("ManipulationDelta"),
                                  Ereignis<ManipulationInertiaStartingEventArgs>("ManipulationInertiaStarting"),
                                  Ereignis<ManipulationCompletedEventArgs>("ManipulationCompleted"),
                                  Ereignis<TappedEventArgs>("Tapped"),
                                  Ereignis<TappedEventArgs>("DoubleTapped"),
                                  Ereignis<GewischtEventArgs>("Gewischt")};
        return e;
    }
};
}  // namespace

const RoutedEvent* Gesten::ManipulationStartedEvent() { return Ereignisse::Alle().Gestartet; }
const RoutedEvent* Gesten::ManipulationDeltaEvent() { return Ereignisse::Alle().Delta; }
const RoutedEvent* Gesten::ManipulationInertiaStartingEvent() { return Ereignisse::Alle().Traege; }
const RoutedEvent* Gesten::ManipulationCompletedEvent() { return Ereignisse::Alle().Beendet; }
const RoutedEvent* Gesten::TappedEvent() { return Ereignisse::Alle().Tapped; }
const RoutedEvent* Gesten::DoubleTappedEvent() { return Ereignisse::Alle().DoubleTapped; }
const RoutedEvent* Gesten::GewischtEvent() { return Ereignisse::Alle().Gewischt; }

void Gesten::Bereite() {
    static const bool einmal = [] {
        GestenverfolgungProperty();
        Ereignisse::Alle();
        Registriere<PointerEventArgs>(UIElement::PreviewPointerPressedEvent(), &Verfolgung::Gedrueckt, true);
        Registriere<PointerEventArgs>(UIElement::PreviewPointerMovedEvent(), &Verfolgung::Bewegt, false);
        Registriere<PointerEventArgs>(UIElement::PreviewPointerReleasedEvent(), &Verfolgung::Losgelassen, false);
        Registriere<PointerEventArgs>(UIElement::PointerReleasedEvent(), &Verfolgung::Abgeschlossen, false);
        EventManager::RegisterClassHandler(&UIElement::Klasse(), UIElement::PointerCaptureLostEvent(),
                                           MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                                               Gesten::FangVerloren(static_cast<UIElement*>(s), e);
                                           }),
                                           true);
        return true;
    }();
    (void)einmal;
}

std::shared_ptr<Gesten::Verfolgung> Gesten::VerfolgungVon(const Visual* element) {
    if (element == nullptr) return nullptr;
    UIElement* wurzel = WurzelVon(element);
    if (wurzel == nullptr || !wurzel->IstFensterwurzel()) return nullptr;
    return wurzel->GetValue(GestenverfolgungProperty());
}

bool Gesten::Manipuliert(const UIElement* element, std::uint32_t zeigerId) {
    auto v = VerfolgungVon(element);
    return v && v->Manipuliert(element, zeigerId);
}

void Gesten::FangVerloren(UIElement* element, PointerEventArgs& args) {
    if (auto v = VerfolgungVon(element); v && v->Manipuliert(element, args.ZeigerId)) v->Abschluss(false);
}

// ---- the tracker ----------------------------------------------------------------------------

Gesten::Verfolgung::Verfolgung(UIElement* wurzel) : Wurzel(Schwach(wurzel)) {}

UIElement* Gesten::Verfolgung::WurzelElement() const {
    auto w = Wurzel.lock();
    return w ? w->AlsUIElement() : nullptr;
}

std::shared_ptr<UIElement> Gesten::Verfolgung::ziel() const {
    auto v = Ziel.lock();
    return v && v->AlsUIElement() ? std::shared_ptr<UIElement>(v, v->AlsUIElement()) : nullptr;
}

bool Gesten::Verfolgung::Manipuliert(const UIElement* element, std::uint32_t zeigerId) const {
    auto z = ziel();
    return Laeuft && !Traegheit && z.get() == element && istFinger(zeigerId);
}

int Gesten::Verfolgung::finde(std::uint32_t id) const {
    for (int i = 0; i < Kontaktzahl; ++i)
        if (Kontakte[static_cast<std::size_t>(i)].Aktiv && Kontakte[static_cast<std::size_t>(i)].ZeigerId == id) return i;
    return -1;
}

int Gesten::Verfolgung::platz(std::uint32_t id) const {
    if (int i = finde(id); i >= 0) return i;
    for (int i = 0; i < Kontaktzahl; ++i)
        if (!Kontakte[static_cast<std::size_t>(i)].Aktiv) return i;
    return -1;
}

Gesten::Verfolgung::Lage_ Gesten::Verfolgung::lage() const {
    Lage_ l{Mitte, 0, 0};
    const int a = finde(ErsterFinger);
    if (a < 0) return l;
    const Point p = Kontakte[static_cast<std::size_t>(a)].Position;
    l.Mitte = p;
    if (Finger == 2) {
        if (const int b = finde(ZweiterFinger); b >= 0) {
            const Point q = Kontakte[static_cast<std::size_t>(b)].Position;
            const double dx = q.X - p.X, dy = q.Y - p.Y;
            l.Abstand = std::sqrt(dx * dx + dy * dy);
            l.Winkel = std::atan2(dy, dx) * 180 / std::numbers::pi;
            l.Mitte = Point{(p.X + q.X) / 2, (p.Y + q.Y) / 2};
        }
    }
    return l;
}

void Gesten::Verfolgung::bezug(bool neu) {
    const Lage_ l = lage();
    Mitte = l.Mitte;
    Abstand = l.Abstand;
    Winkel = l.Winkel;
    if (neu) {
        StartMitte = Mitte;
        StartAbstand = Abstand;
        StartWinkel = Winkel;
    }
}

bool Gesten::Verfolgung::gueltig() const {
    auto z = ziel();
    return z && Verwaltung != nullptr && EingabeVerwaltung::Von(z.get()) == Verwaltung && z->IsEnabled() &&
           ModusVon(z.get()) != ManipulationModes::None;
}

void Gesten::Verfolgung::Gedrueckt(PointerEventArgs& e) {
    if (e.GeaenderteTaste != ZeigerTasten::Links) return;
    UIElement* element = AlsElement(e.Source);
    if (const int i = platz(e.ZeigerId); i >= 0)
        Kontakte[static_cast<std::size_t>(i)] = Kontakt{.Element = Schwach(element),
                                                        .Beginn = e.Zeit,
                                                        .Zuletzt = e.Zeit,
                                                        .ZeigerId = e.ZeigerId,
                                                        .Aktiv = true,
                                                        .ZeigerArt = e.ZeigerArt,
                                                        .Start = e.Position,
                                                        .Position = e.Position};
    auto* wurzel = WurzelElement();
    auto* verwaltung = wurzel ? EingabeVerwaltung::Von(wurzel) : nullptr;
    if (element == nullptr || verwaltung == nullptr) return;
    if (Traegheit) {
        if (auto z = ziel(); z && Enthaelt(element, z.get())) Abschluss(true);
    }
    if (!ziel() && !Traegheit) {
        if (UIElement* k = Kandidat(element, e.ZeigerArt)) {
            Ziel = Schwach(k);
            Verwaltung = verwaltung;
            Modus = ModusVon(k);
            ErsteArt = e.ZeigerArt;
            Finger = 1;
            ErsterFinger = e.ZeigerId;
            Laeuft = false;
            Verschiebung = Point{};
            Skalierung = 1;
            Drehung = 0;
            Tempo = Geschwindigkeiten{};
            LetzterSchritt = e.Zeit;
            bezug(true);
            return;
        }
    }
    auto z = ziel();
    if (z && Finger == 1 && e.ZeigerArt != ZeigerArt::Maus && ErsteArt != ZeigerArt::Maus && Enthaelt(element, z.get()) &&
        e.ZeigerId != ErsterFinger) {
        ZweiterFinger = e.ZeigerId;
        Finger = 2;
        if (Laeuft) {
            if (EingabeVerwaltung::Von(z.get()) != Verwaltung || !verwaltung->Fange(z.get(), e.ZeigerId)) {
                Finger = 1;
                return;
            }
            if (const int i = finde(e.ZeigerId); i >= 0) Kontakte[static_cast<std::size_t>(i)].Beansprucht = true;
        }
        bezug(!Laeuft);
    }
}

bool Gesten::Verfolgung::anspruch() const {
    const double dx = Mitte.X - StartMitte.X, dy = Mitte.Y - StartMitte.Y;
    const bool x = Hat(Modus, ManipulationModes::TranslateX), y = Hat(Modus, ManipulationModes::TranslateY);
    bool ja = false;
    if (x && y)
        ja = dx * dx + dy * dy > 64;
    else if (x)
        ja = std::abs(dx) > 8 && std::abs(dx) >= std::abs(dy);
    else if (y)
        ja = std::abs(dy) > 8 && std::abs(dx) <= std::abs(dy);
    if (ja || Finger != 2) return ja;
    if (Hat(Modus, ManipulationModes::Scale) && std::abs(Abstand - StartAbstand) > 8) return true;
    return Hat(Modus, ManipulationModes::Rotate) &&
           std::abs(Winkeldifferenz(Winkel, StartWinkel) * std::numbers::pi / 180) * Abstand * 0.5 > 8;
}

void Gesten::Verfolgung::Bewegt(PointerEventArgs& e) {
    if (const int i = finde(e.ZeigerId); i >= 0) {
        Kontakt& k = Kontakte[static_cast<std::size_t>(i)];
        const double dx = e.Position.X - k.Start.X, dy = e.Position.Y - k.Start.Y;
        k.MaxWeg = std::max(k.MaxWeg, dx * dx + dy * dy);
        if (e.Zeit > k.Zuletzt) {
            const double ms = static_cast<double>(e.Zeit - k.Zuletzt);
            k.Geschwindigkeit = Point{Begrenze((e.Position.X - k.Position.X) * 1000 / ms, 20'000),
                                      Begrenze((e.Position.Y - k.Position.Y) * 1000 / ms, 20'000)};
            k.Zuletzt = e.Zeit;
        }
        k.Position = e.Position;
    }
    auto z = ziel();
    if (!z || Traegheit || !istFinger(e.ZeigerId)) return;
    if (!gueltig()) {
        Abschluss(false);
        return;
    }
    const Lage_ l = lage();
    if (!std::isfinite(l.Mitte.X) || !std::isfinite(l.Mitte.Y)) return;
    if (!Laeuft) {
        auto* verwaltung = EingabeVerwaltung::Von(z.get());
        if (auto* sv = dynamic_cast<ScrollViewer*>(verwaltung->Fang(e.ZeigerId)); sv && sv->SchiebtFinger(e.ZeigerId)) {
            vergiss();
            return;
        }
        // The claim test looks at where the fingers are now.
        const Point alt = Mitte;
        const double altAbstand = Abstand, altWinkel = Winkel;
        Mitte = l.Mitte;
        Abstand = l.Abstand;
        Winkel = l.Winkel;
        const bool beansprucht = anspruch();
        Mitte = alt;
        Abstand = altAbstand;
        Winkel = altWinkel;
        if (!beansprucht) return;
        const int i = finde(e.ZeigerId);
        if (i >= 0) {
            auto quelle = Kontakte[static_cast<std::size_t>(i)].Element.lock();
            for (Visual* v = quelle.get(); v != nullptr && v != z.get(); v = v->RoutenEltern())
                if (auto* sv = dynamic_cast<ScrollViewer*>(v); sv && sv->SchiebtOderFaengt(e)) return;
        }
        if (!starte(e.Zeit)) return;
    }
    schritt(e.Zeit, false, l.Mitte.X, l.Mitte.Y, l.Abstand, l.Winkel);
    e.Handled = true;
}

bool Gesten::Verfolgung::starte(std::int64_t zeit) {
    auto z = ziel();
    auto* verwaltung = z ? EingabeVerwaltung::Von(z.get()) : nullptr;
    if (!z || verwaltung != Verwaltung || !verwaltung->Fange(z.get(), ErsterFinger) ||
        (Finger == 2 && !verwaltung->Fange(z.get(), ZweiterFinger))) {
        Abschluss(false);
        return false;
    }
    Laeuft = true;
    for (std::uint32_t id : {ErsterFinger, ZweiterFinger}) {
        if (id == ZweiterFinger && Finger != 2) continue;
        if (const int i = finde(id); i >= 0) Kontakte[static_cast<std::size_t>(i)].Beansprucht = true;
    }
    ManipulationStartedEventArgs a(Gesten::ManipulationStartedEvent());
    a.Position = StartMitte;
    a.ZeigerArt = ErsteArt;
    a.Finger = Finger;
    z->RaiseEvent(&a);
    if (a.Abweisen) {
        Abschluss(false);
        return false;
    }
    LetzterSchritt = zeit;
    return ziel() != nullptr;
}

void Gesten::Verfolgung::schritt(std::int64_t zeit, bool traege, double x, double y, double abstand, double winkel) {
    const double dx = Hat(Modus, ManipulationModes::TranslateX) ? x - Mitte.X : 0;
    const double dy = Hat(Modus, ManipulationModes::TranslateY) ? y - Mitte.Y : 0;
    double faktor = 1, dreh = 0;
    if (Finger == 2 || traege) {
        if (Hat(Modus, ManipulationModes::Scale) && Abstand > 0) faktor = abstand / Abstand;
        if (Hat(Modus, ManipulationModes::Rotate)) dreh = Winkeldifferenz(winkel, Winkel);
    }
    if (!std::isfinite(faktor) || faktor <= 0) faktor = 1;
    if (!std::isfinite(dreh)) dreh = 0;
    Mitte = Point{x, y};
    Abstand = abstand;
    Winkel = winkel;
    if (dx == 0 && dy == 0 && faktor == 1 && dreh == 0) return;
    Verschiebung = Point{Verschiebung.X + dx, Verschiebung.Y + dy};
    Skalierung = std::clamp(Skalierung * faktor, 1e-6, 1e6);
    Drehung += dreh;
    if (!traege && zeit > LetzterSchritt) {
        const double ms = static_cast<double>(zeit - LetzterSchritt);
        Tempo.Verschiebung = Point{Begrenze(dx * 1000 / ms, 20'000), Begrenze(dy * 1000 / ms, 20'000)};
        Tempo.Drehung = Begrenze(dreh * 1000 / ms, 36'000);
        Tempo.Dehnung = Begrenze(std::log(faktor) * 1000 / ms, 50);
        LetzterSchritt = zeit;
    }
    auto z = ziel();
    if (!z) return;
    ManipulationDeltaEventArgs a(Gesten::ManipulationDeltaEvent());
    a.ZeigerArt = ErsteArt;
    a.Finger = traege ? 0 : Finger;
    a.Position = Mitte;
    a.Verschiebung = Verschiebung;
    a.Skalierung = Skalierung;
    a.Drehung = Drehung;
    a.IstTraegheit = traege;
    a.DeltaVerschiebung = Point{dx, dy};
    a.DeltaSkalierung = faktor;
    a.DeltaDrehung = dreh;
    a.Tempo = Tempo;
    z->RaiseEvent(&a);
    if (a.Abschliessen) Abschluss(traege);
}

void Gesten::Verfolgung::nimmFinger(std::uint32_t id) {
    if (Finger != 2) return;
    if (id == ErsterFinger) ErsterFinger = ZweiterFinger;
    Finger = 1;
    bezug(false);
}

void Gesten::Verfolgung::Losgelassen(PointerEventArgs& e) {
    if (!ziel() || Traegheit || !istFinger(e.ZeigerId)) return;
    if (!Laeuft) {
        if (Finger == 1)
            vergiss();
        else
            nimmFinger(e.ZeigerId);
        return;
    }
    e.Handled = true;
    if (Finger == 2) {
        nimmFinger(e.ZeigerId);
        return;
    }
    if (e.Zeit - LetzterSchritt > 100) Tempo = Geschwindigkeiten{};
    Geschwindigkeiten v = Maskiert(Tempo, Modus);
    if (Schnell(v)) {
        ManipulationInertiaStartingEventArgs a(Gesten::ManipulationInertiaStartingEvent());
        a.ZeigerArt = ErsteArt;
        a.Finger = Finger;
        a.Position = Mitte;
        a.Verschiebung = Verschiebung;
        a.Skalierung = Skalierung;
        a.Drehung = Drehung;
        a.Tempo = v;
        if (auto z = ziel()) z->RaiseEvent(&a);
        v = Maskiert(a.Tempo, Modus);
        Verzoegerung = std::isfinite(a.Verzoegerung) ? std::clamp(a.Verzoegerung, 0.1, 100.0) : 4.0;
        auto* wurzel = WurzelElement();
        auto* verwaltung = wurzel ? EingabeVerwaltung::Von(wurzel) : nullptr;
        if (Schnell(v) && gueltig() && verwaltung != nullptr) {
            Tempo = v;
            Traegheit = true;
            Bereit = true;
            LeereTakte = 0;
            LetzterTakt = e.Zeit;
            Finger = 0;
            verwaltung->MeldeAnimation(shared_from_this());
            return;
        }
    }
    Abschluss(false);
}

bool Gesten::Verfolgung::Takt(std::int64_t zeit) {
    if (!Traegheit || !Bereit) return false;
    if (!gueltig()) {
        Abschluss(true);
        return false;
    }
    const double dt = std::clamp(static_cast<double>(zeit - LetzterTakt) / 1000.0, 0.0, 0.1);
    if (dt == 0) {
        if (++LeereTakte > 16) {
            Abschluss(true);
            return false;
        }
        return true;
    }
    LeereTakte = 0;
    LetzterTakt = zeit;
    schritt(zeit, true, Mitte.X + Tempo.Verschiebung.X * dt, Mitte.Y + Tempo.Verschiebung.Y * dt,
            Abstand * std::exp(Tempo.Dehnung * dt), Winkel + Tempo.Drehung * dt);
    if (!Traegheit) return false;
    const double abfall = std::exp(-Verzoegerung * dt);
    Tempo.Verschiebung = Point{Tempo.Verschiebung.X * abfall, Tempo.Verschiebung.Y * abfall};
    Tempo.Drehung *= abfall;
    Tempo.Dehnung *= abfall;
    if (Schnell(Tempo)) return true;
    Abschluss(true);
    return false;
}

void Gesten::Verfolgung::vergiss() {
    if (Traegheit) {
        if (auto* wurzel = WurzelElement())
            if (auto* verwaltung = EingabeVerwaltung::Von(wurzel)) verwaltung->EntferneTaktTeilnehmer(shared_from_this());
    }
    Ziel.reset();
    Verwaltung = nullptr;
    Finger = 0;
    ErsterFinger = ZweiterFinger = 0;
    Laeuft = Traegheit = Bereit = false;
    Tempo = Geschwindigkeiten{};
    Verzoegerung = 4;
}

void Gesten::Verfolgung::Abschluss(bool traege) {
    auto z = ziel();
    if (!z && Finger == 0 && !Traegheit) return;
    ManipulationCompletedEventArgs a(Gesten::ManipulationCompletedEvent());
    a.ZeigerArt = ErsteArt;
    a.Finger = Finger;
    a.Position = Mitte;
    a.Verschiebung = Verschiebung;
    a.Skalierung = Skalierung;
    a.Drehung = Drehung;
    a.Tempo = Tempo;
    a.IstTraegheit = traege;
    const bool lief = Laeuft;
    const auto* verwaltungVorher = Verwaltung;
    const std::uint32_t erster = ErsterFinger, zweiter = ZweiterFinger;
    const int finger = Finger;
    vergiss();
    if (!lief || !z) return;
    if (auto* verwaltung = EingabeVerwaltung::Von(z.get()); verwaltung != nullptr && verwaltung == verwaltungVorher) {
        if (finger >= 1 && verwaltung->Fang(erster) == z.get()) verwaltung->GibFrei(z.get(), erster);
        if (finger == 2 && verwaltung->Fang(zweiter) == z.get()) verwaltung->GibFrei(z.get(), zweiter);
    }
    z->RaiseEvent(&a);
}

void Gesten::Verfolgung::Abgeschlossen(PointerEventArgs& e) {
    const int i = finde(e.ZeigerId);
    if (i < 0) return;
    const Kontakt k = Kontakte[static_cast<std::size_t>(i)];
    Kontakte[static_cast<std::size_t>(i)] = Kontakt{};
    if (e.GeaenderteTaste != ZeigerTasten::Links || k.Beansprucht) return;
    auto sv = k.Element.lock();
    UIElement* element = sv ? sv->AlsUIElement() : nullptr;
    if (element == nullptr || WurzelVon(element) != WurzelElement()) return;
    if (k.MaxWeg <= 64) {
        if (k.ZeigerArt != ZeigerArt::Maus && e.Zeit - k.Beginn >= 500) return;
        TappedEventArgs a(Gesten::TappedEvent());
        a.ZeigerArt = k.ZeigerArt;
        a.Zeit = e.Zeit;
        a.Position = k.Start;
        const double dx = k.Start.X - LetzterTapOrt.X, dy = k.Start.Y - LetzterTapOrt.Y;
        if (LetzterTap.lock() == sv && k.Beginn - LetzterTapZeit <= 500 && dx * dx + dy * dy <= 256) {
            LetzterTap.reset();
            a.RoutedEvent = Gesten::DoubleTappedEvent();
        } else {
            LetzterTap = sv;
            LetzterTapOrt = k.Start;
            LetzterTapZeit = e.Zeit;
        }
        element->RaiseEvent(&a);
        return;
    }
    if (e.Handled || k.ZeigerArt == ZeigerArt::Maus) return;
    const Point v = e.Zeit - k.Zuletzt <= 100 ? k.Geschwindigkeit : Point{};
    if (v.X * v.X + v.Y * v.Y < 250'000) return;
    const double dx = e.Position.X - k.Start.X, dy = e.Position.Y - k.Start.Y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    GewischtEventArgs a(Gesten::GewischtEvent());
    a.Richtung = std::abs(dx) >= std::abs(dy) ? (dx >= 0 ? 1 : 0) : (dy < 0 ? 2 : 3);
    a.ZeigerArt = k.ZeigerArt;
    a.Geschwindigkeit = v;
    a.Start = k.Start;
    element->RaiseEvent(&a);
}

}  // namespace orvane::ui
