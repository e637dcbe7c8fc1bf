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

// One OpenGL context draws for every window of the display that has its visual. Making a context
// is most of what a new view's first frame costs under Mesa's software renderer: it clears some
// tens of megabytes for its rasteriser and compiles its own vertex and set-up code at its first
// draw. A context of one's own buys a view nothing: each window's framebuffers, textures and
// programs are its own objects in the shared context and are released when it goes, and the
// context goes with the last of them.
struct SharedContext {
  Display* display = nullptr;
  VisualID visual = 0;
  GLXContext context = nullptr;
  int windows = 0;
  const void* stateOwner = nullptr; // the window whose drawing left OpenGL's state as it is
};

SharedContext g_shared;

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

EmbeddedXRenderWindow::~EmbeddedXRenderWindow()
{
  // VTK's destructor would finalize with its own DestroyWindow, which knows nothing of the sharing.
  if (m_bSharesContext)
    Finalize();
}

void EmbeddedXRenderWindow::MakeCurrent()
{
  if (!m_bSharesContext) {
    vtkXOpenGLRenderWindow::MakeCurrent();
    return;
  }
  if (ForceMakeCurrent || glXGetCurrentContext() != g_shared.context || glXGetCurrentDrawable() != WindowId) {
    glXMakeCurrent(DisplayId, WindowId, g_shared.context);
    ForceMakeCurrent = 0;
  }
  if (g_shared.stateOwner != this) {
    GetState()->Reset();
    GetShaderCache()->ClearLastShaderBound();
    g_shared.stateOwner = this;
  }
}

bool EmbeddedXRenderWindow::IsCurrent()
{
  if (!m_bSharesContext)
    return vtkXOpenGLRenderWindow::IsCurrent();
  return glXGetCurrentContext() == g_shared.context && glXGetCurrentDrawable() == WindowId &&
         g_shared.stateOwner == this;
}

void EmbeddedXRenderWindow::DestroyWindow()
{
  if (!m_bSharesContext) {
    vtkXOpenGLRenderWindow::DestroyWindow();
    return;
  }
  Display* display = DisplayId;
  // VTK releases the objects of a context it does not own in whatever context is current.
  MakeCurrent();
  vtkXOpenGLRenderWindow::DestroyWindow();
  m_bSharesContext = false;
  glFinish();
  // The X window goes next: the context must not stay bound to it.
  glXMakeCurrent(display, None, nullptr);
  g_shared.stateOwner = nullptr;
  if (--g_shared.windows == 0) {
    glXDestroyContext(display, g_shared.context);
    g_shared = SharedContext();
  }
}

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
    if (CreateContextForWindow())
      MakeFramebuffers();
  }
  vtkXOpenGLRenderWindow::Start();
}

void EmbeddedXRenderWindow::MakeFramebuffers()
{
  if (Size[0] <= 0 || Size[1] <= 0 || MultiSamples > 1)
    return;
  // VTK's own set has a second colour buffer in the frame it shows, for a stereo right eye, and a
  // framebuffer of the window's size for resolving multisampled frames: three buffers of the
  // view's size, each cleared by the driver when made, that a view never uses. Made here first,
  // without the one and at a pixel's size the other, VTK keeps them as they are: it makes only
  // framebuffers that do not exist, and resizes the resolving one only when it resolves.
  const bool stencil = StencilCapable != 0;
  vtkOpenGLState* state = GetState();
  state->PushFramebufferBindings();
  DisplayFramebuffer->SetContext(this);
  DisplayFramebuffer->PopulateFramebuffer(Size[0], Size[1], true, 1, VTK_UNSIGNED_CHAR, true, 32, 0, stencil);
  ResolveFramebuffer->SetContext(this);
  ResolveFramebuffer->PopulateFramebuffer(1, 1, true, 1, VTK_UNSIGNED_CHAR, true, 32, 0, stencil);
  state->PopFramebufferBindings();
}

bool EmbeddedXRenderWindow::CreateContextForWindow()
{
  XWindowAttributes attributes;
  if (!DisplayId || !WindowId || !XGetWindowAttributes(DisplayId, WindowId, &attributes))
    return false;
  const VisualID visual = XVisualIDFromVisual(attributes.visual);
  const bool shareable = !g_shared.context || (g_shared.display == DisplayId && g_shared.visual == visual);
  GLXContext context = shareable ? g_shared.context : nullptr;
  if (!context) {
    const GLXFBConfig config = configForVisual(DisplayId, XScreenNumberOfScreen(attributes.screen), visual);
    context = config ? createContext(DisplayId, config) : nullptr;
    if (!context)
      return false;
    if (shareable)
      g_shared = SharedContext{DisplayId, visual, context, 0, nullptr};
  }
  if (!glXMakeCurrent(DisplayId, WindowId, context)) {
    if (!shareable || g_shared.windows == 0) {
      glXDestroyContext(DisplayId, context);
      if (shareable)
        g_shared = SharedContext();
    }
    return false;
  }
  InitializeFromCurrentContext(); // sets OpenGL's state to what VTK assumes of a new context
  if (shareable) {
    m_bSharesContext = true;
    ++g_shared.windows;
    g_shared.stateOwner = this;
    OwnContext = 0;
  } else {
    OwnContext = 1; // destroyed when the render window finalizes, as a context VTK made would be
  }
  return true;
}

} // namespace fw
