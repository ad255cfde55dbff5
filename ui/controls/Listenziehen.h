#pragma once

// The drag-and-drop steps of list boxes. A drop takes only the payload this process created for
// its own current drag: data that arrives under the same format from anywhere else (another
// process through the host's drag and drop, or a stale drag) is refused.

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/ListenEintraege.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class DataObject;
class DragEventArgs;
class ListBox;
class UIElement;

class Listenziehen {
public:
    static constexpr const char* Format = "Orvane.Eintraege";

    static std::shared_ptr<IIndexierbareListe> Veraenderbar(ListBox& liste);
    static std::shared_ptr<DataObject> Daten(const std::shared_ptr<ListenEintraege>& eintraege, const std::string& text);
    static std::shared_ptr<ListenEintraege> Eintraege(const DragEventArgs& e);
    static bool Lege(IIndexierbareListe& ziel, int index, const ListenEintraege& eintraege, bool verschieben);
    static int Stelle(const IIndexierbareListe& liste, const Inhalt& element);
    static Point ZuWurzel(const UIElement* element, double x, double y);
    static std::string Text(const Inhalt& element);
    // Forgets the payload of the drag that ended.
    static void Beendet(const ListenEintraege* eintraege);
};

}  // namespace orvane::ui
