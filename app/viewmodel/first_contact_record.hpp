#pragma once
// The factions the live world has already announced as first contacts. The
// engine forgets whom it met at every start, so without this stored record
// each restart would meet every neighbour again and move the camera to it.
#include <string>

namespace tilora {
class PreferenceStore;
}

namespace tilora::app {

struct FirstContactRecord {
  FirstContactRecord() = delete;

  static constexpr const char* key = "tilora.liveWorld.announcedFirstContacts.v1";

  // True when the faction was not announced before; it is recorded then. A
  // record that cannot be read or written costs one more announcement.
  static bool noteAnnounced(PreferenceStore& store, const std::string& factionID);
  // A new live world starts with nobody met.
  static void forgetAll(PreferenceStore& store);
};

}  // namespace tilora::app
