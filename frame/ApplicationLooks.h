#pragma once
// The nine application looks: the visual manager that each look command selects, with the
// settings made before and after it. Any other number selects the Office 2007 manager in its
// current colour style.
void SelectApplicationLook(unsigned id);
