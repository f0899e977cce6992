#pragma once
// Key-value preference store: the program's user defaults.
//
// Values are typed (text, Boolean, integer, double, bytes). An absent key is
// distinct from a key holding an empty text. Reading a value of another type
// converts where the conversion is lossless and obvious (integer <-> double of
// an integral value, Boolean <-> integer 0/1); otherwise the getter returns
// nothing. All members are safe to call from several threads.
//
// A change is written before it is taken: when the write fails, the setter
// throws PreferenceWriteError and the store, in memory and on disk, still
// holds the previous value, so no run reads a value that a restart would lose.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/base/read_once_text.hpp"

namespace tilora {

struct PreferenceBytes {
  std::string bytes;
  // Held by a store on its disk only (see FilePreferenceStore): `bytes` is
  // empty then, and every getter reads them back. Getters never return such
  // a value.
  bool keptOnDisk = false;
  std::size_t keptSize = 0;
  bool operator==(const PreferenceBytes&) const = default;
};

using PreferenceValue = std::variant<std::string, bool, std::int64_t, double, PreferenceBytes>;

// A value could not be written or removed (disk full, directory gone, ...).
// The key keeps its previous value.
class PreferenceWriteError : public std::runtime_error {
 public:
  PreferenceWriteError(std::string key, const std::string& message)
      : std::runtime_error(message), key_(std::move(key)) {}
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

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
  // The length data() would give, without the copy.
  std::optional<std::size_t> dataSize(std::string_view key) const;
  // What data() gives, in pages of its own that a reader may hand back as
  // it goes (see ReadOnceText), read straight from the disk for bytes kept
  // there.
  std::optional<ReadOnceText> readOnceData(std::string_view key) const;

  // The setters and removers throw PreferenceWriteError when the change
  // cannot be stored; nothing has changed then.
  void set(std::string_view key, PreferenceValue value);
  void setString(std::string_view key, std::string value);
  void setBoolean(std::string_view key, bool value);
  void setInteger(std::string_view key, std::int64_t value);
  void setNumber(std::string_view key, double value);
  void setData(std::string_view key, std::string bytes);
  // What setData stores, with the bytes `write` hands its sink piece by
  // piece: a store on disk writes each piece to the file as it comes, so a
  // large value is never held whole. When `write` throws, nothing changes
  // and the exception goes on.
  using DataSink = std::function<void(std::string_view)>;
  virtual void setDataWritten(std::string_view key, const std::function<void(const DataSink&)>& write);

  void remove(std::string_view key);
  // Removes every key that begins with `prefix`; returns how many were removed.
  // When some cannot be removed, the others still are, and the first failure
  // is thrown.
  std::size_t removeKeysWithPrefix(std::string_view prefix);
  std::vector<std::string> keys() const;

  // Why a value stored under `key` could not be read when the store was
  // opened (the key then reads as absent); nothing when there was no such
  // value, or once the key has been set or removed since.
  std::optional<std::string> unreadableReason(std::string_view key) const;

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
  // Called with the lock held before a key changes (nullptr: removed); throws
  // PreferenceWriteError when the change cannot be stored.
  virtual void persist(const std::string& key, const PreferenceValue* value) = 0;
  // Called with the lock held once `value` is stored: a store may keep it
  // on its disk only (marking it kept there) rather than in memory.
  virtual void retain(const std::string& key, PreferenceValue& value);
  // The bytes of a value kept on disk, read back with the lock held;
  // nothing when they are gone.
  virtual std::optional<std::string> readKeptBytes(const std::string& key) const;
  // readKeptBytes into pages of their own; by default a copy of it.
  virtual std::optional<ReadOnceText> readKeptBytesOnce(const std::string& key) const;
  // The value under `key` with bytes kept on disk read back into `scratch`.
  const PreferenceValue* lookup(std::string_view key, PreferenceValue& scratch) const;

  mutable std::mutex mutex_;
  std::map<std::string, PreferenceValue, std::less<>> values_;
  // Keys whose stored value did not read, with the reason.
  std::map<std::string, std::string, std::less<>> unreadable_;
};

// Store kept in memory only; for tests and for sessions that must not write.
class InMemoryPreferenceStore final : public PreferenceStore {
 public:
  InMemoryPreferenceStore() = default;

 protected:
  void persist(const std::string&, const PreferenceValue*) override {}
};

// Store backed by a directory, one file per key, each written atomically
// (temporary file, flush, rename), so a crash never leaves a half-written value.
// A file that cannot be read back is moved aside to "<file>.corrupt-<unix time>"
// and reported through `loadProblems()` and `unreadableReason()`, never
// silently overwritten.
//
// Several processes may share the directory: each writer's temporary files
// carry its process ID, and opening the store removes only those of processes
// that no longer run, or that are older than any write takes. The last writer
// of a key wins; a store does not see later writes of other processes.
//
// A key whose file name would be too long for the file system is stored as
// "<start of the name>~<hash>.hpref", the full key on the file's first line.
//
// Bytes values from `keptOnDiskBytes` on (a large saved world) are not held
// in memory: each read takes them from the file again, so the program does
// not carry a second copy of what it decoded.
class FilePreferenceStore final : public PreferenceStore {
 public:
  explicit FilePreferenceStore(std::filesystem::path directory);

  // $TILORA_CONFIG_DIR if set and non-empty, else $XDG_CONFIG_HOME/tilora when
  // that is an absolute path, else ~/.config/tilora.
  static std::filesystem::path defaultDirectory();

  static constexpr std::size_t keptOnDiskBytes = 16u << 20;

  // Writes the pieces to the key's temporary file outside the lock (a large
  // world takes a while to encode) and renames it into place under it.
  void setDataWritten(std::string_view key, const std::function<void(const DataSink&)>& write) override;

  const std::filesystem::path& directory() const { return directory_; }
  // Human-readable descriptions of the files that were moved aside on load
  // and of writes that failed, each listed (and printed to stderr) once.
  std::vector<std::string> loadProblems() const;

 protected:
  void persist(const std::string& key, const PreferenceValue* value) override;
  void retain(const std::string& key, PreferenceValue& value) override;
  std::optional<std::string> readKeptBytes(const std::string& key) const override;
  std::optional<ReadOnceText> readKeptBytesOnce(const std::string& key) const override;

 private:
  void load();
  void loadFile(const std::string& name);
  void removeTempFileIfAbandoned(const std::string& name);
  std::filesystem::path pathForKey(const std::string& key) const;
  // Returns the description reported.
  std::string moveAside(const std::filesystem::path& file, const std::string& reason);
  void recordProblem(std::string description);
  // The directory made again when something removed it while the program
  // ran: true when it was; throws PreferenceWriteError (for `key`) when it
  // cannot be made.
  bool remakeDirectoryIfGone(const std::string& key);
  // That, and then every value held in memory written into it again.
  void restoreDirectoryIfGone(const std::string& key);

  std::filesystem::path directory_;
  // Longest file name the directory's file system takes.
  std::size_t nameMax_ = 255;
  std::vector<std::string> problems_;
};

// The program-wide store (a FilePreferenceStore at the default directory),
// created on first use.
PreferenceStore& sharedPreferences();

}  // namespace tilora
