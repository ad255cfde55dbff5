// The routed events of input, focus and drag-and-drop, all registered with owner UIElement.

#include "ui/eingabe/DragEventArgs.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/UIElement.h"

namespace orvane::ui {

// Defines one accessor: `KeyDown` becomes the function `UIElement::KeyDownEvent()` and the
// registered name "KeyDown", so the two cannot drift apart. The local static registers the event
// on the first call, exactly once even when threads race, and later calls return the same pointer.
// An event is therefore unknown to the event manager until its accessor has run. The macro only
// defines members, so a new event also needs its declaration in the class.
#define ORVANE_UI_EREIGNIS(Name_, Args_, Strategie_)                                              \
    const RoutedEvent* UIElement::Name_##Event() {                                                \
        static const auto e =                                                                     \
            EventManager::Register<Args_>(#Name_, RoutingStrategy::Strategie_, &Klasse());         \
        return e.get();                                                                           \
    }

// Input and drag events come in pairs: the `Preview` one tunnels, its partner bubbles, and both
// use the same argument type, which a new pair should keep. Entered, exited and capture lost have
// no preview and are direct; the two focus events have none either, but bubble.
ORVANE_UI_EREIGNIS(PreviewPointerPressed, PointerEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(PointerPressed, PointerEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewPointerMoved, PointerEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(PointerMoved, PointerEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewPointerReleased, PointerEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(PointerReleased, PointerEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewPointerWheelChanged, PointerWheelEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(PointerWheelChanged, PointerWheelEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewKeyDown, KeyEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(KeyDown, KeyEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewKeyUp, KeyEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(KeyUp, KeyEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewTextInput, TextInputEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(TextInput, TextInputEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewTextComposition, TextCompositionEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(TextComposition, TextCompositionEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewZurueck, RoutedEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(Zurueck, RoutedEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewDragEnter, DragEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(DragEnter, DragEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewDragOver, DragEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(DragOver, DragEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewDragLeave, DragEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(DragLeave, DragEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PreviewDrop, DragEventArgs, Tunnel)
ORVANE_UI_EREIGNIS(Drop, DragEventArgs, Bubble)
ORVANE_UI_EREIGNIS(PointerEntered, PointerEventArgs, Direct)
ORVANE_UI_EREIGNIS(PointerExited, PointerEventArgs, Direct)
ORVANE_UI_EREIGNIS(PointerCaptureLost, PointerEventArgs, Direct)
ORVANE_UI_EREIGNIS(GotFocus, RoutedEventArgs, Bubble)
ORVANE_UI_EREIGNIS(LostFocus, RoutedEventArgs, Bubble)

#undef ORVANE_UI_EREIGNIS

}  // namespace orvane::ui
