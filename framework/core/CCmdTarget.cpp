/*
 * Finds the message-map entry for a command number by walking from the most derived class's table
 * to the root, and calls its handler with this target.
 */
#include "framework/core/CCmdTarget.h"

namespace fw {

const MessageMap* CCmdTarget::GetThisMessageMap()
{
  static const MessageMap map{nullptr, {}};
  return &map;
}

const MessageMapEntry* CCmdTarget::FindEntry(unsigned id, MessageMapEntry::Kind kind) const
{
  // Within one table the first match wins, so a single id must stand before a range that covers
  // it.
  for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr)
    for (const MessageMapEntry& e : map->entries)
      if (e.kind == kind && id >= e.first && id <= e.last)
        return &e;
  return nullptr;
}

bool CCmdTarget::HasHandler(unsigned id, MessageMapEntry::Kind kind) const
{
  return FindEntry(id, kind) != nullptr;
}

bool CCmdTarget::OnCmdMsg(unsigned id, CCmdUI* pCmdUI)
{
  const auto kind = pCmdUI ? MessageMapEntry::Kind::Update : MessageMapEntry::Kind::Command;
  const MessageMapEntry* entry = FindEntry(id, kind);
  if (!entry)
    return false;
  entry->call(*this, id, pCmdUI);
  return true;
}

} // namespace fw
