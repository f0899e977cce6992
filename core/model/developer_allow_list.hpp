#pragma once
// Who may open the developer tools, the application configuration that extends
// that list, and the preference reads that fall back to the keys of older builds.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/preference_store.hpp"

namespace tilora {

// One value of the application's configuration. Texts and lists of texts
// carry data; the other kinds stand for whatever else a source may hold.
using AppConfigurationValue =
    std::variant<std::string, std::vector<std::string>, bool, std::int64_t, double, PreferenceBytes>;

// The application's own configuration values, read from the preference store
// or, for a key the store does not hold, from the environment variable of the
// same name.
class AppConfiguration {
 public:
  using Values = std::map<std::string, AppConfigurationValue, std::less<>>;
  // Environment variable by name; nothing when it is not set.
  using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

  AppConfiguration() = default;
  explicit AppConfiguration(Values values) : values_(std::move(values)) {}

  const AppConfigurationValue* value(std::string_view key) const;
  const Values& values() const { return values_; }

  // Reads every key the library uses.
  static AppConfiguration load(const PreferenceStore& store, const EnvironmentLookup& environment);
  // The process environment.
  static std::optional<std::string> processEnvironment(std::string_view name);
  // Loaded once, on first use, from sharedPreferences() and the process environment.
  static const AppConfiguration& shared();

 private:
  Values values_;
};

struct DeveloperAccessPolicy {
  DeveloperAccessPolicy() = delete;

  // The build's base list (TILORA_DEV_EMAILS_BASE, comma-separated), empty
  // unless configured.
  static const std::vector<std::string>& defaultAllowedEmails();
  // Configuration key whose value adds addresses: a text or a list of texts,
  // each holding addresses separated by commas, semicolons or line feeds.
  static constexpr std::string_view infoPlistExtraEmailsKey = "TILORA_DEV_EMAILS";

  // Trimmed and lower-cased; nothing for an absent or blank text.
  static std::optional<std::string> normalizedEmail(const std::optional<std::string>& email);
  // Split at ',', ';' and '\n'; blank items dropped; order and duplicates kept.
  static std::vector<std::string> parseEmailList(std::string_view text);
  // Base entries are taken whole; extra entries and the configuration's
  // entries are split into addresses.
  static std::set<std::string> allowedEmails(const std::vector<std::string>& baseEmails,
                                             const std::vector<std::string>& extraEmails,
                                             const AppConfiguration* configuration);

  // Entries are normalised whole; a blank e-mail is never authorised.
  template <std::ranges::input_range Entries>
  static bool isAuthorized(const std::optional<std::string>& email, const Entries& allowedEmails) {
    const auto wanted = normalizedEmail(email);
    if (!wanted) return false;
    for (const auto& entry : allowedEmails) {
      if (normalizedEmail(std::string(entry)) == wanted) return true;
    }
    return false;
  }
  // Against the base list and the configuration's entries.
  static bool isAuthorized(const std::optional<std::string>& email, const AppConfiguration* configuration);
};

// Preference reads for a "tilora." key that fall back to its "brevani." key
// (PreferenceStore::legacyKey) when the current key holds no value. Texts and
// bytes: PreferenceStore::stringWithLegacyFallback and dataWithLegacyFallback.
// A value present under the current key wins, even false or 0; a value that
// the store cannot read as the wanted kind gives `defaultValue`.
bool boolWithLegacyFallback(const PreferenceStore& store, std::string_view forTiloraKey, bool defaultValue);
double doubleWithLegacyFallback(const PreferenceStore& store, std::string_view forTiloraKey, double defaultValue);

}  // namespace tilora
