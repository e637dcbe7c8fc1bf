// Dialog templates: positions and sizes in dialog units of each template's font.
#include "framework/dialogs/CDialog.h"
#include "res/OrvexResources.h"
#include "res/resource.h"

namespace res {
namespace {

using C = fw::DialogControlResource;
constexpr unsigned kShown = fw::WS_CHILD | fw::WS_VISIBLE;

// The order matters: the About box test takes the finished controls by position, with the icon at
// 0 and the OK button at 3. The button reaches furthest, to 113 + 50 = 163 of the 170 units across
// and 41 + 14 = 55 of the 62 down.
const C kAboutBox[] = {
  {C::Icon, -1, nullptr, IDR_MAINFRAME, 14, 14, 21, 20, kShown | fw::SS_ICON},
  {C::Text, -1, "Orvex, Version 1.0", 0, 42, 14, 114, 8, kShown | fw::WS_GROUP | fw::SS_LEFT | fw::SS_NOPREFIX},
  {C::Text, -1, "Copyright (C) 2026 Orvex authors", 0, 42, 26, 114, 8, kShown | fw::WS_GROUP | fw::SS_LEFT},
  {C::DefaultButton, fw::IDOK, "OK", 0, 113, 41, 50, 14, kShown | fw::WS_GROUP | fw::WS_TABSTOP | fw::BS_DEFPUSHBUTTON},
};

const fw::DialogResource kDialogs[] = {
  {IDD_ABOUTBOX, "About Orvex", fw::WS_POPUP | fw::WS_CAPTION | fw::WS_SYSMENU | fw::DS_MODALFRAME | fw::DS_SHELLFONT,
   0, 0, 170, 62, "MS Shell Dlg", 8, 0, false, 1, kAboutBox},
};

} // namespace

// The header's extern declaration gives this const span external linkage; without that include it
// would be private to this file.
const std::span<const fw::DialogResource> dialogs{kDialogs};

} // namespace res
