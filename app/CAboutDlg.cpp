#include "app/CAboutDlg.h"

// clang-format off
FW_BEGIN_MESSAGE_MAP(CAboutDlg, fw::CDialog)
FW_END_MESSAGE_MAP()
// clang-format on

CAboutDlg::CAboutDlg() : fw::CDialog(IDD) {}

CAboutDlg::~CAboutDlg() = default;
