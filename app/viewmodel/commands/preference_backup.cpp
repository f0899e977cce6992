// Copies of the program's keys before a server-led reset; see
// preference_backup.hpp. Every value is kept as base64 of its bytes (texts
// and bytes alike), so nothing is re-encoded on the way back.
#include "app/viewmodel/commands/preference_backup.hpp"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/base/json.hpp"
#include "core/base/json_fields.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/game_world_snapshot.hpp"

namespace tilora::app {
namespace {

// Packs the program's stored preferences into one JSON document under a dated side key, and lists,
// prunes and restores such documents. Backing up passes each value through encodeValue and adds
// the world's figures; readBackup reverses this for both listing and restoring, so a copy that
// cannot be restored is not listed either. isProgramKey decides what is packed, what a copy may
// hold and what a restore may delete. The store is the only shared state, and a restore decodes
// the whole copy before it changes a key.
constexpr const char* programPrefixes[] = {"tilora.", "brevani."};
// In the order start-up reads them: the first one present is the world.
constexpr const char* backedUpWorldKeys[] = {"tilora.savedWorldSnapshot.v4", "brevani.savedWorldSnapshot.v4",
                                          "brevani.savedWorldSnapshot.v3"};

// The dot in each prefix matters: "tilora-backup." does not start with "tilora.", so copies are
// never packed into later copies and a restore does not delete them.
bool isProgramKey(std::string_view key) {
  return std::any_of(std::begin(programPrefixes), std::end(programPrefixes),
                     [&](const char* prefix) { return key.starts_with(prefix); });
}

// The explicit length keeps zero bytes inside a value; building from the pointer alone would stop
// at the first one.
std::string toBase64(const std::string& bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

std::string fromBase64(const std::string& text) {
  // Strict decoding makes a damaged character an error. The lenient default would skip it and hand
  // back altered bytes as if they were the stored value.
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) throw std::runtime_error("a value of the copy is not base64");
  return decoded.decoded.toStdString();
}

// The type name is stored beside the value because text and bytes both become base64 strings and
// could not be told apart afterwards. A text "ab" is stored as type "text" with value "YWI=". The
// names here must match those in decodeValue.
Json encodeValue(const std::string& key, const PreferenceValue& value) {
  Json entry{{"key", key}};
  std::visit(
      [&](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::string>) {
          entry["type"] = "text";
          entry["value"] = toBase64(held);
        } else if constexpr (std::is_same_v<T, PreferenceBytes>) {
          entry["type"] = "bytes";
          entry["value"] = toBase64(held.bytes);
        } else if constexpr (std::is_same_v<T, bool>) {
          entry["type"] = "boolean";
          entry["value"] = held;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          entry["type"] = "integer";
          entry["value"] = held;
        } else {
          entry["type"] = "number";
          entry["value"] = held;
        }
      },
      value);
  return entry;
}

// Throws on a missing field, a wrong JSON type or an unknown type name. readBackup lets that
// through, so one bad entry makes the whole copy unreadable and no partial set of values is ever
// restored.
PreferenceValue decodeValue(const Json& entry) {
  const std::string type = entry.at("type").get<std::string>();
  const Json& value = entry.at("value");
  if (type == "text") return fromBase64(value.get<std::string>());
  if (type == "bytes") return PreferenceBytes{fromBase64(value.get<std::string>())};
  if (type == "boolean") return value.get<bool>();
  // A copy is a file on disk: a number that is not a whole 64-bit one is refused, not rounded or wrapped.
  if (type == "integer") return JsonCodec<std::int64_t>::decode(value);
  if (type == "number") return value.get<double>();
  throw std::runtime_error("a value of the copy has the unknown type " + type);
}

// "20261227T093000Z": sorts by time and makes a plain file name.
std::string compactStamp(Date at) {
  std::string iso = formatISO8601(at, false);
  std::erase_if(iso, [](char c) { return c == '-' || c == ':'; });
  return iso;
}

// Gives the raw bytes whether a world was stored as text or as bytes, and nothing for booleans and
// numbers, which cannot hold a world.
std::optional<std::string> bytesOf(const PreferenceValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* bytes = std::get_if<PreferenceBytes>(&value)) return bytes->bytes;
  return std::nullopt;
}

struct WorldFigures {
  std::size_t ownedTiles = 0;
  std::int64_t reserveLR = 0;
};

// What the player holds in a saved world; nothing when it does not read.
std::optional<WorldFigures> worldFigures(const std::string& bytes) {
  try {
    // A world that does not decode only costs the figures: the caller still keeps its bytes in the
    // copy.
    const auto snapshot = json::decodeText<GameWorldSnapshot>(bytes);
    const std::string local(GameWorldEngine::localPlayerID);
    WorldFigures figures;
    for (const HexTile& tile : snapshot.tiles) {
      if (tile.ownership.ownerID() == local) ++figures.ownedTiles;
    }
    // A world without the local player still gives figures, with a reserve of 0.
    if (auto it = snapshot.players.find(local); it != snapshot.players.end()) figures.reserveLR = it->second.lrBalance;
    return figures;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

struct ReadBackup {
  PreferenceBackupSummary summary;
  std::vector<std::pair<std::string, PreferenceValue>> values;
};

// Decodes a copy completely, both summary and values, or throws. Listing needs only the summary
// but decodes the values too, which is how it finds out whether the copy is readable.
ReadBackup readBackup(const PreferenceStore& store, std::string_view key) {
  const auto bytes = store.data(key);
  if (!bytes) throw std::runtime_error("there is no copy " + std::string(key));
  const Json document = json::parse(*bytes);
  ReadBackup read;
  read.summary.key = std::string(key);
  read.summary.reason = document.at("reason").get<std::string>();
  // A creation time that does not parse becomes the distant past and does not reject the copy. The
  // order of the list is unaffected, as it comes from the key.
  read.summary.createdAt =
      parseISO8601(document.at("createdAt").get<std::string>()).value_or(Date::distantPast());
  for (const Json& entry : document.at("keys")) {
    std::string name = entry.at("key").get<std::string>();
    // A restore writes every name found here, so a name outside the program's prefixes rejects the
    // copy before anything is written.
    if (!isProgramKey(name)) throw std::runtime_error("the copy holds the foreign key " + name);
    read.values.emplace_back(std::move(name), decodeValue(entry));
  }
  read.summary.keyCount = read.values.size();
  read.summary.holdsWorld = std::any_of(read.values.begin(), read.values.end(), [](const auto& entry) {
    // Matches the middle of the key, so either prefix and any version suffix counts as a world.
    return entry.first.find(".savedWorldSnapshot.") != std::string::npos;
  });
  if (const auto figures = document.find("world"); figures != document.end() && figures->is_object()) {
    // Once a "world" object is there, both figures must be present and decode, otherwise the copy
    // counts as unreadable. A copy without the object is still accepted.
    read.summary.ownedTiles = JsonCodec<std::size_t>::decode(figures->at("ownedTiles"));
    read.summary.reserveLR = JsonCodec<std::int64_t>::decode(figures->at("reserveLR"));
  } else if (read.summary.holdsWorld) {
    // A copy written before the figures were kept: read from its world.
    for (const char* worldKey : backedUpWorldKeys) {
      const auto held = std::find_if(read.values.begin(), read.values.end(),
                                     [&](const auto& entry) { return entry.first == worldKey; });
      if (held == read.values.end()) continue;
      const auto bytes = bytesOf(held->second);
      if (const auto figures = bytes ? worldFigures(*bytes) : std::nullopt) {
        read.summary.ownedTiles = figures->ownedTiles;
        read.summary.reserveLR = figures->reserveLR;
      }
      // Stops at the first world key present even when its figures do not read, since a later key
      // is not the world start-up would take.
      break;
    }
  }
  return read;
}

}  // namespace

bool holdsSavedWorld(const PreferenceStore& store) {
  return std::any_of(std::begin(backedUpWorldKeys), std::end(backedUpWorldKeys),
                     [&](const char* key) { return store.contains(key); });
}

std::string backUpProgramPreferences(PreferenceStore& store, Date at, const std::string& reason) {
  Json keys = Json::array();
  // Only values the store returns at this moment are packed; a key whose value comes back empty is
  // left out, and a restore would then remove it.
  for (const std::string& key : store.keys()) {
    if (!isProgramKey(key)) continue;
    if (const auto value = store.value(key)) keys.push_back(encodeValue(key, *value));
  }
  Json document{{"createdAt", formatISO8601(at, false)}, {"reason", reason}, {"keys", std::move(keys)}};
  // The figures the list shows, read once here rather than on every listing.
  for (const char* worldKey : backedUpWorldKeys) {
    const auto value = store.value(worldKey);
    if (!value) continue;
    const auto bytes = bytesOf(*value);
    if (const auto figures = bytes ? worldFigures(*bytes) : std::nullopt) {
      document["world"] = Json{{"ownedTiles", figures->ownedTiles}, {"reserveLR", figures->reserveLR}};
    }
    // The search ends at the first world present, read or not, so the figures never describe an
    // older world that lies behind it.
    break;
  }
  const std::string base = std::string(preferenceBackupPrefix) + compactStamp(at);
  std::string key = base;
  // A second copy with the same stamp must not overwrite the first: with "20261227T093000Z" taken,
  // the next key ends in "20261227T093000Z-2".
  for (int n = 2; store.contains(key); ++n) key = base + "-" + std::to_string(n);
  store.setData(key, json::dump(document));
  return key;
}

std::vector<PreferenceBackupSummary> listPreferenceBackups(const PreferenceStore& store) {
  std::vector<PreferenceBackupSummary> out;
  for (const std::string& key : store.keys()) {
    if (!key.starts_with(preferenceBackupPrefix)) continue;
    try {
      out.push_back(readBackup(store, key).summary);
    } catch (const std::exception&) {
      // An unreadable copy is left as it is and not offered.
    }
  }
  // The stamp runs from year down to second at fixed width, so descending text order is newest
  // first. pruneResetBackups relies on this order.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key > b.key; });
  return out;
}

std::vector<std::string> pruneResetBackups(PreferenceStore& store, std::size_t limit) {
  // Unreadable copies are missing from this list, so they neither count towards the limit nor get
  // removed.
  const std::vector<PreferenceBackupSummary> copies = listPreferenceBackups(store);
  const auto newestWorld =
      std::find_if(copies.begin(), copies.end(), [](const PreferenceBackupSummary& copy) { return copy.holdsWorld; });
  // The newest copy with a world takes its place first, the newest others fill the rest.
  std::size_t kept = newestWorld != copies.end() && limit > 0 ? 1 : 0;
  std::vector<std::string> removed;
  // With copies A, B, C from newest to oldest, only B holding a world and a limit of 2, B takes
  // one place in advance, A the second, and C is removed. With a limit of 0 everything but B goes.
  // When no copy holds a world, the newest ones simply fill the limit.
  for (auto copy = copies.begin(); copy != copies.end(); ++copy) {
    if (copy == newestWorld) continue;
    if (kept < limit) {
      ++kept;
      continue;
    }
    try {
      store.remove(copy->key);
      removed.push_back(copy->key);
    } catch (const PreferenceWriteError&) {
      // Left for the next prune.
    }
  }
  return removed;
}

void restorePreferenceBackup(PreferenceStore& store, std::string_view backupKey) {
  ReadBackup read;
  try {
    // Everything is decoded before the first removal below, so a missing or damaged copy leaves
    // the store as it was.
    read = readBackup(store, backupKey);
  } catch (const PreferenceWriteError&) {
    // Passed on with its own type, so callers can tell a failed write from an unreadable copy; the
    // general handler below would turn it into a runtime_error.
    throw;
  } catch (const std::exception& error) {
    throw std::runtime_error("The copy could not be read: " + std::string(error.what()));
  }
  std::vector<std::string> held;
  for (const auto& entry : read.values) held.push_back(entry.first);
  for (const std::string& key : store.keys()) {
    // If the copy holds only "tilora.a" and the store has "tilora.a" and "tilora.b", "tilora.b" is
    // removed here. Keys outside the program's prefixes stay.
    if (isProgramKey(key) && std::find(held.begin(), held.end(), key) == held.end()) store.remove(key);
  }
  for (auto& [key, value] : read.values) store.set(key, std::move(value));
}

}  // namespace tilora::app
