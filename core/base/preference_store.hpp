#pragma once
// Key-value preference store: the program's user defaults.
//
// Values are typed (text, Boolean, integer, double, bytes). An absent key is
// distinct from a key holding an empty text. Reading a value of another type
// converts where the conversion is lossless and obvious (integer <-> double of
// an integral value, Boolean <-> integer 0/1); otherwise the getter returns
// nothing. All members are safe to call from several threads.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tilora {

struct PreferenceBytes {
  std::string bytes;
  bool operator==(const PreferenceBytes&) const = default;
};

using PreferenceValue = std::variant<std::string, bool, std::int64_t, double, PreferenceBytes>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  std::optional<PreferenceValue> value(std::string_view key) const;
  bool contains(std::string_view key) const;

  // Text values only.
  std::optional<std::string> string(std::string_view key) const;
  // Booleans; integers 0 and 1.
  std::optional<bool> boolean(std::string_view key) const;
  // Integers; Booleans as 0/1; doubles that are integral and within range.
  std::optional<std::int64_t> integer(std::string_view key) const;
  // Doubles; integers that a double holds exactly.
  std::optional<double> number(std::string_view key) const;
  // Bytes values; a text value also reads as its bytes.
  std::optional<std::string> data(std::string_view key) const;

  void set(std::string_view key, PreferenceValue value);
  void setString(std::string_view key, std::string value);
  void setBoolean(std::string_view key, bool value);
  void setInteger(std::string_view key, std::int64_t value);
  void setNumber(std::string_view key, double value);
  void setData(std::string_view key, std::string bytes);

  void remove(std::string_view key);
  // Removes every key that begins with `prefix`; returns how many were removed.
  std::size_t removeKeysWithPrefix(std::string_view prefix);
  std::vector<std::string> keys() const;

  // "tilora.x.y" -> "brevani.x.y"; any other key -> nothing.
  static std::optional<std::string> legacyKey(std::string_view key);
  // The value of `key`, or, when it is absent, the value of its legacy key.
  std::optional<PreferenceValue> valueWithLegacyFallback(std::string_view key) const;
  // Text of `key`; falls back to the legacy key when the current key yields no
  // text (absent, or of a type that does not read as text), or also when it
  // holds an empty (after trimming) text if `emptyCountsAsMissing`.
  std::optional<std::string> stringWithLegacyFallback(std::string_view key,
                                                      bool emptyCountsAsMissing = false) const;
  // Bytes of `key`, or of the legacy key when the current key yields none.
  std::optional<std::string> dataWithLegacyFallback(std::string_view key) const;

 protected:
  PreferenceStore() = default;
  // Called with the lock held after a key changed (nullopt: removed).
  virtual void persist(const std::string& key, const std::optional<PreferenceValue>& value) = 0;

  mutable std::mutex mutex_;
  std::map<std::string, PreferenceValue, std::less<>> values_;
};

// Store kept in memory only; for tests and for sessions that must not write.
class InMemoryPreferenceStore final : public PreferenceStore {
 public:
  InMemoryPreferenceStore() = default;

 protected:
  void persist(const std::string&, const std::optional<PreferenceValue>&) override {}
};

// Store backed by a directory, one file per key, each written atomically
// (temporary file, flush, rename), so a crash never leaves a half-written value.
// A file that cannot be read back is moved aside to "<file>.corrupt-<unix time>"
// and reported through `loadProblems()`, never silently overwritten.
class FilePreferenceStore final : public PreferenceStore {
 public:
  explicit FilePreferenceStore(std::filesystem::path directory);

  // $TILORA_CONFIG_DIR if set and non-empty, else $XDG_CONFIG_HOME/tilora when
  // that is an absolute path, else ~/.config/tilora.
  static std::filesystem::path defaultDirectory();

  const std::filesystem::path& directory() const { return directory_; }
  // Human-readable descriptions of the files that were moved aside on load
  // and of writes that failed, each listed (and printed to stderr) once.
  std::vector<std::string> loadProblems() const;

 protected:
  void persist(const std::string& key, const std::optional<PreferenceValue>& value) override;

 private:
  void load();
  void moveAside(const std::filesystem::path& file, const std::string& reason);
  void recordProblem(std::string description);

  std::filesystem::path directory_;
  std::vector<std::string> problems_;
};

// The program-wide store (a FilePreferenceStore at the default directory),
// created on first use.
PreferenceStore& sharedPreferences();

}  // namespace tilora
