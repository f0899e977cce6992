// Version texts; see app_info.hpp.
#include "app/ui/app_info.hpp"

#include "core/model/app_version.hpp"

namespace tilora::app {

// Both getters read AppVersion's texts as UTF-8 by pointer and explicit length, so the result does
// not depend on a terminating zero.
QString AppInfo::titleDisplay() const {
  return QString::fromUtf8(AppVersion::titleDisplay.data(), static_cast<qsizetype>(AppVersion::titleDisplay.size()));
}

QString AppInfo::buildSubtitle() const {
  return QString::fromUtf8(AppVersion::buildSubtitle.data(), static_cast<qsizetype>(AppVersion::buildSubtitle.size()));
}

}  // namespace tilora::app
