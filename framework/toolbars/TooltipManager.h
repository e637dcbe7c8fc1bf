#pragma once
// The settings of every tooltip the framework shows: which parts the extended tooltip draws and
// its colours, per kind of tooltip.
#include "framework/core/CObject.h"

#include <QColor>
#include <array>

namespace fw {

// The tooltip parameter record: thirteen values in a fixed order.
struct CMFCToolTipInfo {
  bool m_bBalloonTooltip = false;
  bool m_bDrawIcon = true;
  bool m_bDrawDescription = true;
  bool m_bRoundedCorners = false;
  bool m_bBoldLabel = true;
  bool m_bDrawSeparator = true;
  bool m_bVislManagerTheme = false; // let the current look draw the tooltip
  int m_nMaxDescrWidth = 200;       // pixels
  int m_clrFill = -1;               // -1: the framework's default colour
  int m_clrFillGradient = -1;
  int m_nGradientAngle = -1;
  int m_clrText = -1;
  int m_clrBorder = -1;
};

// The framework's extended tooltip control; its run-time record is what start-up names.
class CMFCToolTipCtrl : public CObject {
  FW_DECLARE_DYNAMIC(CMFCToolTipCtrl)
};

class TooltipManager {
public:
  static constexpr unsigned kAllTypes = 0xFFFF;
  static constexpr int kTypeCount = 16;

  // Sets the parameters for every tooltip kind whose bit is in typeMask.
  void SetTooltipParams(unsigned typeMask, const CRuntimeClass* controlClass, const CMFCToolTipInfo* params);

  const CMFCToolTipInfo& Params(int type) const { return m_params[size_t(type)]; }
  const CRuntimeClass* ControlClass(int type) const { return m_classes[size_t(type)]; }

private:
  std::array<CMFCToolTipInfo, kTypeCount> m_params{};
  std::array<const CRuntimeClass*, kTypeCount> m_classes{};
};

} // namespace fw
