/*
 * Holds one file-local host pointer, not owned and null until set.
 */
#include "framework/frames/FrameHost.h"

namespace fw {
namespace {

FrameHost* g_host = nullptr;

} // namespace

void SetFrameHost(FrameHost* host)
{
  g_host = host;
}

FrameHost* GetFrameHost()
{
  return g_host;
}

} // namespace fw
