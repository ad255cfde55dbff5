#pragma once

// A host panel that realises containers itself, only for the rows it shows. Realised and pooled
// containers are its children; a pooled container is collapsed and cleared until it is reused.

#include <memory>
#include <vector>

#include "ui/controls/NotifyCollectionChangedEventArgs.h"
#include "ui/elemente/Panel.h"

namespace orvane::ui {

class ItemsControl;

class VirtualizingPanel : public Panel {
    ORVANE_UI_TYP(VirtualizingPanel, Panel)

public:
    virtual void OnItemsChanged(const NotifyCollectionChangedEventArgs& notiz) = 0;
    virtual void HostVerloren() = 0;
    virtual UIElement* ContainerFuerIndex(int index) const = 0;
    virtual int IndexVonContainer(const UIElement* container) const = 0;
    virtual void BringIndexIntoView(int index) = 0;
    virtual double WirksameZeilenhoehe() const = 0;

    std::size_t Vorratsgroesse() const { return vorrat_.size(); }
    // Containers made since the panel was created (for checks of recycling).
    std::size_t Erzeugte() const { return erzeugt_; }

protected:
    ItemsControl* Besitzer() const;
    UIElement* Realisiere(int index);
    void Gib(UIElement* container);
    void LeereVorrat() { BeschneideVorrat(0); }
    void BeschneideVorrat(int hoechstens);
    void VergissVorrat() { vorrat_.clear(); }

private:
    std::vector<std::shared_ptr<UIElement>> vorrat_;
    std::size_t erzeugt_ = 0;
};

}  // namespace orvane::ui
