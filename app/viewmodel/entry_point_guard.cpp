// The guard of Qt's entry points; see entry_point_guard.hpp.
#include "app/viewmodel/entry_point_guard.hpp"

#include <QtGlobal>
#include <exception>
#include <utility>
#include <vector>

namespace tilora::app {
namespace {

// Keeps a stack of fault sinks and runs calls under the newest one. The list is built on first use
// and shared by the three functions below. runGuarded asks the sink for a way back before the body
// runs, and uses it only after an exception.
std::vector<std::pair<const void*, EntryPointFaultSink>>& sinks() {
  static std::vector<std::pair<const void*, EntryPointFaultSink>> installed;
  return installed;
}

}  // namespace

void installEntryPointFaultSink(const void* owner, EntryPointFaultSink sink) {
  sinks().emplace_back(owner, std::move(sink));
}

void removeEntryPointFaultSink(const void* owner) {
  // Takes out each entry of this owner, wherever it stands, so owners need not leave in the
  // reverse order of their arrival.
  std::erase_if(sinks(), [owner](const auto& entry) { return entry.first == owner; });
}

bool runGuarded(std::string_view where, const std::function<void()>& body) {
  // A copy: the body may install or remove sinks.
  const EntryPointFaultSink sink = sinks().empty() ? EntryPointFaultSink{} : sinks().back().second;
  // Taken before the body, while the world is still unchanged; a missing sink leaves it empty.
  std::function<void()> putBack = sink.keepWorld ? sink.keepWorld() : std::function<void()>{};
  std::string what;
  try {
    body();
    return true;
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
    what = "an unknown fault";
  }
  qCritical("Fault in %.*s: %s; the world was put back as it was.", static_cast<int>(where.size()), where.data(),
            what.c_str());
  // Putting back must not itself end the program.
  try {
    // Goes before the banner, so restoring the world cannot wipe the message out.
    if (putBack) putBack();
    if (sink.showFault) {
      sink.showFault("⚠️ Something went wrong in " + std::string(where) + " (" + what +
                     "). The world was kept as it was.");
    }
  } catch (const std::exception& error) {
    qCritical("Could not put the world back after the fault: %s", error.what());
  } catch (...) {
    qCritical("Could not put the world back after the fault.");
  }
  return false;
}

}  // namespace tilora::app
