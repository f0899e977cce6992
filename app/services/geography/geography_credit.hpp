#pragma once
// The credit and licence line of the shoreline, river and border data, kept
// in one place so every view that draws the geography shows the same text.
#include <string>

namespace tilora::app {

// Short form for a map corner.
std::string geographyDataCredit();
// The full notice, for an about or licences page.
std::string geographyDataLicence();

}  // namespace tilora::app
