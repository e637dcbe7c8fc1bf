#pragma once
// Command targets and their message maps: static per-class tables that bind a command number, or
// a range of them, to a handler, and separately to a command-state update handler. A class's
// table is searched first, then its base class's, up to CCmdTarget.
#include "framework/core/CCmdUI.h"
#include "framework/core/CObject.h"

#include <functional>
#include <vector>

namespace fw {

class CCmdTarget;

struct MessageMapEntry {
  enum class Kind { Command, Update };
  Kind kind;
  unsigned first;
  unsigned last;
  std::function<void(CCmdTarget&, unsigned, CCmdUI*)> call;
};

struct MessageMap {
  const MessageMap* (*base)(); // null for the root
  std::vector<MessageMapEntry> entries;
};

class CCmdTarget : public CObject {
public:
  // Delivers command id (pCmdUI null) or asks for its state (pCmdUI set); true when an entry of
  // this target's map chain took it. Routing targets override this to pass it on.
  virtual bool OnCmdMsg(unsigned id, CCmdUI* pCmdUI);
  // Whether this target's own map chain has a handler for id of the given kind.
  bool HasHandler(unsigned id, MessageMapEntry::Kind kind) const;

  static const MessageMap* GetThisMessageMap();
  virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }

protected:
  const MessageMapEntry* FindEntry(unsigned id, MessageMapEntry::Kind kind) const;
};

template <class T>
MessageMapEntry OnCommand(unsigned id, void (T::*handler)())
{
  return {MessageMapEntry::Kind::Command, id, id,
          [handler](CCmdTarget& t, unsigned, CCmdUI*) { (static_cast<T&>(t).*handler)(); }};
}

template <class T>
MessageMapEntry OnCommandRange(unsigned first, unsigned last, void (T::*handler)(unsigned))
{
  return {MessageMapEntry::Kind::Command, first, last,
          [handler](CCmdTarget& t, unsigned id, CCmdUI*) { (static_cast<T&>(t).*handler)(id); }};
}

template <class T>
MessageMapEntry OnUpdateCommand(unsigned id, void (T::*handler)(CCmdUI*))
{
  return {MessageMapEntry::Kind::Update, id, id,
          [handler](CCmdTarget& t, unsigned, CCmdUI* ui) { (static_cast<T&>(t).*handler)(ui); }};
}

template <class T>
MessageMapEntry OnUpdateCommandRange(unsigned first, unsigned last, void (T::*handler)(CCmdUI*))
{
  return {MessageMapEntry::Kind::Update, first, last,
          [handler](CCmdTarget& t, unsigned, CCmdUI* ui) { (static_cast<T&>(t).*handler)(ui); }};
}

} // namespace fw

// In a class body: the class has a message map of its own.
#define FW_DECLARE_MESSAGE_MAP()                                                                                       \
public:                                                                                                                \
  static const ::fw::MessageMap* GetThisMessageMap();                                                                  \
  const ::fw::MessageMap* GetMessageMap() const override                                                               \
  {                                                                                                                    \
    return GetThisMessageMap();                                                                                        \
  }

// In a source file: FW_BEGIN_MESSAGE_MAP(Class, Base) entry, entry, ... FW_END_MESSAGE_MAP()
#define FW_BEGIN_MESSAGE_MAP(cls, base)                                                                                \
  const ::fw::MessageMap* cls::GetThisMessageMap()                                                                     \
  {                                                                                                                    \
    using ThisClass [[maybe_unused]] = cls;                                                                            \
    static const ::fw::MessageMap map                                                                                  \
    {                                                                                                                  \
      &base::GetThisMessageMap,                                                                                        \
      {

#define FW_END_MESSAGE_MAP()                                                                                           \
  }                                                                                                                    \
  }                                                                                                                    \
  ;                                                                                                                    \
  return &map;                                                                                                         \
  }
