/*
 * Defines the version texts, joined from string literals during preprocessing, so they are
 * constant-initialized and can be read from other static initializers.
 */
#include "core/model/app_version.hpp"

// The build passes the project version (CMake's project() version).
#ifndef TILORA_VERSION
#error "TILORA_VERSION must be defined by the build"
#endif

// These are macros rather than constants because only adjacent literals join at compile time.
// TILORA_VERSION must therefore expand to a quoted literal: "1.2.0" gives "Tilora v1.2.0".
#define TILORA_PRODUCT_NAME "Tilora"
#define TILORA_STAGE "Beta"
#define TILORA_BUILD_TIMESTAMP "2026-12-14 @ 02:03 PM"
#define TILORA_TITLE_DISPLAY TILORA_PRODUCT_NAME " v" TILORA_VERSION

namespace tilora {

const std::string_view AppVersion::raw = TILORA_VERSION;
const std::string_view AppVersion::marketing = TILORA_VERSION;
const std::string_view AppVersion::stage = TILORA_STAGE;
const std::string_view AppVersion::phase = TILORA_STAGE;
// None of the display texts contains this number.
const std::int64_t AppVersion::buildNumber = 235;
const std::string_view AppVersion::timestamp = TILORA_BUILD_TIMESTAMP;
const std::string_view AppVersion::titleDisplay = TILORA_TITLE_DISPLAY;
const std::string_view AppVersion::buildSubtitle = TILORA_STAGE " Build \u00B7 " TILORA_BUILD_TIMESTAMP;
const std::string_view AppVersion::fullDisplay = TILORA_TITLE_DISPLAY " [" TILORA_STAGE " Build]";
const std::string_view AppVersion::fullDisplayWithTimestamp =
    TILORA_TITLE_DISPLAY " [" TILORA_STAGE " Build - " TILORA_BUILD_TIMESTAMP "]";

}  // namespace tilora
