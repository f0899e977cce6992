/*
 * Works out which addresses count as developers and reads preferences that may still sit under an
 * older key. Configuration is loaded from the preference store first and the environment second.
 * The allowed set then merges the build's entries, the caller's extras and the configured value,
 * with every address trimmed and lowercased on the way in. The authorization check builds that set
 * and hands it to the overload that takes a set.
 */
#include "core/model/developer_allow_list.hpp"

#include <cstdlib>

#include "core/base/text.hpp"

#ifndef TILORA_DEV_EMAILS_BASE
#define TILORA_DEV_EMAILS_BASE ""
#endif

namespace tilora {

namespace {

// Adds the addresses that a configuration value names; kinds other than
// texts and lists of texts add nothing.
void addConfiguredAddresses(const AppConfigurationValue& value, std::set<std::string>& out) {
  if (const auto* single = std::get_if<std::string>(&value)) {
    for (auto& address : DeveloperAccessPolicy::parseEmailList(*single)) out.insert(std::move(address));
  } else if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
    for (const auto& element : *list) {
      // An element of the list may itself hold several separated addresses. Duplicates collapse in
      // the set.
      for (auto& address : DeveloperAccessPolicy::parseEmailList(element)) out.insert(std::move(address));
    }
  }
}

AppConfigurationValue fromPreference(const PreferenceValue& value) {
  // The explicit return type gives all alternatives one common result, as std::visit requires. A
  // preference kind that cannot convert to a configuration value fails to compile here.
  return std::visit([](const auto& v) -> AppConfigurationValue { return v; }, value);
}

}  // namespace

// ---------------------------------------------------------------------------
// AppConfiguration

const AppConfigurationValue* AppConfiguration::value(std::string_view key) const {
  auto it = values_.find(key);
  // The pointer refers into the map, so it must not outlive this configuration.
  return it == values_.end() ? nullptr : &it->second;
}

AppConfiguration AppConfiguration::load(const PreferenceStore& store, const EnvironmentLookup& environment) {
  Values values;
  // Only keys listed here are ever loaded; looking up another key in the result gives null.
  for (const std::string_view key : {DeveloperAccessPolicy::infoPlistExtraEmailsKey}) {
    // A stored preference wins whatever its kind. Even one that names no address keeps the
    // environment from being asked.
    if (auto stored = store.value(key)) {
      values.emplace(std::string(key), fromPreference(*stored));
    } else if (environment) {
      if (auto variable = environment(key)) values.emplace(std::string(key), std::move(*variable));
    }
  }
  return AppConfiguration(std::move(values));
}

std::optional<std::string> AppConfiguration::processEnvironment(std::string_view name) {
  // getenv needs a terminated string, which a view does not promise, hence the temporary copy. The
  // result is copied too, because later changes to the environment may invalidate the pointer. A
  // variable set to an empty text still counts as present.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

const AppConfiguration& AppConfiguration::shared() {
  // Loaded once, on the first call. Later changes to preferences or environment are not seen until
  // the process restarts.
  static const AppConfiguration configuration = load(sharedPreferences(), &AppConfiguration::processEnvironment);
  return configuration;
}

// ---------------------------------------------------------------------------
// DeveloperAccessPolicy

const std::vector<std::string>& DeveloperAccessPolicy::defaultAllowedEmails() {
  // The build setting is one comma-separated text; each comma-separated item is one entry.
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> out;
    for (std::string_view item : text::split(TILORA_DEV_EMAILS_BASE, ",")) {
      // Trimming only decides whether the item is blank. The item is kept as written and
      // normalized later, when the allowed set is built.
      if (!text::trimmed(item).empty()) out.emplace_back(item);
    }
    return out;
  }();
  return entries;
}

// Missing and blank input both give no value, so callers need a single test. " ABC " becomes
// "abc".
std::optional<std::string> DeveloperAccessPolicy::normalizedEmail(const std::optional<std::string>& email) {
  if (!email) return std::nullopt;
  const std::string trimmed = text::trimmed(*email);
  if (trimmed.empty()) return std::nullopt;
  return text::lowercased(trimmed);
}

std::vector<std::string> DeveloperAccessPolicy::parseEmailList(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further separator the search returns npos, which min turns into the text's end.
    // Otherwise the + 1 below would wrap to 0 and the loop would start over. "a, B;;c" gives "a",
    // "b" and "c": the empty piece between the semicolons is dropped by the normalization.
    const std::size_t separator = std::min(text.find_first_of(",;\n", start), text.size());
    if (auto address = normalizedEmail(std::string(text.substr(start, separator - start)))) {
      out.push_back(std::move(*address));
    }
    start = separator + 1;
  }
  return out;
}

std::set<std::string> DeveloperAccessPolicy::allowedEmails(const std::vector<std::string>& baseEmails,
                                                           const std::vector<std::string>& extraEmails,
                                                           const AppConfiguration* configuration) {
  std::set<std::string> out;
  for (const auto& entry : baseEmails) {
    // A base entry is taken as one address, while an extra entry below may hold a whole list.
    if (auto address = normalizedEmail(entry)) out.insert(std::move(*address));
  }
  for (const auto& entry : extraEmails) {
    for (auto& address : parseEmailList(entry)) out.insert(std::move(address));
  }
  if (configuration != nullptr) {
    if (const auto* value = configuration->value(infoPlistExtraEmailsKey)) addConfiguredAddresses(*value, out);
  }
  return out;
}

bool DeveloperAccessPolicy::isAuthorized(const std::optional<std::string>& email,
                                         const AppConfiguration* configuration) {
  // The set is rebuilt on every call. A null configuration simply leaves out the configured
  // addresses.
  return isAuthorized(email, allowedEmails(defaultAllowedEmails(), {}, configuration));
}

// ---------------------------------------------------------------------------
// Preference reads with the older key as fallback

bool boolWithLegacyFallback(const PreferenceStore& store, std::string_view forTiloraKey, bool defaultValue) {
  // Presence decides, not readability: a current key that holds no usable boolean gives the
  // default, and the older key is not consulted.
  if (store.contains(forTiloraKey)) return store.boolean(forTiloraKey).value_or(defaultValue);
  if (const auto legacy = PreferenceStore::legacyKey(forTiloraKey); legacy && store.contains(*legacy)) {
    return store.boolean(*legacy).value_or(defaultValue);
  }
  return defaultValue;
}

double doubleWithLegacyFallback(const PreferenceStore& store, std::string_view forTiloraKey, double defaultValue) {
  // Follows the same order as the boolean version, so a change to the lookup rule belongs in both.
  if (store.contains(forTiloraKey)) return store.number(forTiloraKey).value_or(defaultValue);
  if (const auto legacy = PreferenceStore::legacyKey(forTiloraKey); legacy && store.contains(*legacy)) {
    return store.number(*legacy).value_or(defaultValue);
  }
  return defaultValue;
}

}  // namespace tilora
