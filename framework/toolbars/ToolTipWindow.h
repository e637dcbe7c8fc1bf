#pragma once
// The framework's extended tooltip: a bold label, a separator line and a description wrapped at
// the tooltip record's width, drawn with the record's colours (or the look's, when it may).
#include "framework/looks/VisualManager.h"
#include "framework/toolbars/TooltipManager.h"

#include <QLabel>
#include <QPointer>
#include <optional>

namespace fw {

class ToolTipWindow : public QLabel {
public:
  // Shows label and description near globalPos with params; one tooltip is shown at a time.
  static void ShowTip(const QPoint& globalPos, const QString& label, const QString& description,
                      const CMFCToolTipInfo& params, QWidget* owner);
  static void HideTip();
  static ToolTipWindow* Current();

  QString Label() const { return m_label; }
  QString Description() const { return m_description; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ToolTipWindow();
  void SetContent(const QString& label, const QString& description, const CMFCToolTipInfo& params);

  QString m_label;
  QString m_description;
  std::optional<TooltipLook> m_look; // set while the current look draws the tooltip
  static QPointer<ToolTipWindow> s_current;
};

} // namespace fw
