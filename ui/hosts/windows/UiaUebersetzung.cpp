#include "ui/hosts/windows/UiaUebersetzung.h"

#include <cmath>
#include <string>

#include "ui/barriere/AutomationZustand.h"
#include "ui/barriere/BarriereMuster.h"
#include "ui/hosts/windows/Variante.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

using namespace plattform::uia;
using R = AutomationRolle;

namespace {

bool HatZustand(const BarriereKnoten& k, AutomationZustand z) {
    return (k.Zustand & static_cast<std::uint16_t>(z)) != 0;
}

}  // namespace

CONTROLTYPEID UiaUebersetzung::Steuerelementart(const BarriereKnoten& k) {
    switch (k.Rolle) {
        case R::Schaltflaeche:
        case R::Umschaltflaeche: return UIA_ButtonControlTypeId;
        case R::Kalender: return UIA_CalendarControlTypeId;
        case R::Kontrollkaestchen:
        case R::Schalter: return UIA_CheckBoxControlTypeId;
        case R::Kombinationsfeld: return UIA_ComboBoxControlTypeId;
        case R::Datumsfeld:
            return (k.Muster & BarriereMuster::ExpandCollapse) != 0 ? UIA_ComboBoxControlTypeId : UIA_GroupControlTypeId;
        case R::Eingabefeld:
        case R::Kennwortfeld:
        case R::Suchfeld: return UIA_EditControlTypeId;
        case R::Verweis: return UIA_HyperlinkControlTypeId;
        case R::Bild: return UIA_ImageControlTypeId;
        case R::Liste: return UIA_ListControlTypeId;
        case R::Listeneintrag: return UIA_ListItemControlTypeId;
        case R::Menue: return UIA_MenuControlTypeId;
        case R::Menueleiste: return UIA_MenuBarControlTypeId;
        case R::Menueeintrag: return UIA_MenuItemControlTypeId;
        case R::Fortschritt: return UIA_ProgressBarControlTypeId;
        case R::Optionsfeld: return UIA_RadioButtonControlTypeId;
        case R::Bildlaufleiste: return UIA_ScrollBarControlTypeId;
        case R::Schieberegler: return UIA_SliderControlTypeId;
        case R::Drehfeld: return UIA_SpinnerControlTypeId;
        case R::Statusleiste: return UIA_StatusBarControlTypeId;
        case R::Registerliste: return UIA_TabControlTypeId;
        case R::Registerkarte: return UIA_TabItemControlTypeId;
        case R::Text: return UIA_TextControlTypeId;
        case R::Werkzeugleiste: return UIA_ToolBarControlTypeId;
        case R::QuickInfo: return UIA_ToolTipControlTypeId;
        case R::Baum: return UIA_TreeControlTypeId;
        case R::Baumeintrag: return UIA_TreeItemControlTypeId;
        case R::Teiler: return UIA_ThumbControlTypeId;
        case R::Tabelle: return UIA_DataGridControlTypeId;
        case R::Tabellenzeile:
        case R::Tabellenzelle: return UIA_DataItemControlTypeId;
        case R::Teilknopf: return UIA_SplitButtonControlTypeId;
        case R::Fenster:
        case R::Dialog: return UIA_WindowControlTypeId;
        case R::Bildlaufbereich: return UIA_PaneControlTypeId;
        case R::Spaltenkopf: return UIA_HeaderItemControlTypeId;
        case R::Trennlinie: return UIA_SeparatorControlTypeId;
        case R::Gruppe:
        case R::Optionsgruppe:
        case R::Benachrichtigung: return UIA_GroupControlTypeId;
        case R::Keine:
        default: return UIA_CustomControlTypeId;
    }
}

std::uint16_t UiaUebersetzung::Muster(PATTERNID muster) {
    namespace B = BarriereMuster;
    switch (muster) {
        case UIA_InvokePatternId: return B::Invoke;
        case UIA_TogglePatternId: return B::Toggle;
        case UIA_ExpandCollapsePatternId: return B::ExpandCollapse;
        case UIA_SelectionPatternId: return B::Selection;
        case UIA_SelectionItemPatternId: return B::SelectionItem;
        case UIA_ValuePatternId: return B::Value;
        case UIA_RangeValuePatternId: return B::RangeValue;
        case UIA_TextPatternId: return B::Text;
        case UIA_ScrollPatternId: return B::Scroll;
        case UIA_GridPatternId: return B::Grid;
        case UIA_GridItemPatternId: return B::GridItem;
        case UIA_ScrollItemPatternId: return B::ScrollItem;
        case UIA_TablePatternId: return B::Table;
        case UIA_TableItemPatternId: return B::TableItem;
        case UIA_TransformPatternId: return B::Transform;
        default: return 0;
    }
}

VARIANT UiaUebersetzung::Wert(const BarriereKnoten& k, PROPERTYID eigenschaft, bool hatFokus, const Rect& bezug) {
    const auto positiv = [](std::int32_t n) { return n > 0 ? Variante::Ganz(n) : Variante::Leer(); };
    switch (eigenschaft) {
        case UIA_ControlTypePropertyId: return Variante::Ganz(Steuerelementart(k));
        case UIA_LocalizedControlTypePropertyId:
            return k.Rolle == R::Suchfeld ? Variante::Text(Standardtexte::Text(Standardtext::Suchfeld)) : Variante::Leer();
        case UIA_NamePropertyId: return Variante::Text(k.Name);
        case UIA_HasKeyboardFocusPropertyId: return Variante::Wahr(hatFokus);
        case UIA_IsKeyboardFocusablePropertyId: return Variante::Wahr(HatZustand(k, AutomationZustand::Fokussierbar));
        case UIA_IsEnabledPropertyId: return Variante::Wahr(HatZustand(k, AutomationZustand::Aktiv));
        case UIA_AutomationIdPropertyId: return Variante::Text("k" + std::to_string(k.Id));
        case UIA_ClassNamePropertyId: return Variante::Text("Orvane.UI." + WertName(k.Rolle));
        case UIA_HelpTextPropertyId:
        case UIA_FullDescriptionPropertyId: return k.Hilfetext.empty() ? Variante::Leer() : Variante::Text(k.Hilfetext);
        case UIA_IsControlElementPropertyId: return Variante::Wahr(true);
        case UIA_IsContentElementPropertyId:
            return Variante::Wahr(k.Rolle != R::Bildlaufleiste && k.Rolle != R::Trennlinie && k.Rolle != R::Teiler);
        case UIA_IsPasswordPropertyId: return Variante::Wahr(k.IstKennwort);
        case UIA_IsOffscreenPropertyId:
            return Variante::Wahr(!(k.Rechteck.Width > 0 && k.Rechteck.Height > 0 && Schneidet(k.Rechteck, bezug)));
        case UIA_OrientationPropertyId: {
            if (k.Rolle != R::Teiler) return Variante::Leer();
            const std::uint8_t a = k.TeilerAusrichtung();
            return Variante::Ganz(a == 1   ? OrientationType_Horizontal
                                  : a == 2 ? OrientationType_Vertical
                                           : OrientationType_None);
        }
        case UIA_FrameworkIdPropertyId: return Variante::Text("Orvane.UI");
        case UIA_LiveSettingPropertyId: return Variante::Ganz(static_cast<std::int32_t>(k.Live));
        case UIA_PositionInSetPropertyId: return positiv(k.PositionImSatz);
        case UIA_SizeOfSetPropertyId: return positiv(k.SatzGroesse);
        case UIA_LevelPropertyId: return positiv(k.Ebene);
        case UIA_IsDialogPropertyId: return k.Rolle == R::Dialog ? Variante::Wahr(true) : Variante::Leer();
        default: return Variante::Leer();
    }
}

std::vector<PROPERTYID> UiaUebersetzung::Eigenschaften(BarriereEigenschaft bits, const BarriereKnoten& k) {
    using E = BarriereEigenschaft;
    std::vector<PROPERTYID> ids;
    if (Hat(bits, E::Name)) ids.push_back(UIA_NamePropertyId);
    if (Hat(bits, E::Hilfetext)) ids.push_back(UIA_HelpTextPropertyId);
    if (Hat(bits, E::Zustand)) ids.push_back(UIA_IsEnabledPropertyId);
    if (Hat(bits, E::Wert) && !k.IstKennwort) ids.push_back(UIA_ValueValuePropertyId);
    if (Hat(bits, E::Bereich)) ids.push_back(UIA_RangeValueValuePropertyId);
    if (Hat(bits, E::Umschalten)) ids.push_back(UIA_ToggleToggleStatePropertyId);
    if (Hat(bits, E::Klappen)) ids.push_back(UIA_ExpandCollapseExpandCollapseStatePropertyId);
    if (Hat(bits, E::Zustand) && (k.Muster & BarriereMuster::SelectionItem) != 0)
        ids.push_back(UIA_SelectionItemIsSelectedPropertyId);
    return ids;
}

UiaRect UiaUebersetzung::Bildschirm(const Rect& r, Point ursprung, double s) {
    if (!(r.Width > 0 && r.Height > 0)) return UiaRect{};
    return UiaRect{r.X * s + ursprung.X, r.Y * s + ursprung.Y, r.Width * s, r.Height * s};
}

Point UiaUebersetzung::Einheiten(double x, double y, Point ursprung, double s) {
    if (!std::isfinite(x) || !std::isfinite(y) || !(s > 0)) return Point{-1, -1};
    return Point{(x - ursprung.X) / s, (y - ursprung.Y) / s};
}

bool UiaUebersetzung::Schneidet(const Rect& a, const Rect& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

}  // namespace orvane::ui
