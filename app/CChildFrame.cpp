/*
 * Registers the child frame for run-time creation, as the document template needs.
 */
#include "app/CChildFrame.h"

FW_IMPLEMENT_DYNCREATE(CChildFrame, fw::CMDIChildWndEx)

bool CChildFrame::PreCreateWindow(fw::CREATESTRUCT& cs)
{
  return fw::CMDIChildWndEx::PreCreateWindow(cs);
}
