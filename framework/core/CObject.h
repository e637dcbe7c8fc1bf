#pragma once
// Run-time class records: a class's name, its base's record and, for classes the framework
// makes by itself (documents, frames, views), a creation function.

#include <new>

namespace fw {

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();             // null: the class cannot be made dynamically
  const CRuntimeClass* (*m_pfnGetBaseClass)(); // a function, so records of other files may be named

  // A new default-constructed object, or null when the class is not creatable or memory ran out.
  CObject* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
  static const CRuntimeClass* GetThisClass();
};

template <class T>
CObject* CreateObjectOf()
{
  return new (std::nothrow) T;
}

// A new object of cls when it is a T; null (and nothing left behind) otherwise.
template <class T>
T* CreateObjectAs(const CRuntimeClass* cls)
{
  CObject* object = cls ? cls->CreateObject() : nullptr;
  if (auto* typed = dynamic_cast<T*>(object))
    return typed;
  delete object;
  return nullptr;
}

} // namespace fw

// In a class body: the class's run-time record, with (DYNCREATE) or without a creation function.
#define FW_DECLARE_DYNAMIC(cls)                                                                                        \
public:                                                                                                                \
  static const ::fw::CRuntimeClass* GetThisClass();                                                                    \
  const ::fw::CRuntimeClass* GetRuntimeClass() const override                                                          \
  {                                                                                                                    \
    return GetThisClass();                                                                                             \
  }

#define FW_DECLARE_DYNCREATE(cls) FW_DECLARE_DYNAMIC(cls)

#define FW_IMPLEMENT_RUNTIMECLASS(cls, base, create)                                                                   \
  const ::fw::CRuntimeClass* cls::GetThisClass()                                                                       \
  {                                                                                                                    \
    static const ::fw::CRuntimeClass record{#cls, create, &base::GetThisClass};                                        \
    return &record;                                                                                                    \
  }

#define FW_IMPLEMENT_DYNAMIC(cls, base) FW_IMPLEMENT_RUNTIMECLASS(cls, base, nullptr)
#define FW_IMPLEMENT_DYNCREATE(cls, base) FW_IMPLEMENT_RUNTIMECLASS(cls, base, &::fw::CreateObjectOf<cls>)

#define FW_RUNTIME_CLASS(cls) (cls::GetThisClass())
