#pragma once
// The one guard of the places where Qt calls into our code: invokables the
// screens call, timer callbacks and queued deliveries (backend answers). An
// exception that would leave such a place would end the program; here it
// puts the world back as it was when the call began, is logged, and is shown
// to the player. The program's view model installs the sink that knows the
// world and the banner; without one a fault is only logged. GUI thread only.
#include <functional>
#include <string>
#include <string_view>

namespace tilora::app {

struct EntryPointFaultSink {
  // Called as a guarded call begins: returns what puts the world back.
  std::function<std::function<void()>()> keepWorld;
  // Shows the fault to the player.
  std::function<void(const std::string& text)> showFault;
};

// The latest installed sink is used; removing it brings back the one before.
void installEntryPointFaultSink(const void* owner, EntryPointFaultSink sink);
void removeEntryPointFaultSink(const void* owner);

// Runs `body`. A fault escaping it is caught: the world is put back, the
// fault logged and shown. False after a fault.
bool runGuarded(std::string_view where, const std::function<void()>& body);

}  // namespace tilora::app
