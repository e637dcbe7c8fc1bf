#pragma once
// The application object and its start-up.
#include "framework/app/CWinAppEx.h"

#include <cstdint>

class COrvexApp : public fw::CWinAppEx {
  FW_DECLARE_MESSAGE_MAP()
public:
  COrvexApp();
  ~COrvexApp() override;

  bool InitInstance() override;
  void PreLoadState() override;

  void OnAppAbout();

  // The command number of the current look; 0 until the main frame reads it from the profile.
  std::uint32_t m_nAppLook = 0;
  // Set at construction: the main frame loads its 24-bit toolbar images.
  std::int32_t m_bHiColorIcons;
};

extern COrvexApp theApp;
