// The renderer probe: one throwaway OpenGL context on an offscreen surface,
// asked for its renderer string once per process.
#include "app/services/rendering/graphics_renderer.hpp"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QString>
#include <algorithm>
#include <array>
#include <cctype>

namespace tilora::app {
namespace {

// Finds out which renderer is in use and whether it works in software. currentGraphicsRenderer()
// runs probe() once and keeps the answer; probe() picks by Qt Quick's graphics API and comes here
// for OpenGL, where the driver's string is read and matched against known software names. Each
// failure yields an empty name and software false, so unknown counts as hardware.
GraphicsRenderer probeOpenGL() {
  QOpenGLContext context;
  if (!context.create()) return {};
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) return {};
  // Needs the context to be current, and the string belongs to the driver, so it is copied before
  // doneCurrent().
  const auto* text = context.functions()->glGetString(GL_RENDERER);
  GraphicsRenderer renderer;
  if (text) renderer.name = reinterpret_cast<const char*>(text);
  renderer.software = isSoftwareRendererName(renderer.name);
  context.doneCurrent();
  return renderer;
}

GraphicsRenderer probe() {
  // Also covers a missing application object, since qobject_cast of null gives null.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
  if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
    return {"Qt Quick software backend", true};
  if (QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL) return probeOpenGL();
  return {};
}

}  // namespace

// Matches anywhere and in any case: "llvmpipe (LLVM 15.0.6, 256 bits)" contains "llvmpipe". An
// empty string matches nothing.
bool isSoftwareRendererName(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 4> names{"llvmpipe", "softpipe", "swiftshader", "software rasterizer"};
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

const GraphicsRenderer& currentGraphicsRenderer() {
  // An empty answer is kept too, so the first call has to come after the GUI application exists
  // and the graphics API is chosen.
  static const GraphicsRenderer renderer = probe();
  return renderer;
}

}  // namespace tilora::app
