#pragma once
// Version texts shown in the launch splash, settings and dashboard footers and
// the watermark. All are fixed when the library is built.
#include <cstdint>
#include <string_view>

namespace tilora {

struct AppVersion {
  AppVersion() = delete;

  static const std::string_view raw;
  static const std::string_view marketing;
  static const std::string_view stage;
  static const std::string_view phase;
  static const std::int64_t buildNumber;
  static const std::string_view timestamp;
  // "Tilora v<marketing>"
  static const std::string_view titleDisplay;
  // "<stage> Build · <timestamp>"
  static const std::string_view buildSubtitle;
  // "<titleDisplay> [<stage> Build]"
  static const std::string_view fullDisplay;
  // "<titleDisplay> [<stage> Build - <timestamp>]"
  static const std::string_view fullDisplayWithTimestamp;
};

}  // namespace tilora
