#pragma once
// The ordered list of command targets that a command, or a question about its state, travels
// along; the first target whose message map lists the command takes it.
#include "framework/core/CCmdTarget.h"

#include <vector>

namespace fw {

class CommandRoute {
public:
  explicit CommandRoute(std::vector<CCmdTarget*> targets);

  // Runs the first handler of id on the route; false when no target handles it.
  bool Execute(unsigned id) const;
  // Lets the first update handler of the item's command set its state; without one, the item
  // is available exactly when some target on the route handles the command.
  void Update(CCmdUI& ui) const;
  bool IsAvailable(unsigned id) const;

private:
  std::vector<CCmdTarget*> m_targets;
};

} // namespace fw
