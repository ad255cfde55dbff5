/*
 * A write runs from SetValue through SetzeStufe, which computes the effective value in berechne,
 * stores it and calls melde if it changed; a clear takes the same path through LoescheStufe. For
 * inheriting properties melde then starts the walk, which comes back through reiche into
 * SetzeStufe or LoescheStufe of each child at the level Geerbt. The effective value is kept in the
 * store, so reads neither compare levels nor coerce. The public calls do the checks; the level
 * functions rely on them.
 */
#pragma once

// The value operations of OrvaneObject (included at the end of OrvaneObject.h).

namespace orvane::ui {

template <class T>
T OrvaneObject::GetValue(const OrvanePropertyVon<T>* p) const {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    if (const auto* s = speicher(*p)) return s->Wert;
    return p->StandardFuer(TypVon());
}

template <class... T>
void OrvaneObject::LiesWerte(const Lesung<T>&... l) const {
    // Defaults go out first, so a property without a store keeps its default and the pass below
    // overwrites the rest.
    const Typ& typ = TypVon();
    ((*l.Ziel = l.Eigenschaft->StandardFuer(typ)), ...);
    const Feld& feld = *speicher_.load(std::memory_order_acquire);
    const std::int32_t* indizes = feld.Indizes();
    WertspeicherBasis* const* speicher = feld.Speicher();
    for (std::uint32_t i = 0; i < feld.Anzahl; ++i) {
        // An equal index means the same property and so the same T, which makes the cast valid.
        const std::int32_t index = indizes[i];
        ((index == l.Eigenschaft->Index() ? void(*l.Ziel = static_cast<const Wertspeicher<T>*>(speicher[i])->Wert)
                                          : void()),
         ...);
    }
}

template <class T>
bool OrvaneObject::LiesVererbbar(const OrvanePropertyVon<T>* p, T& wert) const {
    const auto* s = speicher(*p);
    // A store created only by a subscription holds no level; the child then uses the default of
    // its own type, not the parent's.
    if (s == nullptr || s->Maske == 0) return false;
    wert = s->Wert;
    return true;
}

template <class T>
bool OrvaneObject::HasLocalValue(const OrvanePropertyVon<T>* p) const {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    return LokalerWert(p) != nullptr;
}

template <class T>
bool OrvaneObject::TryReadLocalValue(const OrvanePropertyVon<T>* p, T& wert) const {
    if (HasLocalValue(p)) {
        wert = *LokalerWert(p);
        return true;
    }
    wert = T{};
    return false;
}

template <class T>
void OrvaneObject::SetValue(const OrvanePropertyVon<T>* p, T wert, Vorrang stufe) {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    PruefeZugriff();
    // Level, property and value are checked before SetzeStufe, so a refused write creates no
    // store.
    pruefeStufe(stufe, *p, true);
    if (p->Metadata().Pruefung && !p->Metadata().Pruefung(wert))
        throw plattform::ArgumentFehler("Der Wert „" + detail::WertText(wert) + "“ ist für " + p->Text() + " ungültig.",
                                        "wert");
    SetzeStufe(p, std::move(wert), stufe, -1);
}

template <class T>
void OrvaneObject::SetValue(const OrvanePropertyKey<T>& schluessel, T wert) {
    const auto* p = schluessel.Property;
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "schluessel");
    // The read-only check is left out on purpose of the key: whoever holds it may write such a
    // property, at the local level.
    PruefeZugriff();
    if (p->Metadata().Pruefung && !p->Metadata().Pruefung(wert))
        throw plattform::ArgumentFehler("Der Wert „" + detail::WertText(wert) + "“ ist für " + p->Text() + " ungültig.",
                                        "wert");
    SetzeStufe(p, std::move(wert), Vorrang::Lokal, -1);
}

template <class T>
void OrvaneObject::ClearValue(const OrvanePropertyVon<T>* p, Vorrang stufe) {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    PruefeZugriff();
    pruefeStufe(stufe, *p, true);
    p->LoescheStufe(*this, stufe, -1);
}

template <class T>
void OrvaneObject::ClearValue(const OrvanePropertyKey<T>& schluessel) {
    if (schluessel.Property == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "schluessel");
    PruefeZugriff();
    schluessel.Property->LoescheStufe(*this, Vorrang::Lokal, -1);
}

template <class T>
Wertspeicher<T>& OrvaneObject::sichere(const OrvanePropertyVon<T>& p) {
    if (auto* s = speicher(p)) return *s;
    // The default for this object's type is copied into the store, so berechne need not walk the
    // type chain again.
    auto neu = std::make_unique<Wertspeicher<T>>(p, p.StandardFuer(TypVon()));
    auto* roh = neu.get();
    fuegeEin(std::move(neu));
    // The reference outlasts later insertions, because these replace the pointer block and never
    // move a store.
    return *roh;
}

// `maske` and `neu` describe the state the caller intends; the store is still unchanged, so a
// throwing coercion leaves it as it was.
template <class T>
T OrvaneObject::berechne(const Wertspeicher<T>& s, std::uint8_t maske, const T* neu, int stufe) {
    const auto& m = s.Eigenschaft->Metadata();
    if (maske == 0) return m.Begrenzung && m.BegrenztStandard ? m.Begrenzung(*this, s.Standard) : s.Standard;
    // Seven levels, 0 to 6, and a mask that is not zero, so the search ends. With levels 2 and 5
    // held it stops at 5, and a new value for level 2 is not used.
    int oben = 6;
    while ((maske & (1u << oben)) == 0) --oben;
    const T& wert = (oben == stufe && neu != nullptr) ? *neu : s.Werte[oben];
    return m.Begrenzung ? m.Begrenzung(*this, wert) : wert;
}

template <class T>
void OrvaneObject::SetzeStufe(const OrvanePropertyVon<T>* p, T wert, Vorrang stufe, int tiefe) {
    auto& s = sichere(*p);
    const int n = static_cast<int>(stufe);
    // The level holds an equal value already: without coercion the effective value stays (a
    // restyle or rebind writes most values unchanged).
    if ((s.Maske & (1u << n)) != 0 && !p->Metadata().Begrenzung && plattform::WertGleich(s.Werte[n], wert)) {
        s.Werte[n] = std::move(wert);
        return;
    }
    const auto maske = static_cast<std::uint8_t>(s.Maske | (1u << n));
    T wirksam;
    try {
        wirksam = berechne(s, maske, &wert, n);
    } catch (...) {
        // Inside propagation a handled coercion failure keeps this child's value and subtree.
        if (tiefe >= 0 && SignalArgs::MeldeEinmal(std::current_exception())) return;
        throw;
    }
    // The level is recorded even when the effective value stays, so it can take over once the
    // levels above it are cleared.
    s.Werte[n] = std::move(wert);
    s.Maske = maske;
    if (plattform::WertGleich(wirksam, s.Wert)) return;
    // The new value is in place before anyone is notified, so a callback that reads the property
    // gets it.
    T alt = std::exchange(s.Wert, std::move(wirksam));
    melde(s, alt, tiefe);
}

template <class T>
void OrvaneObject::LoescheStufe(const OrvanePropertyVon<T>* p, Vorrang stufe, int tiefe) {
    auto* s = speicher(*p);
    const int n = static_cast<int>(stufe);
    // Clearing a level that is not held does nothing and creates no store.
    if (s == nullptr || (s->Maske & (1u << n)) == 0) return;
    const auto maske = static_cast<std::uint8_t>(s->Maske & ~(1u << n));
    T wirksam;
    try {
        // No value is pending here: with levels 2 and 5 held, clearing 5 leaves 2 to supply the
        // value.
        wirksam = berechne(*s, maske, static_cast<const T*>(nullptr), -1);
    } catch (...) {
        if (tiefe >= 0 && SignalArgs::MeldeEinmal(std::current_exception())) return;
        throw;
    }
    s->Maske = maske;
    s->Werte[n] = T{};
    if (plattform::WertGleich(wirksam, s->Wert)) return;
    T alt = std::exchange(s->Wert, std::move(wirksam));
    melde(*s, alt, tiefe);
}

template <class T>
void OrvaneObject::CoerceValue(const OrvanePropertyVon<T>* p) {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    PruefeZugriff();
    auto* s = speicher(*p);
    if (s == nullptr || s->Maske == 0) return;
    // Levels keep values as written, before coercion. A 120 limited to 100 becomes effective again
    // as 120 when the limit has risen to 150 and this runs.
    T wirksam = berechne(*s, s->Maske, static_cast<const T*>(nullptr), -1);
    if (plattform::WertGleich(wirksam, s->Wert)) return;
    T alt = std::exchange(s->Wert, std::move(wirksam));
    melde(*s, alt, -1);
}

template <class T>
void OrvaneObject::reiche(OrvaneObject& kind, WertspeicherBasis& basis, int tiefe) {
    auto& s = static_cast<Wertspeicher<T>&>(basis);
    // Children inherit the effective, coerced value. A child whose own effective value stays equal
    // does not notify, which ends the walk for its subtree.
    if (s.Maske != 0) kind.SetzeStufe(s.Eigenschaft, s.Wert, Vorrang::Geerbt, tiefe);
    else kind.LoescheStufe(s.Eigenschaft, Vorrang::Geerbt, tiefe);
}

template <class T>
void OrvaneObject::melde(Wertspeicher<T>& s, const T& alt, int tiefe) {
    std::exception_ptr behalten;
    auto biete = [&](std::exception_ptr f) {
        if (!SignalArgs::MeldeEinmal(f) && !behalten) behalten = std::move(f);
    };
    Signalbereich bereich;
    // Open until the walk below has returned, so work noted by any descendant runs once at the
    // end.
    const Kaskade kaskade(s.Eigenschaft->Erbt());
    // A copy, because a callback may write the property again; the observers of this round still
    // get the same pair.
    const T neu = s.Wert;
    try {
        if (s.Eigenschaft->Metadata().Geaendert) s.Eigenschaft->Metadata().Geaendert(*this, alt, neu);
        if (s.Beobachter_) {
            // Holding the list keeps it alive while observers subscribe or unsubscribe; both
            // replace the list, so they take effect from the next notification.
            auto beobachter = s.Beobachter_;
            for (const auto& b : *beobachter) (*b)(*this, alt, neu);
        }
    } catch (...) {
        // A throwing callback skips the remaining observers, but the children are still reached.
        biete(std::current_exception());
    }
    // An outside call has depth -1 and passes as 0; depth 1022 still descends, 1023 does not.
    if (s.Eigenschaft->Erbt() && tiefe + 1 < 1024) gehHinab(s, &reiche<T>, tiefe, behalten);
    if (behalten) std::rethrow_exception(behalten);
}

template <class T>
Abmeldung OrvaneObject::Abonniere(const OrvanePropertyVon<T>* p,
                                  const Rueckruf<void(OrvaneObject&, const T&, const T&)>& beobachter) {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    if (!beobachter) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "beobachter");
    PruefeZugriff();
    auto& s = sichere(*p);
    auto neu = s.Beobachter_ ? std::make_shared<std::vector<typename Wertspeicher<T>::Beobachter>>(*s.Beobachter_)
                             : std::make_shared<std::vector<typename Wertspeicher<T>::Beobachter>>();
    neu->push_back(beobachter);
    s.Beobachter_ = std::move(neu);
    // The captured `this` and store are valid only while the object lives; Abmeldung tests
    // `leben_` before it calls this.
    return Abmeldung(leben_, [this, &s, beobachter] {
        PruefeZugriff();
        if (!s.Beobachter_) return;
        auto liste = std::make_shared<std::vector<typename Wertspeicher<T>::Beobachter>>(*s.Beobachter_);
        // The search runs from the end, so of A, B, A the last A goes. The step with next and base
        // turns the reverse iterator into a forward one for the same element.
        auto it = std::find(liste->rbegin(), liste->rend(), beobachter);
        if (it != liste->rend()) liste->erase(std::next(it).base());
        if (liste->empty()) s.Beobachter_.reset();
        else s.Beobachter_ = std::move(liste);
    });
}

template <class T>
Abmeldung OrvaneObject::Abonniere(const OrvanePropertyVon<T>* p, const Rueckruf<void()>& geaendert) {
    if (!geaendert) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "geaendert");
    // A null property is refused by the overload called here.
    return Abonniere(p, MacheRueckruf<void(OrvaneObject&, const T&, const T&)>(
                            [geaendert](OrvaneObject&, const T&, const T&) { (*geaendert)(); }));
}

}  // namespace orvane::ui
