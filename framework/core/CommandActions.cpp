/*
 * Keeps a command number and its enabled state on the Qt action itself, as dynamic properties.
 */
#include "framework/core/CommandActions.h"

#include <QAction>
#include <QVariant>

namespace fw {
namespace {

const char* const kCommandProperty = "fwCommand";
const char* const kCommandEnabledProperty = "fwCommandEnabled";

} // namespace

unsigned CommandOf(const QAction* action)
{
  // A property that was never set reads as an invalid QVariant, which converts to 0.
  return action ? action->property(kCommandProperty).toUInt() : 0;
}

void SetCommandOf(QAction* action, unsigned id)
{
  action->setProperty(kCommandProperty, id);
}

void SetCommandEnabled(QAction* action, bool enabled)
{
  action->setEnabled(enabled);
  action->setProperty(kCommandEnabledProperty, enabled);
}

bool IsCommandEnabled(const QAction* action)
{
  const QVariant enabled = action->property(kCommandEnabledProperty);
  // Until SetCommandEnabled has run on the action, its own state answers.
  return enabled.isValid() ? enabled.toBool() : action->isEnabled();
}

} // namespace fw
