/*
 * Gives code built without the Windows headers the memory layouts, ids and enumerations that pass
 * between it and UI Automation; it holds declarations and constants but no function bodies. Basic
 * handles and result codes are taken over from w32 by using-declarations, so both namespaces mean
 * the same types. VARIANT ties the data types together: its vt tells which union member is live,
 * and that member may lead on to a BSTR, an IUnknown or a SAFEARRAY. These structs have no
 * destructors of their own, so whatever they point to must be released explicitly by its owner.
 */
#pragma once

// The OLE Automation and UI Automation types and constants the UI Automation bridge uses, as this
// Linux build knows them: BSTR (UTF-16 after a 4-byte byte-length prefix), the 24-byte VARIANT,
// the one-dimensional SAFEARRAY, the UI Automation rectangle, and the published ids, enumerations
// and error codes. Values are those of the published Windows API.

#include <cstdint>

#include "plattform/windows/Win32Typen.h"

namespace orvane::plattform::uia {

using w32::BOOL;
using w32::DWORD;
using w32::E_FAIL;
using w32::E_NOINTERFACE;
using w32::GUID;
using w32::HRESULT;
using w32::HWND;
using w32::LONG;
using w32::LPARAM;
using w32::LRESULT;
using w32::S_FALSE;
using w32::S_OK;
using w32::UINT;
using w32::WPARAM;

using BSTR = char16_t*;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using PROPERTYID = std::int32_t;
using PATTERNID = std::int32_t;
using EVENTID = std::int32_t;
using TEXTATTRIBUTEID = std::int32_t;
using CONTROLTYPEID = std::int32_t;

// The order of the three methods is a binary contract: they fill the first vtable slots of each
// COM interface. Reordering them, or adding a virtual before or between them, would make callers
// jump to the wrong function.
class IUnknown {
public:
    // On success the pointer written to objekt already carries a reference, which the caller gives
    // back with Release.
    virtual HRESULT QueryInterface(const GUID& iid, void** objekt) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    // Protected, so deleting through an IUnknown pointer does not compile and an object's life
    // ends through Release. It is also not virtual, because a virtual destructor would take vtable
    // slots and shift the methods of derived interfaces.
    ~IUnknown() = default;
};

// Valid indexes run from lLbound to lLbound + cElements - 1, so 4 elements with lower bound 0 give
// 0 to 3.
struct SAFEARRAYBOUND {
    std::uint32_t cElements = 0;
    std::int32_t lLbound = 0;
};
// There is room for exactly one bound, which fits one dimension. cDims starts at 0, so whoever
// fills the struct has to set it. Element i lies i * cbElements bytes into pvData.
struct SAFEARRAY {
    std::uint16_t cDims = 0;
    std::uint16_t fFeatures = 0;
    std::uint32_t cbElements = 0;
    // While this is above zero the array must not be destroyed; DISP_E_ARRAYISLOCKED is the error
    // for that case.
    std::uint32_t cLocks = 0;
    void* pvData = nullptr;
    SAFEARRAYBOUND rgsabound[1];
};

// A default VARIANT is VT_EMPTY with a zeroed payload. Copying the struct copies only the pointer
// inside, so two copies share one string, object or array, and just one of them may release it.
struct VARIANT {
    VARTYPE vt = 0;
    // These three words bring the header to 8 bytes (2 + 3 * 2), where the union begins.
    std::uint16_t wReserved1 = 0, wReserved2 = 0, wReserved3 = 0;
    union {
        std::int32_t lVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        IUnknown* punkVal;
        SAFEARRAY* parray;
        // Two pointers widen the union to 16 bytes, which gives 8 + 16 = 24 on 64-bit; without
        // them it would be 8 + 8 = 16. The initializer sits here because a union allows only one,
        // and this member covers every byte.
        void* record[2] = {nullptr, nullptr};
    };
};
// With 4-byte pointers the union is 8 bytes and the struct 16, so the check applies only to 64-bit
// builds.
static_assert(sizeof(VARIANT) == 24 || sizeof(void*) != 8, "A VARIANT is 24 bytes on 64-bit Windows.");

// Holds a size, not a right and bottom edge: a RECT from left 100 to right 300 becomes left 100,
// width 200.
struct UiaRect {
    double left = 0, top = 0, width = 0, height = 0;
};
struct UiaPoint {
    double x = 0, y = 0;
};

constexpr VARTYPE VT_EMPTY = 0, VT_I4 = 3, VT_R8 = 5, VT_BSTR = 8, VT_BOOL = 11, VT_UNKNOWN = 13;
// True has all sixteen bits set. A BOOL of 1 must be converted, not assigned, or a comparison with
// VARIANT_TRUE fails.
constexpr VARIANT_BOOL VARIANT_TRUE = -1, VARIANT_FALSE = 0;

// The cast turns the set top bit into a negative number, here -2147024809, which is what makes a
// test for values below zero recognise failures.
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);
constexpr HRESULT UIA_E_ELEMENTNOTENABLED = static_cast<HRESULT>(0x80040200u);
// A client can keep its reference after the element has gone, so a provider may outlive its
// element and needs this answer for late calls.
constexpr HRESULT UIA_E_ELEMENTNOTAVAILABLE = static_cast<HRESULT>(0x80040201u);
// What the invalid-operation error maps to.
constexpr HRESULT COR_E_INVALIDOPERATION = static_cast<HRESULT>(0x80131509u);

// Arrives in the lParam of WM_GETOBJECT and should be compared as 32 bits: zero-extended to 64
// bits, -25 reads as 4294967271 and would not match.
constexpr std::int32_t UiaRootObjectId = -25;
// Placed first in a runtime id, it has UI Automation prepend the host window's part, so the
// numbers after it need to be unique only within that window.
constexpr std::int32_t UiaAppendRuntimeId = 3;

// Property ids.
constexpr PROPERTYID UIA_ControlTypePropertyId = 30003, UIA_LocalizedControlTypePropertyId = 30004,
                     UIA_NamePropertyId = 30005, UIA_HasKeyboardFocusPropertyId = 30008,
                     UIA_IsKeyboardFocusablePropertyId = 30009, UIA_IsEnabledPropertyId = 30010,
                     UIA_AutomationIdPropertyId = 30011, UIA_ClassNamePropertyId = 30012,
                     UIA_HelpTextPropertyId = 30013, UIA_IsControlElementPropertyId = 30016,
                     UIA_IsContentElementPropertyId = 30017, UIA_IsPasswordPropertyId = 30019,
                     UIA_IsOffscreenPropertyId = 30022, UIA_OrientationPropertyId = 30023,
                     UIA_FrameworkIdPropertyId = 30024, UIA_ValueValuePropertyId = 30045,
                     UIA_RangeValueValuePropertyId = 30047, UIA_ExpandCollapseExpandCollapseStatePropertyId = 30070,
                     UIA_SelectionItemIsSelectedPropertyId = 30079, UIA_ToggleToggleStatePropertyId = 30086,
                     UIA_LiveSettingPropertyId = 30135, UIA_PositionInSetPropertyId = 30152,
                     UIA_SizeOfSetPropertyId = 30153, UIA_LevelPropertyId = 30154,
                     UIA_FullDescriptionPropertyId = 30159, UIA_IsDialogPropertyId = 30174;

// Pattern ids.
constexpr PATTERNID UIA_InvokePatternId = 10000, UIA_SelectionPatternId = 10001, UIA_ValuePatternId = 10002,
                    UIA_RangeValuePatternId = 10003, UIA_ScrollPatternId = 10004,
                    UIA_ExpandCollapsePatternId = 10005, UIA_GridPatternId = 10006, UIA_GridItemPatternId = 10007,
                    UIA_SelectionItemPatternId = 10010, UIA_TablePatternId = 10012,
                    UIA_TableItemPatternId = 10013, UIA_TextPatternId = 10014, UIA_TogglePatternId = 10015,
                    UIA_TransformPatternId = 10016, UIA_ScrollItemPatternId = 10017;

// Event ids.
constexpr EVENTID UIA_AutomationFocusChangedEventId = 20005, UIA_SelectionItem_ElementSelectedEventId = 20012,
                  UIA_Text_TextSelectionChangedEventId = 20014, UIA_Text_TextChangedEventId = 20015,
                  UIA_LiveRegionChangedEventId = 20024;

// Control type ids.
constexpr CONTROLTYPEID UIA_ButtonControlTypeId = 50000, UIA_CalendarControlTypeId = 50001,
                        UIA_CheckBoxControlTypeId = 50002, UIA_ComboBoxControlTypeId = 50003,
                        UIA_EditControlTypeId = 50004, UIA_HyperlinkControlTypeId = 50005,
                        UIA_ImageControlTypeId = 50006, UIA_ListItemControlTypeId = 50007,
                        UIA_ListControlTypeId = 50008, UIA_MenuControlTypeId = 50009,
                        UIA_MenuBarControlTypeId = 50010, UIA_MenuItemControlTypeId = 50011,
                        UIA_ProgressBarControlTypeId = 50012, UIA_RadioButtonControlTypeId = 50013,
                        UIA_ScrollBarControlTypeId = 50014, UIA_SliderControlTypeId = 50015,
                        UIA_SpinnerControlTypeId = 50016, UIA_StatusBarControlTypeId = 50017,
                        UIA_TabControlTypeId = 50018, UIA_TabItemControlTypeId = 50019,
                        UIA_TextControlTypeId = 50020, UIA_ToolBarControlTypeId = 50021,
                        UIA_ToolTipControlTypeId = 50022, UIA_TreeControlTypeId = 50023,
                        UIA_TreeItemControlTypeId = 50024, UIA_CustomControlTypeId = 50025,
                        UIA_GroupControlTypeId = 50026, UIA_ThumbControlTypeId = 50027,
                        UIA_DataGridControlTypeId = 50028, UIA_DataItemControlTypeId = 50029,
                        UIA_SplitButtonControlTypeId = 50031, UIA_WindowControlTypeId = 50032,
                        UIA_PaneControlTypeId = 50033, UIA_HeaderItemControlTypeId = 50035,
                        UIA_SeparatorControlTypeId = 50038;

// Text attribute ids.
constexpr TEXTATTRIBUTEID UIA_BackgroundColorAttributeId = 40001, UIA_FontNameAttributeId = 40005,
                          UIA_FontSizeAttributeId = 40006, UIA_FontWeightAttributeId = 40007,
                          UIA_ForegroundColorAttributeId = 40008, UIA_IsItalicAttributeId = 40014,
                          UIA_IsSubscriptAttributeId = 40016, UIA_IsSuperscriptAttributeId = 40017,
                          UIA_StrikethroughStyleAttributeId = 40026, UIA_UnderlineStyleAttributeId = 40030;

enum NavigateDirection : std::int32_t {
    NavigateDirection_Parent = 0, NavigateDirection_NextSibling = 1, NavigateDirection_PreviousSibling = 2,
    NavigateDirection_FirstChild = 3, NavigateDirection_LastChild = 4
};
enum StructureChangeType : std::int32_t {
    StructureChangeType_ChildAdded = 0, StructureChangeType_ChildRemoved = 1,
    StructureChangeType_ChildrenInvalidated = 2
};
// The fixed underlying type sets the width at the COM boundary and lets the enum hold any 32-bit
// value, so a received value need not be one of those listed.
enum NotificationKind : std::int32_t { NotificationKind_Other = 4 };
enum NotificationProcessing : std::int32_t {
    NotificationProcessing_ImportantMostRecent = 1, NotificationProcessing_All = 2
};
enum ProviderOptions : std::int32_t { ProviderOptions_ServerSideProvider = 2 };
enum OrientationType : std::int32_t { OrientationType_None = 0, OrientationType_Horizontal = 1, OrientationType_Vertical = 2 };
enum RowOrColumnMajor : std::int32_t { RowOrColumnMajor_RowMajor = 0 };
enum SupportedTextSelection : std::int32_t { SupportedTextSelection_Single = 1 };
enum TextPatternRangeEndpoint : std::int32_t { TextPatternRangeEndpoint_Start = 0, TextPatternRangeEndpoint_End = 1 };
// Values rise from the smallest unit to the largest, so an unsupported unit can be widened by
// counting up: text without pages treats Page (5) as Document (6).
enum TextUnit : std::int32_t {
    TextUnit_Character = 0, TextUnit_Format = 1, TextUnit_Word = 2, TextUnit_Line = 3, TextUnit_Paragraph = 4,
    TextUnit_Page = 5, TextUnit_Document = 6
};
enum TextDecorationLineStyle : std::int32_t { TextDecorationLineStyle_None = 0, TextDecorationLineStyle_Single = 1 };

}  // namespace orvane::plattform::uia
