/*
 * Offers a command to each target in order until one takes it, after asking the same targets
 * whether it is enabled.
 */
#include "framework/core/CommandRoute.h"

#include <algorithm>

namespace fw {

CommandRoute::CommandRoute(std::vector<CCmdTarget*> targets) : m_targets(std::move(targets))
{
  std::erase(m_targets, nullptr);
}

bool CommandRoute::Execute(unsigned id) const
{
  // A disabled command is refused even when a handler for it exists.
  if (!IsAvailable(id))
    return false;
  return std::any_of(m_targets.begin(), m_targets.end(), [id](CCmdTarget* t) { return t->OnCmdMsg(id, nullptr); });
}

void CommandRoute::Update(CCmdUI& ui) const
{
  for (CCmdTarget* t : m_targets)
    if (t->OnCmdMsg(ui.m_nID, &ui)) {
      // An update handler that sets only a check mark or text leaves the command enabled.
      if (!ui.m_enabled)
        ui.Enable(true);
      return;
    }
  ui.Enable(std::any_of(m_targets.begin(), m_targets.end(),
                        [&](CCmdTarget* t) { return t->HasHandler(ui.m_nID, MessageMapEntry::Kind::Command); }));
}

bool CommandRoute::IsAvailable(unsigned id) const
{
  CCmdUI ui(id);
  Update(ui);
  return ui.m_enabled.value_or(false);
}

} // namespace fw
