#pragma once
// A toolbar made from a toolbar resource, or empty for one the user makes: one button a
// command, with the command's image (CommandImages). Buttons deliver their command through the
// frame's route; the frame asks for their state when it is idle. Resting on a button shows its
// prompt in the status bar and its extended tooltip. The user may change what it holds (see
// Entries); its resource's buttons stay the ones it is reset to.
#include "framework/toolbars/ButtonAppearance.h"
#include "framework/window/CWnd.h"
#include "framework/window/DockSides.h"

#include <QIcon>
#include <QList>
#include <QString>

class QAction;
class QSettings;
class QToolBar;
class QToolButton;

namespace fw {

class BarHost;
class CustomizeButton;

struct ToolbarButton {
  using Style = ButtonAppearance::Style;
  explicit ToolbarButton(unsigned command = 0, Style look = Style::ImageOnly, QString label = {})
    : id(command), style(look), text(std::move(label))
  {
  }
  unsigned id = 0; // 0 is a separator
  Style style = Style::ImageOnly;
  QString text;       // the user's own label; empty for the command's name
  int userImage = -1; // one of the registered user images; -1 for the command's own
  bool operator==(const ToolbarButton&) const = default;
};

// Control style bits of toolbars.
enum ToolbarControlStyle : unsigned {
  TBSTYLE_FLAT = 0x0800,
};

class ToolBar : public CWnd {
public:
  ToolBar();
  ~ToolBar() override;

  // Creates the bar in the top dock area of parent, a frame that hosts bars; false when it cannot
  // be made.
  bool CreateEx(CWnd* parent, unsigned ctrlStyle, unsigned style, const QMargins& borders, unsigned id);
  // Fills the bar from toolbar resource resourceId; false when the resource or its images are missing.
  bool LoadToolBar(unsigned resourceId);

  QToolBar* Bar() const;
  // The sides (alignment mask) the bar may dock to once the frame docks it.
  void EnableDocking(unsigned mask) { m_dwDockAlignment = mask; }
  unsigned GetEnabledAlignment() const { return m_dwDockAlignment; }
  BarHost* Host() const { return m_pHost; }
  unsigned GetDlgCtrlID() const { return m_nID; }
  // The command buttons shown, in order; separators are not listed.
  const QList<QAction*>& Buttons() const { return m_buttons; }
  QWidget* ButtonWidget(int index) const;
  // The entry that a shown button stands for, or -1.
  int EntryIndexOf(const QAction* button) const;
  // Where a button dropped at point (in the bar's coordinates) goes among the entries.
  int InsertionIndexAt(const QPoint& point) const;
  // The framework toolbar that widget belongs to (the bar or one of its buttons), or null.
  static ToolBar* FromWidget(const QWidget* widget);

  // Applies the command states the frame's route gives.
  void UpdateButtons();

  // What the bar holds, in order, separators included, and what its resource gives it.
  const QList<ToolbarButton>& Entries() const { return m_entries; }
  const QList<ToolbarButton>& DefaultEntries() const { return m_defaults; }
  void SetEntries(const QList<ToolbarButton>& entries);
  // Puts button before entry index (at the end for -1 or past the end).
  void InsertButton(int index, const ToolbarButton& button);
  void RemoveButton(int index);
  void ResetToolbar();
  // How the button of entry shows, as the button appearance dialog edits it.
  ButtonAppearance AppearanceOf(int entry) const;
  void SetAppearance(int entry, const ButtonAppearance& appearance);
  // Shows the resource's button of command id again (where the resource has it), or takes it off.
  void SetDefaultButtonShown(unsigned id, bool shown);
  bool IsUserDefined() const { return m_bUserDefined; }
  void SetUserDefined(bool userDefined) { m_bUserDefined = userDefined; }

  // Every bar's images show at twice the size of the toolbar resource's (the "Large icons" option);
  // bars made later follow it, the ones there show it once ApplyImageSize is called.
  static void SetLargeIcons(bool on);
  static bool LargeIcons();
  void ApplyImageSize();

  // A drop-down at the bar's end: show or hide the buttons, reset, and an entry with label that
  // sends command.
  void EnableCustomizeButton(bool enable, unsigned command, const QString& label, bool quickCustomize);
  QToolButton* CustomizeButtonWidget() const;

  // The bar's buttons in the profile. Loading merges what the resource gained or lost since the
  // save when mergeResourceChanges is on; a damaged saved list leaves the bar as it is.
  void SaveState(QSettings& settings) const;
  bool LoadState(const QSettings& settings, bool mergeResourceChanges);

protected:
  QWidget* MakeWidget(const CREATESTRUCT& cs) override;

private:
  void Rebuild();
  QAction* MakeButton(const ToolbarButton& button);
  static QPixmap ImageOf(const ToolbarButton& button);
  static QIcon IconOf(const ToolbarButton& button);
  static bool HasUserImage(const ToolbarButton& button);
  // The size the images show at: the loaded resource's (one size for all bars), maybe doubled.
  static QSize ShownImageSize();
  QString SettingsGroup() const;

  BarHost* m_pHost = nullptr;
  unsigned m_nID = 0;
  bool m_bUserDefined = false;
  QList<ToolbarButton> m_defaults;
  QList<ToolbarButton> m_entries;
  QList<QAction*> m_buttons;
  QList<QAction*> m_separators;
  CustomizeButton* m_pCustomizeButton = nullptr;
  QAction* m_pCustomizeAction = nullptr;
  unsigned m_dwDockAlignment = kAlignAny;
};

// The images of a toolbar strip: count cells of the strip's height, the key colour made clear.
QList<QPixmap> SplitToolbarStrip(const QImage& strip, int cellWidth, int count);

} // namespace fw
