/*
 * Stores one parameter record and control class for each tooltip kind whose mask bit is set; null
 * params puts back the record's default values.
 */
#include "framework/toolbars/TooltipManager.h"

namespace fw {

FW_IMPLEMENT_DYNAMIC(CMFCToolTipCtrl, CObject)

void TooltipManager::SetTooltipParams(unsigned typeMask, const CRuntimeClass* controlClass,
                                      const CMFCToolTipInfo* params)
{
  for (int type = 0; type < kTypeCount; ++type) {
    if (!(typeMask & (1u << type)))
      continue;
    m_params[size_t(type)] = params ? *params : CMFCToolTipInfo{};
    m_classes[size_t(type)] = controlClass;
  }
}

} // namespace fw
