#include "app/CAboutDlg.h"

FW_BEGIN_MESSAGE_MAP(CAboutDlg, fw::CDialog)
FW_END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : fw::CDialog(IDD) {}

CAboutDlg::~CAboutDlg() = default;
