/*
 * Answers run-time type questions by following each class record's base function up to CObject,
 * whose record has none.
 */
#include "framework/core/CObject.h"

namespace fw {

const CRuntimeClass* CObject::GetThisClass()
{
  static const CRuntimeClass record{"CObject", nullptr, nullptr};
  return &record;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
  return GetThisClass();
}

CObject* CRuntimeClass::CreateObject() const
{
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
  // Records are compared by address, and a class counts as derived from itself.
  for (const CRuntimeClass* c = this; c; c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
    if (c == base)
      return true;
  return false;
}

} // namespace fw
