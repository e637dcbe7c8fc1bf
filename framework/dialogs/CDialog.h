#pragma once
// A dialog box made from a dialog template. DoModal makes its window, lays the controls out in
// the template's dialog units, centres it on its owner and runs it modally until a handler calls
// EndDialog. A button sends its control id to the dialog's message map as a command: IDOK
// reaches OnOK; Escape and the close box send IDCANCEL, which reaches OnCancel.
#include "framework/dialogs/MessageBox.h"
#include "framework/window/CWnd.h"

#include <optional>

class QDialog;

namespace fw {

struct DialogResource;

// Style bits of dialog templates and their controls, besides those of WindowStyle.
inline constexpr unsigned WS_POPUP = 0x80000000;
inline constexpr unsigned WS_CAPTION = 0x00C00000; // a title bar
inline constexpr unsigned WS_SYSMENU = 0x00080000; // a window menu and close box on the title bar
inline constexpr unsigned WS_GROUP = 0x00020000;
inline constexpr unsigned WS_TABSTOP = 0x00010000; // the control takes the focus from the Tab key
inline constexpr unsigned DS_MODALFRAME = 0x0080;
inline constexpr unsigned DS_SETFONT = 0x0040; // the template names the dialog's font
inline constexpr unsigned DS_FIXEDSYS = 0x0008;
inline constexpr unsigned DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;
inline constexpr unsigned SS_LEFT = 0x0;
inline constexpr unsigned SS_CENTER = 0x1;
inline constexpr unsigned SS_RIGHT = 0x2;
inline constexpr unsigned SS_ICON = 0x3;
inline constexpr unsigned SS_TYPEMASK = 0x1F;
inline constexpr unsigned SS_NOPREFIX = 0x80; // '&' is shown as it is, not as a mnemonic mark
inline constexpr unsigned BS_DEFPUSHBUTTON = 0x1;

class CDialog : public CWnd {
  FW_DECLARE_DYNAMIC(CDialog)
  FW_DECLARE_MESSAGE_MAP()
public:
  // parent: the dialog's owner; without one, the application's main window owns it.
  explicit CDialog(unsigned templateId, CWnd* parent = nullptr);

  // Shows the dialog until it ends; the result EndDialog was given (IDOK, IDCANCEL ...), or -1
  // at once when the template is missing or the window cannot be made.
  virtual int DoModal();
  // Ends the modal loop with result; called from OnInitDialog, the dialog never shows.
  void EndDialog(int result);

  // The controls exist; true puts the focus on the first control that takes it from Tab.
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

protected:
  QWidget* MakeWidget(const CREATESTRUCT& cs) override;

private:
  QDialog* Dialog() const;
  void CreateControls();

  unsigned m_nIDTemplate;
  CWnd* m_pParentWnd;
  const DialogResource* m_pTemplate = nullptr;
  std::optional<int> m_nModalResult;
};

} // namespace fw
