#pragma once
// The shadow a popup menu casts on what lies to its right and below it, while the "menu
// shadows" option is on. Without a compositor a translucent window shows black, so the strips
// are small windows of their own that show the screen behind them, darkened; the screen is
// grabbed before the menu or its strips are there.
#include <QObject>
#include <QTimer>

class QMenu;

namespace fw {

class ShadowStrip;

class MenuShadow : public QObject {
  Q_OBJECT
public:
  // The shadow follows menu (and is deleted with it).
  static void Attach(QMenu* menu);
  ~MenuShadow() override;

  static constexpr int kDepth = 5;
  // How long a menu that moved or changed size goes without its shadow.
  static constexpr int kRecastDelayMs = 60;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit MenuShadow(QMenu* menu);
  void Cast();
  void Remove();

  QMenu* m_pMenu;
  ShadowStrip* m_pRight;
  ShadowStrip* m_pBottom;
  QTimer m_recast;
};

} // namespace fw
