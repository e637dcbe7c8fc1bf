/*
 * Supplies the run-time class data of CMDIChildWndEx, which adds no behaviour here.
 */
#include "framework/frames/CMDIChildWndEx.h"

namespace fw {

FW_IMPLEMENT_DYNAMIC(CMDIChildWndEx, CMDIChildWnd)

} // namespace fw
