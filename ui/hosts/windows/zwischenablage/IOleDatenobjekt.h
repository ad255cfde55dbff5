#pragma once

// The clipboard library's name for the COM interface IDataObject (plattform/windows/OleTypen.h), with
// its standard identifier and method order.

#include "plattform/windows/OleTypen.h"

namespace orvane::ui {

using IOleDatenobjekt = plattform::w32::IDataObject;

}  // namespace orvane::ui
