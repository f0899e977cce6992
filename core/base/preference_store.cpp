#include "core/base/preference_store.hpp"

#include <fcntl.h>
#include <openssl/evp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "core/base/random.hpp"
#include "core/base/text.hpp"

namespace tilora {

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, PreferenceValue, std::less<>>;

constexpr std::string_view currentPrefix = "tilora.";
constexpr std::string_view legacyPrefix = "brevani.";
constexpr std::string_view fileSuffix = ".pref";
constexpr std::string_view hashedSuffix = ".hpref";
constexpr std::string_view keyLinePrefix = "key ";
constexpr std::size_t hashedNameStart = 48;
constexpr std::string_view tempPrefix = ".pending-";
constexpr std::string_view tempSuffix = ".tmp";
// No write takes this long, so a temporary file this old has no live writer.
constexpr std::time_t abandonedTempAgeSeconds = 3600;

// 2^63, exactly representable; int64 covers [-2^63, 2^63).
constexpr double int64Limit = 9223372036854775808.0;

const PreferenceValue* find(const Values& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

std::optional<std::string> asString(const PreferenceValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

std::optional<bool> asBoolean(const PreferenceValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* integer = std::get_if<std::int64_t>(&value); integer && (*integer == 0 || *integer == 1)) {
    return *integer == 1;
  }
  return std::nullopt;
}

std::optional<std::int64_t> asInteger(const PreferenceValue& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  if (const auto* number = std::get_if<double>(&value)) {
    // NaN fails every comparison; infinities fail the range test.
    if (std::trunc(*number) == *number && *number >= -int64Limit && *number < int64Limit) {
      return static_cast<std::int64_t>(*number);
    }
  }
  return std::nullopt;
}

std::optional<double> asNumber(const PreferenceValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    // Large integers that a double would round are not converted.
    const double converted = static_cast<double>(*integer);
    if (converted < int64Limit && static_cast<std::int64_t>(converted) == *integer) return converted;
  }
  return std::nullopt;
}

std::optional<std::string> asData(const PreferenceValue& value) {
  if (const auto* bytes = std::get_if<PreferenceBytes>(&value)) return bytes->bytes;
  return asString(value);
}

template <typename Lookup, typename Convert>
auto readLocked(std::mutex& mutex, const Lookup& lookup, std::string_view key, Convert convert)
    -> decltype(convert(std::declval<const PreferenceValue&>())) {
  std::lock_guard lock(mutex);
  PreferenceValue scratch;
  const PreferenceValue* value = lookup(key, scratch);
  if (value == nullptr) return std::nullopt;
  return convert(*value);
}

// ---- File format --------------------------------------------------------

struct Serializer {
  std::string operator()(const std::string& text) const { return "string\n" + text; }
  std::string operator()(bool flag) const { return flag ? "bool\ntrue" : "bool\nfalse"; }
  std::string operator()(std::int64_t integer) const { return "int\n" + std::to_string(integer); }
  std::string operator()(double number) const {
    // Shortest form that reads back to the same double.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return "double\n" + std::string(buffer, result.ptr);
  }
  std::string operator()(const PreferenceBytes& bytes) const { return "data\n" + bytes.bytes; }
};

// `owner`, when given, holds `content` at its end; a text or bytes value
// then takes its storage instead of a copy, which a large saved world cannot
// afford twice.
std::optional<PreferenceValue> parseFile(std::string_view content, std::string& reason,
                                         std::string* owner = nullptr) {
  const std::size_t newline = content.find('\n');
  if (newline == std::string_view::npos) {
    reason = "no type line";
    return std::nullopt;
  }
  const std::string_view type = content.substr(0, newline);
  const std::string_view body = content.substr(newline + 1);
  const char* first = body.data();
  const char* last = body.data() + body.size();
  const auto bodyText = [&] {
    if (!owner) return std::string(body);
    owner->erase(0, static_cast<std::size_t>(body.data() - owner->data()));
    return std::move(*owner);
  };
  if (type == "string") return bodyText();
  if (type == "data") return PreferenceBytes{bodyText()};
  if (type == "bool") {
    if (body == "true") return true;
    if (body == "false") return false;
    reason = "bad Boolean value";
    return std::nullopt;
  }
  if (type == "int") {
    std::int64_t integer = 0;
    const auto result = std::from_chars(first, last, integer);
    if (!body.empty() && result.ec == std::errc() && result.ptr == last) return integer;
    reason = "bad integer value";
    return std::nullopt;
  }
  if (type == "double") {
    double number = 0;
    const auto result = std::from_chars(first, last, number);
    if (!body.empty() && result.ec == std::errc() && result.ptr == last) return number;
    reason = "bad number value";
    return std::nullopt;
  }
  reason = "unknown type line";
  return std::nullopt;
}

// ---- File names ---------------------------------------------------------

bool keptLiterally(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

// A leading dot is always encoded, so no key yields ".", ".." or a hidden
// name; '/' and every other byte outside the kept set become %XX.
std::string encodedKey(std::string_view key) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string name;
  name.reserve(key.size() + fileSuffix.size());
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (keptLiterally(c) && !(i == 0 && c == '.')) {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += hex[c >> 4];
      name += hex[c & 0x0F];
    }
  }
  return name;
}

std::string fileNameForKey(std::string_view key) { return encodedKey(key) + std::string(fileSuffix); }

// The start of the encoded key (never cutting an escape) and 128 bits of its
// SHA-256: short enough for any file system, and '~' is never in a key's name.
std::string hashedFileNameForKey(std::string_view key) {
  std::string start = encodedKey(key);
  std::size_t cut = std::min(start.size(), hashedNameStart);
  if (cut >= 1 && start[cut - 1] == '%') cut -= 1;
  else if (cut >= 2 && start[cut - 2] == '%') cut -= 2;
  start.resize(cut);

  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length < 16) {
    throw std::runtime_error("SHA-256 is not available");
  }
  static constexpr char hex[] = "0123456789abcdef";
  std::string name = start + "~";
  for (unsigned i = 0; i < 16; ++i) {
    name += hex[digest[i] >> 4];
    name += hex[digest[i] & 0x0F];
  }
  return name + std::string(hashedSuffix);
}

int upperHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only the name that fileNameForKey would write is accepted, so two files can
// never claim the same key.
std::optional<std::string> keyForFileName(std::string_view name) {
  if (!name.ends_with(fileSuffix)) return std::nullopt;
  const std::string_view stem = name.substr(0, name.size() - fileSuffix.size());
  std::string key;
  for (std::size_t i = 0; i < stem.size(); ++i) {
    if (stem[i] != '%') {
      key += stem[i];
      continue;
    }
    if (i + 2 >= stem.size()) return std::nullopt;
    const int high = upperHexValue(stem[i + 1]);
    const int low = upperHexValue(stem[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    key += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (fileNameForKey(key) != name) return std::nullopt;
  return key;
}

// The key on the first line of a hashed file, checked against the file's
// name; the rest of the content is left in `content`.
std::optional<std::string> keyInHashedFile(std::string_view name, std::string_view& content) {
  const std::size_t newline = content.find('\n');
  if (newline == std::string_view::npos || !content.starts_with(keyLinePrefix)) return std::nullopt;
  const std::string_view encoded = content.substr(keyLinePrefix.size(), newline - keyLinePrefix.size());
  auto key = keyForFileName(std::string(encoded) + std::string(fileSuffix));
  if (!key || hashedFileNameForKey(*key) != name) return std::nullopt;
  content.remove_prefix(newline + 1);
  return key;
}

struct TempFileName {
  bool isTemp = false;
  // The writer's process ID; 0 in the names of older builds, which carry none.
  pid_t owner = 0;
};

TempFileName parseTempFileName(std::string_view name) {
  if (!name.ends_with(tempSuffix)) return {};
  if (name.starts_with(tempPrefix)) {
    const std::string_view rest = name.substr(tempPrefix.size());
    pid_t owner = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), owner);
    if (result.ec != std::errc() || owner <= 0 || result.ptr == rest.data() + rest.size() || *result.ptr != '-') {
      return {};
    }
    return {true, owner};
  }
  // "<file>.pref.<random>.tmp", as older builds named them.
  return {name.find(std::string(fileSuffix) + ".") != std::string_view::npos, 0};
}

// ---- POSIX file operations ----------------------------------------------

std::string errorText(int error) { return std::generic_category().message(error); }

std::optional<std::string> readFile(const fs::path& path, std::string& error, int& errorNumber) {
  errorNumber = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    errorNumber = errno;
    error = errorText(errno);
    return std::nullopt;
  }
  std::string content;
  // Sized up front: growing by doubling would hold a large file twice.
  if (struct stat info {}; ::fstat(fd, &info) == 0 && info.st_size > 0) {
    content.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      content.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      errorNumber = errno;
      error = errorText(errno);
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return content;
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t count = ::write(fd, content.data(), content.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Makes renames and removals inside the directory durable.
bool syncDirectory(const fs::path& directory, std::string& error) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    error = "cannot sync the directory: " + errorText(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

// A temporary file in `directory`, named so that no other writer (nor a
// forked child, which shares its parent's random state) takes it and so that
// clean-up knows its owner; -1 with `error` set when none could be made.
int createTempFile(const fs::path& directory, fs::path& temp, std::string& error) {
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, "%.*s%ld-%016llx%.*s", static_cast<int>(tempPrefix.size()), tempPrefix.data(),
                  static_cast<long>(::getpid()), static_cast<unsigned long long>(systemRandom().nextBits()),
                  static_cast<int>(tempSuffix.size()), tempSuffix.data());
    temp = directory / name;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) error = "cannot create a temporary file: " + errorText(errno);
  return fd;
}

// Syncs and closes a written temporary file; false (with `error`) when its
// content may not be all there. The file stays for the caller to rename or
// remove.
bool syncAndClose(int fd, std::string& error) {
  bool ok = true;
  if (::fsync(fd) != 0) {
    ok = false;
    error = "cannot sync: " + errorText(errno);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = "cannot close: " + errorText(errno);
  }
  return ok;
}

// Renames a written and synced temporary file over the target, or removes
// it; false (with `error`) when the target still holds its old content.
bool renameIntoPlace(const fs::path& directory, const fs::path& temp, const fs::path& target, std::string& error,
                     std::string& syncProblem) {
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = "cannot rename into place: " + errorText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  syncDirectory(directory, syncProblem);
  return true;
}

// Temporary file in the same directory, synced, then renamed over the target:
// a reader sees either the old or the new content, never a mix. The content
// is `head` then `body`, written in place rather than joined, since a large
// value cannot be afforded twice. False when the target still holds its old
// content; `syncProblem` tells of a new content in place whose rename may
// not yet survive a crash.
bool writeAtomically(const fs::path& directory, const fs::path& target, std::string_view head, std::string_view body,
                     std::string& error, std::string& syncProblem) {
  fs::path temp;
  const int fd = createTempFile(directory, temp, error);
  if (fd < 0) return false;
  const bool written = writeAll(fd, head) && writeAll(fd, body);
  if (!written) error = "cannot write: " + errorText(errno);
  std::string closeError;
  const bool ok = syncAndClose(fd, closeError) && written;
  if (written && !ok) error = closeError;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  return renameIntoPlace(directory, temp, target, error, syncProblem);
}

fs::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* result = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
      result->pw_dir != nullptr && *result->pw_dir != '\0') {
    return result->pw_dir;
  }
  // No home at all: a path relative to the working directory is the best left.
  return {};
}

}  // namespace

// ---- PreferenceStore ----------------------------------------------------

std::optional<PreferenceValue> PreferenceStore::value(std::string_view key) const {
  const auto look = [this](std::string_view k, PreferenceValue& v) { return lookup(k, v); };
  return readLocked(mutex_, look, key, [](const PreferenceValue& v) { return std::optional(v); });
}

bool PreferenceStore::contains(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

std::optional<std::string> PreferenceStore::string(std::string_view key) const {
  const auto look = [this](std::string_view k, PreferenceValue& v) { return lookup(k, v); };
  return readLocked(mutex_, look, key, asString);
}

std::optional<bool> PreferenceStore::boolean(std::string_view key) const {
  const auto look = [this](std::string_view k, PreferenceValue& v) { return lookup(k, v); };
  return readLocked(mutex_, look, key, asBoolean);
}

std::optional<std::int64_t> PreferenceStore::integer(std::string_view key) const {
  const auto look = [this](std::string_view k, PreferenceValue& v) { return lookup(k, v); };
  return readLocked(mutex_, look, key, asInteger);
}

std::optional<double> PreferenceStore::number(std::string_view key) const {
  const auto look = [this](std::string_view k, PreferenceValue& v) { return lookup(k, v); };
  return readLocked(mutex_, look, key, asNumber);
}

std::optional<std::string> PreferenceStore::data(std::string_view key) const {
  {
    // Bytes kept on disk come back once, not read and then copied.
    std::lock_guard lock(mutex_);
    const PreferenceValue* value = find(values_, key);
    if (const auto* bytes = value ? std::get_if<PreferenceBytes>(value) : nullptr; bytes && bytes->keptOnDisk) {
      return readKeptBytes(std::string(key));
    }
  }
  const auto look = [this](std::string_view k, PreferenceValue& v) { return lookup(k, v); };
  return readLocked(mutex_, look, key, asData);
}

namespace {

ReadOnceText readOnceCopy(std::string_view bytes) {
  ReadOnceText text(bytes.size());
  std::copy(bytes.begin(), bytes.end(), text.room());
  return text;
}

}  // namespace

std::optional<ReadOnceText> PreferenceStore::readOnceData(std::string_view key) const {
  {
    std::lock_guard lock(mutex_);
    const PreferenceValue* value = find(values_, key);
    if (const auto* bytes = value ? std::get_if<PreferenceBytes>(value) : nullptr; bytes && bytes->keptOnDisk) {
      return readKeptBytesOnce(std::string(key));
    }
  }
  const std::optional<std::string> bytes = data(key);
  if (!bytes) return std::nullopt;
  return readOnceCopy(*bytes);
}

std::optional<ReadOnceText> PreferenceStore::readKeptBytesOnce(const std::string& key) const {
  const std::optional<std::string> bytes = readKeptBytes(key);
  if (!bytes) return std::nullopt;
  return readOnceCopy(*bytes);
}

std::optional<std::size_t> PreferenceStore::dataSize(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const PreferenceValue* value = find(values_, key);
  if (value == nullptr) return std::nullopt;
  if (const auto* bytes = std::get_if<PreferenceBytes>(value)) return bytes->keptOnDisk ? bytes->keptSize : bytes->bytes.size();
  if (const auto* text = std::get_if<std::string>(value)) return text->size();
  return std::nullopt;
}

const PreferenceValue* PreferenceStore::lookup(std::string_view key, PreferenceValue& scratch) const {
  const PreferenceValue* value = find(values_, key);
  if (value == nullptr) return nullptr;
  const auto* bytes = std::get_if<PreferenceBytes>(value);
  if (bytes == nullptr || !bytes->keptOnDisk) return value;
  auto read = readKeptBytes(std::string(key));
  if (!read) return nullptr;
  scratch = PreferenceBytes{std::move(*read)};
  return &scratch;
}

void PreferenceStore::retain(const std::string&, PreferenceValue&) {}

std::optional<std::string> PreferenceStore::readKeptBytes(const std::string&) const { return std::nullopt; }

void PreferenceStore::set(std::string_view key, PreferenceValue value) {
  std::lock_guard lock(mutex_);
  std::string name(key);
  // Stored first: a failed write leaves memory as it was.
  persist(name, &value);
  unreadable_.erase(name);
  retain(name, value);
  values_.insert_or_assign(std::move(name), std::move(value));
}

void PreferenceStore::setString(std::string_view key, std::string value) { set(key, std::move(value)); }
void PreferenceStore::setBoolean(std::string_view key, bool value) { set(key, value); }
void PreferenceStore::setInteger(std::string_view key, std::int64_t value) { set(key, value); }
void PreferenceStore::setNumber(std::string_view key, double value) { set(key, value); }
void PreferenceStore::setData(std::string_view key, std::string bytes) {
  set(key, PreferenceBytes{std::move(bytes)});
}

void PreferenceStore::setDataWritten(std::string_view key, const std::function<void(const DataSink&)>& write) {
  std::string bytes;
  write([&bytes](std::string_view piece) { bytes.append(piece); });
  setData(key, std::move(bytes));
}

void PreferenceStore::remove(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto entry = values_.find(key);
  if (entry != values_.end()) {
    persist(entry->first, nullptr);
    values_.erase(entry);
  }
  if (auto damaged = unreadable_.find(key); damaged != unreadable_.end()) unreadable_.erase(damaged);
}

std::size_t PreferenceStore::removeKeysWithPrefix(std::string_view prefix) {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  std::optional<PreferenceWriteError> failure;
  auto entry = values_.lower_bound(prefix);
  while (entry != values_.end() && std::string_view(entry->first).starts_with(prefix)) {
    try {
      persist(entry->first, nullptr);
    } catch (const PreferenceWriteError& e) {
      if (!failure) failure = e;
      ++entry;
      continue;
    }
    entry = values_.erase(entry);
    ++count;
  }
  auto damaged = unreadable_.lower_bound(prefix);
  while (damaged != unreadable_.end() && std::string_view(damaged->first).starts_with(prefix)) {
    damaged = unreadable_.erase(damaged);
  }
  if (failure) throw *failure;
  return count;
}

std::optional<std::string> PreferenceStore::unreadableReason(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto damaged = unreadable_.find(key);
  if (damaged == unreadable_.end()) return std::nullopt;
  return damaged->second;
}

std::vector<std::string> PreferenceStore::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> result;
  result.reserve(values_.size());
  for (const auto& entry : values_) result.push_back(entry.first);
  return result;
}

std::optional<std::string> PreferenceStore::legacyKey(std::string_view key) {
  if (!key.starts_with(currentPrefix)) return std::nullopt;
  return std::string(legacyPrefix) + std::string(key.substr(currentPrefix.size()));
}

std::optional<PreferenceValue> PreferenceStore::valueWithLegacyFallback(std::string_view key) const {
  std::lock_guard lock(mutex_);
  PreferenceValue scratch;
  if (const PreferenceValue* current = lookup(key, scratch)) return *current;
  const auto legacy = legacyKey(key);
  if (!legacy) return std::nullopt;
  if (const PreferenceValue* older = lookup(*legacy, scratch)) return *older;
  return std::nullopt;
}

std::optional<std::string> PreferenceStore::stringWithLegacyFallback(std::string_view key,
                                                                     bool emptyCountsAsMissing) const {
  std::lock_guard lock(mutex_);
  // The older key is read whenever the current one yields no (usable) text.
  if (const PreferenceValue* current = find(values_, key)) {
    auto text = asString(*current);
    const bool blank = emptyCountsAsMissing && text && text::trimmed(*text).empty();
    if (text && !blank) return text;
  }
  const auto legacy = legacyKey(key);
  if (!legacy) return std::nullopt;
  if (const PreferenceValue* older = find(values_, *legacy)) return asString(*older);
  return std::nullopt;
}

std::optional<std::string> PreferenceStore::dataWithLegacyFallback(std::string_view key) const {
  std::lock_guard lock(mutex_);
  PreferenceValue scratch;
  if (const PreferenceValue* current = lookup(key, scratch)) {
    if (auto bytes = asData(*current)) return bytes;
  }
  const auto legacy = legacyKey(key);
  if (!legacy) return std::nullopt;
  if (const PreferenceValue* older = lookup(*legacy, scratch)) return asData(*older);
  return std::nullopt;
}

// ---- FilePreferenceStore ------------------------------------------------

FilePreferenceStore::FilePreferenceStore(fs::path directory) : directory_(std::move(directory)) {
  std::lock_guard lock(mutex_);
  load();
}

fs::path FilePreferenceStore::defaultDirectory() {
  if (const char* dir = std::getenv("TILORA_CONFIG_DIR"); dir != nullptr && *dir != '\0') return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    return fs::path(xdg) / "tilora";
  }
  return homeDirectory() / ".config" / "tilora";
}

std::vector<std::string> FilePreferenceStore::loadProblems() const {
  std::lock_guard lock(mutex_);
  return problems_;
}

void FilePreferenceStore::load() {
  std::error_code error;
  if (!fs::is_directory(directory_, error)) {
    if (directory_.has_parent_path()) fs::create_directories(directory_.parent_path(), error);
    if (::mkdir(directory_.c_str(), 0700) != 0 && errno != EEXIST) {
      recordProblem("cannot create the preference directory " + directory_.string() + ": " + errorText(errno));
      return;
    }
  }
  if (const long limit = ::pathconf(directory_.c_str(), _PC_NAME_MAX); limit > 0) {
    nameMax_ = std::min<std::size_t>(nameMax_, static_cast<std::size_t>(limit));
  }

  // Names are collected first: files are renamed and removed below.
  std::vector<std::string> names;
  for (fs::directory_iterator it(directory_, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  if (error) {
    recordProblem("cannot list the preference directory " + directory_.string() + ": " + error.message());
    return;
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) loadFile(name);
}

void FilePreferenceStore::loadFile(const std::string& name) {
  const std::string_view view(name);
  if (parseTempFileName(view).isTemp) {
    removeTempFileIfAbandoned(name);
    return;
  }
  const bool hashed = view.ends_with(hashedSuffix);
  if (!hashed && !view.ends_with(fileSuffix)) return;
  const fs::path file = directory_ / name;

  std::optional<std::string> key = hashed ? std::nullopt : keyForFileName(view);
  if (!hashed && !key) {
    moveAside(file, "the file name does not decode to a key");
    return;
  }
  std::string reason;
  int errorNumber = 0;
  auto content = readFile(file, reason, errorNumber);
  // Removed by another process since the listing.
  if (!content && errorNumber == ENOENT) return;
  std::string_view body = content ? std::string_view(*content) : std::string_view();
  if (content && hashed) {
    key = keyInHashedFile(view, body);
    if (!key) {
      moveAside(file, "the key line does not match the file name");
      return;
    }
  }
  std::optional<PreferenceValue> value;
  if (!content) {
    reason = "cannot be read: " + reason;
  } else {
    value = parseFile(body, reason, &*content);
  }
  if (!value) {
    // Without a key the damage could only be told by file name.
    if (key) unreadable_.insert_or_assign(*key, moveAside(file, reason));
    else moveAside(file, reason);
    return;
  }
  retain(*key, *value);
  values_.insert_or_assign(*key, std::move(*value));
}

void FilePreferenceStore::retain(const std::string&, PreferenceValue& value) {
  auto* bytes = std::get_if<PreferenceBytes>(&value);
  if (bytes == nullptr || bytes->keptOnDisk || bytes->bytes.size() < keptOnDiskBytes) return;
  bytes->keptSize = bytes->bytes.size();
  bytes->keptOnDisk = true;
  // Swapped out: a move-assignment from an empty text would keep the buffer.
  std::string().swap(bytes->bytes);
}

std::optional<std::string> FilePreferenceStore::readKeptBytes(const std::string& key) const {
  const fs::path file = pathForKey(key);
  std::string reason;
  int errorNumber = 0;
  auto content = readFile(file, reason, errorNumber);
  if (!content) {
    std::fprintf(stderr, "tilora: preferences: %s: %s\n", file.string().c_str(), reason.c_str());
    return std::nullopt;
  }
  std::string_view body(*content);
  if (file.filename().string().ends_with(hashedSuffix) && !keyInHashedFile(file.filename().string(), body)) {
    return std::nullopt;
  }
  auto value = parseFile(body, reason, &*content);
  auto* bytes = value ? std::get_if<PreferenceBytes>(&*value) : nullptr;
  if (bytes == nullptr) return std::nullopt;
  return std::move(bytes->bytes);
}

std::optional<ReadOnceText> FilePreferenceStore::readKeptBytesOnce(const std::string& key) const {
  const fs::path file = pathForKey(key);
  const auto fail = [&](const std::string& reason) -> std::optional<ReadOnceText> {
    std::fprintf(stderr, "tilora: preferences: %s: %s\n", file.string().c_str(), reason.c_str());
    return std::nullopt;
  };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errorText(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(errorText(errno));
  // The whole file goes into the pages, header lines and all; the text is
  // the part after them, so nothing is copied twice.
  ReadOnceText text(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
  std::size_t filled = 0;
  while (filled < text.roomSize()) {
    const ssize_t count = ::read(fd, text.room() + filled, text.roomSize() - filled);
    if (count > 0) {
      filled += static_cast<std::size_t>(count);
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      return fail(errorText(errno));
    }
  }
  std::string_view body(text.room(), filled);
  if (file.filename().string().ends_with(hashedSuffix) && !keyInHashedFile(file.filename().string(), body)) {
    return std::nullopt;
  }
  const std::size_t newline = body.find('\n');
  if (newline == std::string_view::npos || body.substr(0, newline) != "data") return std::nullopt;
  body.remove_prefix(newline + 1);
  text.setText(static_cast<std::size_t>(body.data() - text.room()), body.size());
  return text;
}

void FilePreferenceStore::removeTempFileIfAbandoned(const std::string& name) {
  // Until its rename, a live writer's temporary file is no leftover; the
  // target still holds the previous value either way.
  const fs::path file = directory_ / name;
  const pid_t owner = parseTempFileName(name).owner;
  bool abandoned = owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH;
  if (!abandoned) {
    struct stat info {};
    abandoned = ::lstat(file.c_str(), &info) == 0 && std::time(nullptr) - info.st_mtime > abandonedTempAgeSeconds;
  }
  if (abandoned) ::unlink(file.c_str());
}

fs::path FilePreferenceStore::pathForKey(const std::string& key) const {
  std::string name = fileNameForKey(key);
  if (name.size() > nameMax_) name = hashedFileNameForKey(key);
  return directory_ / name;
}

std::string FilePreferenceStore::moveAside(const fs::path& file, const std::string& reason) {
  const std::string base = file.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path target = base;
  std::error_code error;
  // Never replace an earlier copy moved aside in the same second.
  for (int n = 2; n < 1000 && fs::symlink_status(target, error).type() != fs::file_type::not_found; ++n) {
    target = base + "-" + std::to_string(n);
  }
  fs::rename(file, target, error);
  std::string description = error ? reason + "; could not move it aside: " + error.message()
                                   : reason + "; moved to " + target.filename().string();
  recordProblem(file.string() + ": " + description);
  return description;
}

void FilePreferenceStore::recordProblem(std::string description) {
  // A write that keeps failing is reported once, not on every attempt.
  if (std::find(problems_.begin(), problems_.end(), description) != problems_.end()) return;
  std::fprintf(stderr, "tilora: preferences: %s\n", description.c_str());
  problems_.push_back(std::move(description));
}

bool FilePreferenceStore::remakeDirectoryIfGone(const std::string& key) {
  std::error_code error;
  if (fs::is_directory(directory_, error)) return false;
  if (directory_.has_parent_path()) fs::create_directories(directory_.parent_path(), error);
  if (::mkdir(directory_.c_str(), 0700) != 0) {
    int reason = errno;
    // Something else holds the name: no directory to write into.
    if (reason == EEXIST && !fs::is_directory(directory_, error)) reason = ENOTDIR;
    if (reason != EEXIST) {
      const std::string message = "cannot save " + pathForKey(key).string() +
                                  ": the preference directory is gone and cannot be made again: " + errorText(reason);
      recordProblem(message);
      throw PreferenceWriteError(key, message);
    }
  }
  recordProblem("the preference directory " + directory_.string() + " was gone; it was made again");
  return true;
}

void FilePreferenceStore::restoreDirectoryIfGone(const std::string& key) {
  if (!remakeDirectoryIfGone(key)) return;
  // Every value held went with the folder: written again, so quitting
  // loses nothing this run still holds. What was kept on the disk only
  // (a large world) is gone; its next save writes it anew.
  for (const auto& [held, stored] : values_) {
    const auto* bytes = std::get_if<PreferenceBytes>(&stored);
    if (held == key || (bytes != nullptr && bytes->keptOnDisk)) continue;
    try {
      persist(held, &stored);
    } catch (const PreferenceWriteError&) {
      // Reported; the value asked for is still tried after.
    }
  }
}

void FilePreferenceStore::persist(const std::string& key, const PreferenceValue* value) {
  restoreDirectoryIfGone(key);
  const fs::path target = pathForKey(key);
  std::string error;
  if (value == nullptr) {
    if (::unlink(target.c_str()) != 0) {
      // A file already gone counts as removed.
      if (errno == ENOENT) return;
      const std::string message = "cannot remove " + target.string() + ": " + errorText(errno);
      recordProblem(message);
      throw PreferenceWriteError(key, message);
    }
    if (!syncDirectory(directory_, error)) recordProblem("after removing " + target.string() + ", " + error);
    return;
  }
  // A text or bytes value is written after its type line, not joined to it.
  std::string head;
  std::string_view body;
  if (const auto* text = std::get_if<std::string>(value)) {
    head = "string\n";
    body = *text;
  } else if (const auto* bytes = std::get_if<PreferenceBytes>(value)) {
    head = "data\n";
    body = bytes->bytes;
  } else {
    head = std::visit(Serializer{}, *value);
  }
  if (target.filename().string().ends_with(hashedSuffix)) {
    head.insert(0, std::string(keyLinePrefix) + encodedKey(key) + "\n");
  }
  std::string syncProblem;
  if (!writeAtomically(directory_, target, head, body, error, syncProblem)) {
    const std::string message = "cannot save " + target.string() + ": " + error;
    recordProblem(message);
    throw PreferenceWriteError(key, message);
  }
  // In place, and what the next start reads: the value counts as stored.
  if (!syncProblem.empty()) recordProblem("after saving " + target.string() + ", " + syncProblem);
}

void FilePreferenceStore::setDataWritten(std::string_view key, const std::function<void(const DataSink&)>& write) {
  const std::string name(key);
  const fs::path target = pathForKey(name);
  const auto fail = [&](const std::string& why) {
    const std::string message = "cannot save " + target.string() + ": " + why;
    std::lock_guard lock(mutex_);
    recordProblem(message);
    throw PreferenceWriteError(name, message);
  };
  {
    std::lock_guard lock(mutex_);
    restoreDirectoryIfGone(name);
  }
  fs::path temp;
  std::string error;
  const int fd = createTempFile(directory_, temp, error);
  if (fd < 0) fail(error);
  std::string head = "data\n";
  if (target.filename().string().ends_with(hashedSuffix)) {
    head.insert(0, std::string(keyLinePrefix) + encodedKey(name) + "\n");
  }
  std::size_t total = 0;
  int writeErrno = 0;
  const auto sink = [&](std::string_view piece) {
    if (writeErrno != 0) return;
    if (!writeAll(fd, piece)) {
      writeErrno = errno;
      return;
    }
    total += piece.size();
  };
  try {
    if (!writeAll(fd, head)) writeErrno = errno;
    write(sink);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  std::string closeError;
  const bool closed = syncAndClose(fd, closeError);
  if (writeErrno != 0 || !closed) {
    ::unlink(temp.c_str());
    fail(writeErrno != 0 ? "cannot write: " + errorText(writeErrno) : closeError);
  }
  std::lock_guard lock(mutex_);
  std::string syncProblem;
  if (!renameIntoPlace(directory_, temp, target, error, syncProblem)) {
    const std::string message = "cannot save " + target.string() + ": " + error;
    recordProblem(message);
    throw PreferenceWriteError(name, message);
  }
  if (!syncProblem.empty()) recordProblem("after saving " + target.string() + ", " + syncProblem);
  // A small value is kept in memory, as setData keeps it, read back from
  // the file rather than gathered while written, which would grow a buffer
  // towards the limit for every large one; a large one stays on the disk
  // (and so does a small one that no longer reads back: it reads as gone).
  PreferenceBytes value;
  value.keptOnDisk = true;
  value.keptSize = total;
  if (total < keptOnDiskBytes) {
    if (std::optional<std::string> bytes = readKeptBytes(name)) value = PreferenceBytes{std::move(*bytes)};
  }
  unreadable_.erase(name);
  values_.insert_or_assign(name, PreferenceValue(std::move(value)));
}

PreferenceStore& sharedPreferences() {
  static FilePreferenceStore store(FilePreferenceStore::defaultDirectory());
  return store;
}

}  // namespace tilora
