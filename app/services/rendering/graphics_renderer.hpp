#pragma once
// Which renderer draws the program's windows, and whether it is a software
// rasteriser (Mesa's llvmpipe or softpipe, SwiftShader, the Qt Quick
// software backend): there the region scene's shadows and multisampling
// are far from interactive, so the graphics settings say so and a player
// who never chose a preset starts from the cheapest one.
#include <string>
#include <string_view>

namespace tilora::app {

struct GraphicsRenderer {
  // What the driver calls itself, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)";
  // empty when unknown.
  std::string name;
  bool software = false;
  bool operator==(const GraphicsRenderer&) const = default;
};

// Whether an OpenGL renderer string names a software rasteriser.
bool isSoftwareRendererName(std::string_view glRenderer);

// The renderer Qt Quick draws with: its software backend, or for OpenGL the
// renderer string of a context made on the same platform; nothing known for
// the other graphics APIs, without a GUI application or when no context can
// be made. Probed on the first call (GUI thread); later calls return that.
const GraphicsRenderer& currentGraphicsRenderer();

}  // namespace tilora::app
