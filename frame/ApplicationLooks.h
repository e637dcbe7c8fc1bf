#pragma once
// The nine application looks: the visual manager that each look command selects, with the
// settings made before and after it. Any other number selects the Office 2007 manager in its
// current colour style.
#include "res/resource.h"

// The look commands, which run without a gap from the first to the last: the View menu's looks,
// and the one range of the frame's message map.
inline constexpr unsigned kFirstLook = ID_VIEW_APPLOOK_WIN_2000;
inline constexpr unsigned kLastLook = ID_VIEW_APPLOOK_OFF_2007_AQUA;

void SelectApplicationLook(unsigned id);
