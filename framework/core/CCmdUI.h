#pragma once
// The command-state object that update handlers fill for one menu item or toolbar button.
#include <QString>
#include <optional>

namespace fw {

class CCmdUI {
public:
  explicit CCmdUI(unsigned id) : m_nID(id) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(bool on = true) { m_enabled = on; }
  virtual void SetCheck(int check = 1) { m_checked = check != 0; }
  virtual void SetRadio(bool on = true) { m_radio = on; }
  virtual void SetText(const QString& text) { m_text = text; }

  unsigned m_nID;

  // What the handlers set; unset fields keep the item's current state.
  std::optional<bool> m_enabled;
  std::optional<bool> m_checked;
  std::optional<bool> m_radio;
  std::optional<QString> m_text;
};

} // namespace fw
