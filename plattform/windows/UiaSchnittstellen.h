/*
 * Declares the binary contract between UI Automation and the program's elements: a client asks an
 * element for an interface by its identifier and then calls methods by their position in the
 * table. Each interface derives directly from `IUnknown`, so an element offering several must
 * answer `QueryInterface` for each one. Reordering, inserting or removing a virtual method shifts
 * the later positions and sends calls to the wrong method, without any compile error. Lifetime
 * runs through AddRef and Release alone.
 */
#pragma once

// The UI Automation provider interfaces as abstract classes in the published method order, with
// the published interface identifiers. The program declares them under its own names (the
// published interface in the comment); property getters are written `Get...`. Methods return an
// HRESULT and write their out value only on success.

#include "plattform/windows/UiaTypen.h"

namespace orvane::plattform::uia {

// Identifiers are compared by value, so each source file that includes this header may have its
// own copy of the constant.
constexpr GUID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// IRawElementProviderSimple
class IRawElementProviderSimple : public IUnknown {
public:
    virtual HRESULT GetProviderOptions(std::int32_t* optionen) = 0;
    // Success with a null provider says that the element lacks the pattern. Otherwise the caller
    // receives a counted reference and queries it for the pattern's interface.
    virtual HRESULT GetPatternProvider(PATTERNID muster, IUnknown** anbieter) = 0;
    // VT_EMPTY with success means that the element states no value for this property. Text or an
    // object placed in the VARIANT passes to the caller, who clears it.
    virtual HRESULT GetPropertyValue(PROPERTYID eigenschaft, VARIANT* wert) = 0;
    virtual HRESULT GetHostRawElementProvider(IRawElementProviderSimple** host) = 0;

protected:
    // Protected, so deleting through an interface pointer does not compile, and not virtual,
    // because a virtual destructor would add entries to the method table. The same holds for the
    // other interfaces here.
    ~IRawElementProviderSimple() = default;
};
constexpr GUID IID_IRawElementProviderSimple{0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};

// Declared early because a fragment returns its root, while the root's own methods return
// fragments.
class IRawElementProviderFragmentRoot;

// IRawElementProviderFragment
class IRawElementProviderFragment : public IUnknown {
public:
    // Where there is no neighbour in the given direction, the answer is success with a null
    // target, not an error.
    virtual HRESULT Navigate(std::int32_t richtung, IRawElementProviderFragment** ziel) = 0;
    virtual HRESULT GetRuntimeId(SAFEARRAY** kennung) = 0;
    // The rectangle is in screen coordinates, not relative to the window.
    virtual HRESULT GetBoundingRectangle(UiaRect* rechteck) = 0;
    virtual HRESULT GetEmbeddedFragmentRoots(SAFEARRAY** wurzeln) = 0;
    virtual HRESULT SetFocus() = 0;
    virtual HRESULT GetFragmentRoot(IRawElementProviderFragmentRoot** wurzel) = 0;

protected:
    ~IRawElementProviderFragment() = default;
};
constexpr GUID IID_IRawElementProviderFragment{0xf7063da8, 0x8359, 0x439c, {0x92, 0x97, 0xbb, 0xc5, 0x29, 0x9a, 0x7d, 0x87}};

// IRawElementProviderFragmentRoot
class IRawElementProviderFragmentRoot : public IUnknown {
public:
    // Takes screen coordinates. The root interface does not derive from the fragment interface, so
    // a root element has to implement both.
    virtual HRESULT ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** element) = 0;
    virtual HRESULT GetFocus(IRawElementProviderFragment** element) = 0;

protected:
    ~IRawElementProviderFragmentRoot() = default;
};
constexpr GUID IID_IRawElementProviderFragmentRoot{0x620ce2a5, 0xab8f, 0x40a9, {0x86, 0xcb, 0xde, 0x3c, 0x75, 0x59, 0x9b, 0x58}};

// IInvokeProvider
class IUiaInvoke : public IUnknown {
public:
    // Should return without waiting for the action to finish: a modal dialog run inside it would
    // block the client's call.
    virtual HRESULT Invoke() = 0;

protected:
    ~IUiaInvoke() = default;
};
constexpr GUID IID_IUiaInvoke{0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};

// IToggleProvider
class IUiaToggle : public IUnknown {
public:
    virtual HRESULT Toggle() = 0;
    virtual HRESULT GetToggleState(std::int32_t* zustand) = 0;

protected:
    ~IUiaToggle() = default;
};
constexpr GUID IID_IUiaToggle{0x56d00bd0, 0xc4f4, 0x433c, {0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92}};

// IExpandCollapseProvider
class IUiaExpandCollapse : public IUnknown {
public:
    virtual HRESULT Expand() = 0;
    virtual HRESULT Collapse() = 0;
    virtual HRESULT GetExpandCollapseState(std::int32_t* zustand) = 0;

protected:
    ~IUiaExpandCollapse() = default;
};
constexpr GUID IID_IUiaExpandCollapse{0xd847d3a5, 0xcab0, 0x4a98, {0x8c, 0x32, 0xec, 0xb4, 0x5c, 0x59, 0xad, 0x24}};

// ISelectionProvider
class IUiaSelection : public IUnknown {
public:
    // The caller destroys the returned array, which also releases the providers in it. `IUiaText`
    // has a method of the same name and signature, so a class deriving from both would answer with
    // a single override, though one returns elements and the other text ranges.
    virtual HRESULT GetSelection(SAFEARRAY** auswahl) = 0;
    virtual HRESULT GetCanSelectMultiple(BOOL* mehrere) = 0;
    virtual HRESULT GetIsSelectionRequired(BOOL* pflicht) = 0;

protected:
    ~IUiaSelection() = default;
};
constexpr GUID IID_IUiaSelection{0xfb8b03af, 0x3bdf, 0x48d4, {0xbd, 0x36, 0x1a, 0x65, 0x79, 0x3b, 0xe1, 0x68}};

// ISelectionItemProvider
class IUiaSelectionItem : public IUnknown {
public:
    virtual HRESULT Select() = 0;
    // Adds to the present selection, whereas `Select` replaces it.
    virtual HRESULT AddToSelection() = 0;
    virtual HRESULT RemoveFromSelection() = 0;
    virtual HRESULT GetIsSelected(BOOL* gewaehlt) = 0;
    virtual HRESULT GetSelectionContainer(IRawElementProviderSimple** behaelter) = 0;

protected:
    ~IUiaSelectionItem() = default;
};
constexpr GUID IID_IUiaSelectionItem{0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};

// IValueProvider
class IUiaValue : public IUnknown {
public:
    virtual HRESULT SetValue(const char16_t* wert) = 0;
    // The caller frees the returned string with SysFreeString, so it must be a freshly allocated
    // BSTR and not a pointer into the element's own text.
    virtual HRESULT GetValue(BSTR* wert) = 0;
    virtual HRESULT GetIsReadOnly(BOOL* nurLesen) = 0;

protected:
    ~IUiaValue() = default;
};
constexpr GUID IID_IUiaValue{0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};

// IRangeValueProvider
class IUiaRangeValue : public IUnknown {
public:
    virtual HRESULT SetValue(double wert) = 0;
    virtual HRESULT GetValue(double* wert) = 0;
    virtual HRESULT GetIsReadOnly(BOOL* nurLesen) = 0;
    // Maximum comes before minimum. The getters share one signature, so swapping two of them
    // compiles and silently exchanges their results.
    virtual HRESULT GetMaximum(double* wert) = 0;
    virtual HRESULT GetMinimum(double* wert) = 0;
    virtual HRESULT GetLargeChange(double* wert) = 0;
    virtual HRESULT GetSmallChange(double* wert) = 0;

protected:
    ~IUiaRangeValue() = default;
};
constexpr GUID IID_IUiaRangeValue{0x36dc7aef, 0x33e6, 0x4691, {0xaf, 0xe1, 0x2b, 0xe7, 0x27, 0x4b, 0x3d, 0x33}};

// IScrollProvider
class IUiaScroll : public IUnknown {
public:
    // The arguments are ScrollAmount values, in which 0 is a large step back and 2 means no
    // movement. To scroll one axis only, the other must get 2.
    virtual HRESULT Scroll(std::int32_t waagrecht, std::int32_t senkrecht) = 0;
    // Percentages run from 0 to 100; -1 leaves an axis as it is.
    virtual HRESULT SetScrollPercent(double waagrecht, double senkrecht) = 0;
    virtual HRESULT GetHorizontalScrollPercent(double* wert) = 0;
    virtual HRESULT GetVerticalScrollPercent(double* wert) = 0;
    // The visible share of the content in percent: 100 units shown out of 400 give 25.
    virtual HRESULT GetHorizontalViewSize(double* wert) = 0;
    virtual HRESULT GetVerticalViewSize(double* wert) = 0;
    virtual HRESULT GetHorizontallyScrollable(BOOL* wert) = 0;
    virtual HRESULT GetVerticallyScrollable(BOOL* wert) = 0;

protected:
    ~IUiaScroll() = default;
};
constexpr GUID IID_IUiaScroll{0xb38b8077, 0x1fc3, 0x42a5, {0x8c, 0xae, 0xd4, 0x0c, 0x22, 0x15, 0x05, 0x5a}};

// ITransformProvider
class IUiaTransform : public IUnknown {
public:
    virtual HRESULT Move(double x, double y) = 0;
    virtual HRESULT Resize(double breite, double hoehe) = 0;
    virtual HRESULT Rotate(double grad) = 0;
    virtual HRESULT GetCanMove(BOOL* wert) = 0;
    virtual HRESULT GetCanResize(BOOL* wert) = 0;
    virtual HRESULT GetCanRotate(BOOL* wert) = 0;

protected:
    ~IUiaTransform() = default;
};
constexpr GUID IID_IUiaTransform{0x6829ddc4, 0x4f91, 0x4ffa, {0xb8, 0x6f, 0xbd, 0x3e, 0x29, 0x87, 0xcb, 0x4c}};

// IScrollItemProvider
class IUiaScrollItem : public IUnknown {
public:
    virtual HRESULT ScrollIntoView() = 0;

protected:
    ~IUiaScrollItem() = default;
};
constexpr GUID IID_IUiaScrollItem{0x2360c714, 0x4bf1, 0x4b26, {0xba, 0x65, 0x9b, 0x21, 0x31, 0x61, 0x27, 0xeb}};

// IGridProvider
class IUiaGrid : public IUnknown {
public:
    // Row and column count from zero, so a grid of 3 rows accepts rows 0 to 2.
    virtual HRESULT GetItem(std::int32_t zeile, std::int32_t spalte, IRawElementProviderSimple** element) = 0;
    virtual HRESULT GetRowCount(std::int32_t* wert) = 0;
    virtual HRESULT GetColumnCount(std::int32_t* wert) = 0;

protected:
    ~IUiaGrid() = default;
};
constexpr GUID IID_IUiaGrid{0xb17d6187, 0x0907, 0x464b, {0xa1, 0x68, 0x0b, 0xf2, 0xb2, 0xc7, 0xe0, 0xa6}};

// IGridItemProvider
class IUiaGridItem : public IUnknown {
public:
    virtual HRESULT GetRow(std::int32_t* wert) = 0;
    virtual HRESULT GetColumn(std::int32_t* wert) = 0;
    // A cell that is not merged spans 1, not 0.
    virtual HRESULT GetRowSpan(std::int32_t* wert) = 0;
    virtual HRESULT GetColumnSpan(std::int32_t* wert) = 0;
    virtual HRESULT GetContainingGrid(IRawElementProviderSimple** gitter) = 0;

protected:
    ~IUiaGridItem() = default;
};
constexpr GUID IID_IUiaGridItem{0xd02541f1, 0xfb81, 0x4d64, {0xae, 0x32, 0xf5, 0x20, 0xf8, 0xa6, 0xdb, 0xd1}};

// ITableProvider
class IUiaTable : public IUnknown {
public:
    virtual HRESULT GetRowHeaders(SAFEARRAY** koepfe) = 0;
    virtual HRESULT GetColumnHeaders(SAFEARRAY** koepfe) = 0;
    virtual HRESULT GetRowOrColumnMajor(std::int32_t* wert) = 0;

protected:
    ~IUiaTable() = default;
};
constexpr GUID IID_IUiaTable{0x9c860395, 0x97b3, 0x490a, {0xb5, 0x2a, 0x85, 0x8c, 0xc2, 0x2a, 0xf1, 0x66}};

// ITableItemProvider
class IUiaTableItem : public IUnknown {
public:
    virtual HRESULT GetRowHeaderItems(SAFEARRAY** koepfe) = 0;
    virtual HRESULT GetColumnHeaderItems(SAFEARRAY** koepfe) = 0;

protected:
    ~IUiaTableItem() = default;
};
constexpr GUID IID_IUiaTableItem{0xb9734fa6, 0x771f, 0x4d78, {0x9c, 0x90, 0x25, 0x17, 0x99, 0x93, 0x49, 0xcd}};

// `IUiaText` hands out ranges, so the name is needed before the full declaration below.
class IUiaTextRange;

// ITextProvider
class IUiaText : public IUnknown {
public:
    virtual HRESULT GetSelection(SAFEARRAY** bereiche) = 0;
    virtual HRESULT GetVisibleRanges(SAFEARRAY** bereiche) = 0;
    virtual HRESULT RangeFromChild(IRawElementProviderSimple* kind, IUiaTextRange** bereich) = 0;
    // The point is passed by value; turning it into a pointer or reference would change the
    // calling convention.
    virtual HRESULT RangeFromPoint(UiaPoint punkt, IUiaTextRange** bereich) = 0;
    virtual HRESULT GetDocumentRange(IUiaTextRange** bereich) = 0;
    virtual HRESULT GetSupportedTextSelection(std::int32_t* wert) = 0;

protected:
    ~IUiaText() = default;
};
constexpr GUID IID_IUiaText{0x3589c92c, 0x63f3, 0x4367, {0x99, 0xbb, 0xad, 0xa6, 0x53, 0xb7, 0x7c, 0xf2}};

// ITextRangeProvider
class IUiaTextRange : public IUnknown {
public:
    // The copy must be independent: moving its ends later must not move the original, so returning
    // the same object with AddRef is not enough.
    virtual HRESULT Clone(IUiaTextRange** kopie) = 0;
    virtual HRESULT Compare(IUiaTextRange* anderer, BOOL* gleich) = 0;
    // Negative, zero or positive as this range's chosen end lies before, at or after the other's.
    // With ranges 3 to 7 and 5 to 9, this end against the other's start compares 7 with 5 and
    // gives a positive result.
    virtual HRESULT CompareEndpoints(std::int32_t ende, IUiaTextRange* anderer, std::int32_t anderesEnde,
                                     std::int32_t* vergleich) = 0;
    virtual HRESULT ExpandToEnclosingUnit(std::int32_t einheit) = 0;
    // The VARIANT is passed by value but what it holds stays the caller's, so an implementation
    // must not clear it.
    virtual HRESULT FindAttribute(TEXTATTRIBUTEID attribut, VARIANT wert, BOOL rueckwaerts, IUiaTextRange** fund) = 0;
    virtual HRESULT FindText(const char16_t* text, BOOL rueckwaerts, BOOL ohneGross, IUiaTextRange** fund) = 0;
    // A range with differing values answers with the reserved mixed value as VT_UNKNOWN. That
    // value arrives without a reference, so it needs an AddRef before it goes into a VARIANT that
    // will be cleared.
    virtual HRESULT GetAttributeValue(TEXTATTRIBUTEID attribut, VARIANT* wert) = 0;
    // A flat array of doubles, four per rectangle: text over two lines gives 8 values.
    virtual HRESULT GetBoundingRectangles(SAFEARRAY** rechtecke) = 0;
    virtual HRESULT GetEnclosingElement(IRawElementProviderSimple** element) = 0;
    // -1 asks for the text without a length limit.
    virtual HRESULT GetText(std::int32_t hoechstens, BSTR* text) = 0;
    // Reports the units really moved, with their sign: asking for 5 with only 2 left gives 2.
    virtual HRESULT Move(std::int32_t einheit, std::int32_t anzahl, std::int32_t* bewegt) = 0;
    virtual HRESULT MoveEndpointByUnit(std::int32_t ende, std::int32_t einheit, std::int32_t anzahl,
                                       std::int32_t* bewegt) = 0;
    // If the moved end would pass the range's other end, that one moves along, so the start never
    // lies behind the end.
    virtual HRESULT MoveEndpointByRange(std::int32_t ende, IUiaTextRange* anderer, std::int32_t anderesEnde) = 0;
    virtual HRESULT Select() = 0;
    virtual HRESULT AddToSelection() = 0;
    virtual HRESULT RemoveFromSelection() = 0;
    virtual HRESULT ScrollIntoView(BOOL obenAusrichten) = 0;
    virtual HRESULT GetChildren(SAFEARRAY** kinder) = 0;

protected:
    ~IUiaTextRange() = default;
};
constexpr GUID IID_IUiaTextRange{0x5347ad7b, 0xc355, 0x46f8, {0xaf, 0xf5, 0x90, 0x90, 0x33, 0x58, 0x2f, 0x63}};

}  // namespace orvane::plattform::uia
