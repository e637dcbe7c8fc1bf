#pragma once
// The About box: the program's icon, name, version and copyright, from template IDD_ABOUTBOX.
#include "framework/dialogs/CDialog.h"
#include "res/resource.h"

class CAboutDlg : public fw::CDialog {
  FW_DECLARE_MESSAGE_MAP()
public:
  enum { IDD = IDD_ABOUTBOX };

  CAboutDlg();
  ~CAboutDlg() override;
};
