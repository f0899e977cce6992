// Copies of the program's keys before a server-led reset; see
// preference_backup.hpp. Every value is kept as base64 of its bytes (texts
// and bytes alike), so nothing is re-encoded on the way back.
#include "app/viewmodel/commands/preference_backup.hpp"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/base/json.hpp"

namespace tilora::app {
namespace {

constexpr const char* programPrefixes[] = {"tilora.", "brevani."};

bool isProgramKey(std::string_view key) {
  return std::any_of(std::begin(programPrefixes), std::end(programPrefixes),
                     [&](const char* prefix) { return key.starts_with(prefix); });
}

std::string toBase64(const std::string& bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

std::string fromBase64(const std::string& text) {
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) throw std::runtime_error("a value of the copy is not base64");
  return decoded.decoded.toStdString();
}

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

PreferenceValue decodeValue(const Json& entry) {
  const std::string type = entry.at("type").get<std::string>();
  const Json& value = entry.at("value");
  if (type == "text") return fromBase64(value.get<std::string>());
  if (type == "bytes") return PreferenceBytes{fromBase64(value.get<std::string>())};
  if (type == "boolean") return value.get<bool>();
  if (type == "integer") return value.get<std::int64_t>();
  if (type == "number") return value.get<double>();
  throw std::runtime_error("a value of the copy has the unknown type " + type);
}

// "20261227T093000Z": sorts by time and makes a plain file name.
std::string compactStamp(Date at) {
  std::string iso = formatISO8601(at, false);
  std::erase_if(iso, [](char c) { return c == '-' || c == ':'; });
  return iso;
}

struct ReadBackup {
  PreferenceBackupSummary summary;
  std::vector<std::pair<std::string, PreferenceValue>> values;
};

ReadBackup readBackup(const PreferenceStore& store, std::string_view key) {
  const auto bytes = store.data(key);
  if (!bytes) throw std::runtime_error("there is no copy " + std::string(key));
  const Json document = json::parse(*bytes);
  ReadBackup read;
  read.summary.key = std::string(key);
  read.summary.reason = document.at("reason").get<std::string>();
  read.summary.createdAt =
      parseISO8601(document.at("createdAt").get<std::string>()).value_or(Date::distantPast());
  for (const Json& entry : document.at("keys")) {
    std::string name = entry.at("key").get<std::string>();
    if (!isProgramKey(name)) throw std::runtime_error("the copy holds the foreign key " + name);
    read.values.emplace_back(std::move(name), decodeValue(entry));
  }
  read.summary.keyCount = read.values.size();
  read.summary.holdsWorld = std::any_of(read.values.begin(), read.values.end(), [](const auto& entry) {
    return entry.first.find(".savedWorldSnapshot.") != std::string::npos;
  });
  return read;
}

}  // namespace

std::string backUpProgramPreferences(PreferenceStore& store, Date at, const std::string& reason) {
  Json keys = Json::array();
  for (const std::string& key : store.keys()) {
    if (!isProgramKey(key)) continue;
    if (const auto value = store.value(key)) keys.push_back(encodeValue(key, *value));
  }
  const Json document{{"createdAt", formatISO8601(at, false)}, {"reason", reason}, {"keys", std::move(keys)}};
  const std::string base = std::string(preferenceBackupPrefix) + compactStamp(at);
  std::string key = base;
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
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key > b.key; });
  return out;
}

void restorePreferenceBackup(PreferenceStore& store, std::string_view backupKey) {
  ReadBackup read;
  try {
    read = readBackup(store, backupKey);
  } catch (const PreferenceWriteError&) {
    throw;
  } catch (const std::exception& error) {
    throw std::runtime_error("The copy could not be read: " + std::string(error.what()));
  }
  std::vector<std::string> held;
  for (const auto& entry : read.values) held.push_back(entry.first);
  for (const std::string& key : store.keys()) {
    if (isProgramKey(key) && std::find(held.begin(), held.end(), key) == held.end()) store.remove(key);
  }
  for (auto& [key, value] : read.values) store.set(key, std::move(value));
}

}  // namespace tilora::app
