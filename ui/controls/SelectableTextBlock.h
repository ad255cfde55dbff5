#pragma once

// A read-only text block whose text can be selected with the pointer and the keyboard and
// copied. The selection is two indices into the displayed text (a shortened text with its
// ellipsis), snapped outwards to whole grapheme clusters; `SelectionStart` is the anchor. A
// double click selects a word and drags by words, a third click selects all. Its context menu
// offers copy and select-all.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/TextBlock.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

class ContextMenu;
class KeyEventArgs;
class MenuItem;
class PointerEventArgs;

class SelectableTextBlock : public TextBlock {
    ORVANE_UI_TYP(SelectableTextBlock, TextBlock)

public:
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    static constexpr std::int64_t Mehrfachklickzeit = 500;
    static constexpr double Mehrfachklickabstand = 4;
    static constexpr int Meldetiefe = 16;

    SelectableTextBlock();
    ~SelectableTextBlock() override;

    static const OrvanePropertyVon<std::int32_t>* SelectionStartProperty();
    static const OrvanePropertyVon<std::int32_t>* SelectionEndProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* SelectionBrushProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* SelectionForegroundBrushProperty();
    static const RoutedEvent* CopyingToClipboardEvent();

    std::int32_t SelectionStart() const { return GetValue(SelectionStartProperty()); }
    std::int32_t SelectionEnd() const { return GetValue(SelectionEndProperty()); }

    void Select(std::int32_t start, std::int32_t laenge);
    void ClearSelection();
    bool CanCopy() const { return SelectionStart() != SelectionEnd(); }
    bool Copy();
    Rect ZeichenRechteck(std::int32_t index) const;
    std::pair<std::int32_t, std::int32_t> Bereich() const;
    // The displayed text the selection refers to.
    const std::u16string& Angezeigt() const { return angezeigt_; }
    const std::shared_ptr<ContextMenu>& Kontextmenue() const { return menu_; }

    Ereignisliste<void(SelectableTextBlock&)> SelectionChanged;

    void InhaltGeaendert();
    void OnRender(DrawingContext& dc) override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    struct Handler;
    friend struct Handler;

    static std::int32_t rasten(const SelectableTextBlock& b, std::int32_t p, bool vorwaerts);
    void waehle(std::int32_t start, std::int32_t ende);
    void auswahlGeaendert();
    void abgleichen();
    std::int32_t indexBei(const PointerEventArgs& e) const;
    bool menueOffen() const;
    void menueGeoeffnet();

    void gedrueckt(PointerEventArgs& e);
    void bewegt(PointerEventArgs& e);
    void losgelassen(PointerEventArgs& e);
    void taste(KeyEventArgs& e);

    std::u16string angezeigt_;
    std::vector<Rect> rechtecke_;

    bool faengt_ = false;
    std::uint32_t zeiger_ = 0;
    int klicks_ = 0;
    std::int64_t klickZeit_ = 0;
    Point klickOrt_{};
    bool wortmodus_ = false;
    std::int32_t wortAnfang_ = 0, wortEnde_ = 0;
    std::optional<Point> menueOrt_;

    bool aktualisiert_ = false;
    bool geaendert_ = false;
    int meldungen_ = 0;

    std::shared_ptr<ContextMenu> menu_;
    std::shared_ptr<MenuItem> kopieren_, allesWaehlen_;
    Rueckruf<void(ContextMenu&, const EventArgs&)> geoeffnet_;
    Abmeldung textAbo_;
};

}  // namespace orvane::ui
