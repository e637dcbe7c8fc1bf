#pragma once
// Whom the dialogs and messages belong to that name no parent of their own: the program's main
// window, which they are modal to, and the program's title, which messages bear. The application
// object makes itself the owner for its lifetime; without an owner, dialogs have no parent and
// messages no title.
#include <QString>

namespace fw {

class CWnd;

class DialogOwner {
public:
  // Null until the main window is made, and once it is gone.
  virtual CWnd* GetMainWnd() const = 0;
  virtual QString GetAppTitle() const = 0;

  // The owner now, or null.
  static DialogOwner* Current() { return s_pCurrent; }
  static void SetCurrent(DialogOwner* owner) { s_pCurrent = owner; }

protected:
  ~DialogOwner() = default;

private:
  static inline DialogOwner* s_pCurrent = nullptr;
};

} // namespace fw
