#include "framework/vtk/EmbeddedXRenderWindow.h"

#include "framework/core/TestSeams.h"

#include <vtkObjectFactory.h>
#include <vtkOpenGLFramebufferObject.h>
#include <vtkOpenGLQuadHelper.h>
#include <vtkOpenGLShaderCache.h>
#include <vtkOpenGLState.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkShaderProgram.h>
#include <vtkTextureObject.h>

#include <GL/glx.h>

#include <exception>
#include <new>

namespace fw {
namespace {

// The configuration that VTK settles on for an existing window: the last one that draws on the
// window's visual.
GLXFBConfig configForVisual(Display* display, int screen, VisualID visual)
{
  GLXFBConfig found = nullptr;
  int count = 0;
  GLXFBConfig* configs = glXGetFBConfigs(display, screen, &count);
  for (int i = 0; i < count; ++i) {
    if (XVisualInfo* info = glXGetVisualFromFBConfig(display, configs[i])) {
      if (info->visualid == visual)
        found = configs[i];
      XFree(info);
    }
  }
  if (configs)
    XFree(configs);
  return found;
}

bool g_contextRefused = false;

int noteContextRefused(Display*, XErrorEvent*)
{
  g_contextRefused = true;
  return 0;
}

// The newest OpenGL context from 4.5 down to 3.2, the versions VTK tries.
GLXContext createContext(Display* display, GLXFBConfig config)
{
  using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
  const auto create = reinterpret_cast<CreateContextAttribs>(
    glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
  if (!create)
    return nullptr;
  constexpr int versions[][2] = {{4, 5}, {4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {3, 3}, {3, 2}};
  // A version the driver lacks is refused with an X error, which must not end the program.
  const XErrorHandler previous = XSetErrorHandler(noteContextRefused);
  GLXContext context = nullptr;
  for (const auto& version : versions) {
    const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, version[0], GLX_CONTEXT_MINOR_VERSION_ARB, version[1], 0};
    g_contextRefused = false;
    context = create(display, config, nullptr, True, attributes);
    XSync(display, False);
    if (g_contextRefused)
      context = nullptr;
    if (context)
      break;
  }
  XSetErrorHandler(previous);
  return context;
}

// The frame's texture and the window are the same size, so every fragment takes its texel whole.
const char* const kWindowCopyShader = R"(//VTK::System::Dec
in vec2 texCoord;
uniform sampler2D frame;
//VTK::Output::Dec
void main()
{
  gl_FragData[0] = texture(frame, texCoord);
}
)";

} // namespace

vtkStandardNewMacro(EmbeddedXRenderWindow);

void EmbeddedXRenderWindow::SetSize(int width, int height)
{
  SetSizeNoXResize(width, height);
  // The interaction styles scale pointer motion by the interactor's size.
  if (Interactor)
    Interactor->SetSize(width, height);
}

void EmbeddedXRenderWindow::Render()
{
  if (m_bRenderFailed)
    return;
  try {
    if (seams::Fails(seams::Seam::SceneRender))
      throw std::bad_alloc();
    vtkXOpenGLRenderWindow::Render();
  } catch (const std::exception&) {
    m_bRenderFailed = true;
    if (m_onRenderFailure)
      m_onRenderFailure();
  }
}

EmbeddedXRenderWindow::~EmbeddedXRenderWindow() = default;

void EmbeddedXRenderWindow::ReleaseGraphicsResources(vtkWindow* window)
{
  m_windowCopy.reset();
  vtkXOpenGLRenderWindow::ReleaseGraphicsResources(window);
}

void EmbeddedXRenderWindow::BlitDisplayFramebuffersToHardware()
{
  vtkTextureObject* frame = DisplayFramebuffer->GetColorAttachmentAsTextureObject(0);
  if (!m_windowCopy)
    m_windowCopy = std::make_unique<vtkOpenGLQuadHelper>(this, nullptr, kWindowCopyShader, "");
  else if (m_windowCopy->Program)
    GetShaderCache()->ReadyShaderProgram(m_windowCopy->Program);
  if (!m_windowCopy->Program || !m_windowCopy->Program->GetCompiled()) {
    vtkXOpenGLRenderWindow::BlitDisplayFramebuffersToHardware(); // slower, but the frame shows
    return;
  }
  vtkOpenGLState* state = GetState();
  state->PushFramebufferBindings();
  vtkOpenGLState::ScopedglEnableDisable depthTest(state, GL_DEPTH_TEST);
  vtkOpenGLState::ScopedglEnableDisable blend(state, GL_BLEND);
  vtkOpenGLState::ScopedglEnableDisable scissorTest(state, GL_SCISSOR_TEST);
  state->vtkglDisable(GL_DEPTH_TEST);
  state->vtkglDisable(GL_BLEND);
  state->vtkglDisable(GL_SCISSOR_TEST);
  state->vtkglViewport(0, 0, Size[0], Size[1]);
  state->vtkglBindFramebuffer(GL_FRAMEBUFFER, 0);
  state->vtkglDrawBuffer(DoubleBuffer ? GL_BACK_LEFT : GL_FRONT_LEFT);
  frame->Activate();
  m_windowCopy->Program->SetUniformi("frame", frame->GetTextureUnit());
  m_windowCopy->Render();
  frame->Deactivate();
  state->PopFramebufferBindings();
}

void EmbeddedXRenderWindow::SetShowWindow(bool show)
{
  vtkOpenGLRenderWindow::SetShowWindow(show);
}

void EmbeddedXRenderWindow::Start()
{
  if (!m_bContextTried) {
    m_bContextTried = true;
    CreateContextForWindow();
  }
  vtkXOpenGLRenderWindow::Start();
}

bool EmbeddedXRenderWindow::CreateContextForWindow()
{
  XWindowAttributes attributes;
  if (!DisplayId || !WindowId || !XGetWindowAttributes(DisplayId, WindowId, &attributes))
    return false;
  const GLXFBConfig config =
    configForVisual(DisplayId, XScreenNumberOfScreen(attributes.screen), XVisualIDFromVisual(attributes.visual));
  const GLXContext context = config ? createContext(DisplayId, config) : nullptr;
  if (!context)
    return false;
  if (!glXMakeCurrent(DisplayId, WindowId, context)) {
    glXDestroyContext(DisplayId, context);
    return false;
  }
  InitializeFromCurrentContext();
  OwnContext = 1; // destroyed when the render window finalizes, as a context VTK made would be
  return true;
}

} // namespace fw
