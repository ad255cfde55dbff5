#pragma once

// The selection engine of item lists. It knows the items only through two functions (the count
// and the item at an index) and holds which items are selected, the keyboard focus index
// (`Aktuell`), the range start (`Anker`) and the index chosen last (`ZuletztGewaehlt`). Every
// change runs as one transaction that completes or is rolled back, and the net change is reported
// once. Deselection is deferred: a deselected item waits in the pending set until the next
// compaction takes all of them out of the selection list in one pass.
//
// The model belongs to the thread that created it.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ui/controls/Inhalt.h"
#include "ui/controls/InhaltHash.h"
#include "ui/controls/SelectionMode.h"
#include "ui/eingabe/ModifierKeys.h"

namespace orvane::ui {

class Auswahlmodell {
public:
    using AnzahlFunktion = std::function<int()>;
    using ElementFunktion = std::function<Inhalt(int)>;
    using GeaendertHandler = std::function<void(const std::vector<Inhalt>& hinzu, const std::vector<Inhalt>& weg)>;
    using Test = std::function<bool(const Inhalt&)>;
    using Ersatz = std::function<int()>;

    Auswahlmodell(AnzahlFunktion anzahl, ElementFunktion element);

    SelectionMode Modus() const { return modus_; }
    void SetzeModus(SelectionMode modus);

    int Aktuell = -1;
    int Anker = -1;
    int ZuletztGewaehlt = -1;
    // Input never deselects the last selected item (a click, the space key); code still may.
    bool AuswahlPflicht = false;

    void Klicke(int index, ModifierKeys modifikatoren);
    void Navigiere(int index, ModifierKeys modifikatoren);
    void Leertaste(ModifierKeys modifikatoren);
    void AlleAuswaehlen();

    void SetzeAktuell(int index);
    void Waehle(const Inhalt& element, int index);
    void Fuege(const Inhalt& element);
    void Entferne(const Inhalt& element);
    void Leere();
    void Verschiebe(int index, int delta);
    void Bereinige(const Test& nochDa, const Ersatz& ersatz);
    void Bereinige(const std::vector<Inhalt>& kandidaten, const Test& nochDa, const Ersatz& ersatz);
    void Verdichte();
    void Pruefe() const;

    bool IstGewaehlt(const Inhalt& element) const { return menge_.contains(element); }
    // Deselecting `element` by input would leave nothing selected while a selection is required.
    bool LaesstLeer(const Inhalt& element) const {
        return AuswahlPflicht && menge_.size() == 1 && menge_.contains(element);
    }
    std::size_t Anzahl() const { return menge_.size(); }
    // The selected items in the order they were selected (compacts first).
    const std::vector<Inhalt>& Auswahl();

    void FuegeGeaendertHinzu(GeaendertHandler handler) { geaendert_.push_back(std::move(handler)); }

private:
    using Menge = std::unordered_set<Inhalt, InhaltHash>;
    struct Logeintrag {
        Inhalt Element;
        bool Hinzu;
        bool WarAusstehend;
    };
    struct Transaktion {
        std::vector<Inhalt> Hinzu, Weg;
        Menge HinzuMenge, WegMenge;
        std::vector<Logeintrag> Log;
    };

    template <class F>
    void aktion(F&& schritt);
    void nimm(const Inhalt& element);
    void lass(const Inhalt& element);
    void vermerke(const Inhalt& element, bool hinzu);
    void setze(const Inhalt& element, int index);
    void schalte(const Inhalt& element, int index);
    void bereich(int a, int b, bool behalte);
    void ersetze(const Inhalt* element, int von, int bis, bool behalte);
    void begrenze();
    void zuruecknehmen(Transaktion& t);
    static std::vector<Inhalt> netto(const std::vector<Inhalt>& liste, const Menge& menge);

    AnzahlFunktion anzahl_;
    ElementFunktion element_;
    std::vector<Inhalt> liste_;
    Menge menge_;
    Menge ausstehend_;
    Transaktion* transaktion_ = nullptr;
    std::vector<GeaendertHandler> geaendert_;
    int faden_;
    SelectionMode modus_ = SelectionMode::Single;
};

}  // namespace orvane::ui
