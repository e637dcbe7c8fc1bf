#pragma once
// The framework's looks, one maker each; the visual manager selection owns what they make.
class QPalette;
class QString;
class QStyle;

namespace fw {

enum class Office2007ColourStyle;

QStyle* MakeClassicLook();
QStyle* MakeOfficeXpLook();
// Over the desktop's own style (Fusion where there is none), in the desktop's palette.
QStyle* MakeWindowsLook(const QString& desktopStyle, const QPalette& desktopPalette);
QStyle* MakeOffice2003Look();
QStyle* MakeVisualStudio2005Look();
QStyle* MakeOffice2007Look(Office2007ColourStyle style);

} // namespace fw
