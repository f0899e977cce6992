#pragma once
// How the program's heap behaves, set once at the start of main before any
// thread runs; the measurements of the program's roads set it the same way.

namespace tilora::app {

void configureProgramHeap();

}  // namespace tilora::app
