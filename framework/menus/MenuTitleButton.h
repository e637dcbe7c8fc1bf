#pragma once
// One title of the menu bar pane ("&File"). It is drawn as the style draws menu bar items, so
// that looks and the platform's mnemonic rule apply to it, and turned on its side while the bar
// stands vertically. Pressing it is reported to the bar; it never takes the focus by a click.
#include <QToolButton>

#include <functional>
#include <optional>

class QMenu;

namespace fw {

class MenuTitleButton : public QToolButton {
public:
  MenuTitleButton(QMenu* popup, QWidget* parent);

  QMenu* Popup() const { return m_popup; }
  // The popup's title without mnemonic marks ("File").
  QString PlainTitle() const;
  // text without its mnemonic marks ("&File" reads "File", "&&" reads "&").
  static QString WithoutMnemonics(const QString& text);
  // The key that opens the popup from the keyboard once the bar is entered ('F'), or 0.
  QChar Mnemonic() const;

  void SetVertical(bool vertical);
  bool IsVertical() const { return m_vertical; }
  // Highlighted by the keyboard, and whether its popup is open.
  void SetHot(bool hot);
  void SetOpen(bool open);
  // Underlines the mnemonic whatever the style's rule (while the keyboard is in the bar).
  void SetMnemonicShown(bool shown);
  bool IsHot() const { return m_hot; }
  bool IsOpen() const { return m_open; }

  void SetOnPressed(std::function<void()> pressed) { m_onPressed = std::move(pressed); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  // The size of a horizontal title.
  QSize HorizontalSize() const;

  QMenu* m_popup;
  std::function<void()> m_onPressed;
  bool m_vertical = false;
  bool m_hot = false;
  bool m_open = false;
  bool m_mnemonicShown = false;
  // The horizontal size for m_sizedText, until the font, the style or the screen changes: the
  // bar's layout asks for it many times while a main window is built.
  mutable QString m_sizedText;
  mutable std::optional<QSize> m_horizontalSize;
};

} // namespace fw
