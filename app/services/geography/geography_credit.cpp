// GSHHG is distributed under the GNU Lesser General Public License, version 3
// or later; its authors ask to be credited as below.
#include "app/services/geography/geography_credit.hpp"

namespace tilora::app {

std::string geographyDataCredit() {
  return "Shorelines, rivers and borders: GSHHG 2.3.7 \u00a9 2014 The GMT Team (P. Wessel, W. H. F. Smith), LGPL-3.0-or-later";
}

std::string geographyDataLicence() {
  return "Shorelines, rivers and borders come from GSHHG (A Global Self-consistent, Hierarchical, "
         "High-resolution Geography Database), version 2.3.7, by Paul Wessel and Walter H. F. Smith, "
         "derived from World Vector Shoreline, CIA World Data Bank II and the Atlas of the Cryosphere. "
         "GSHHG is free software, distributed under the GNU Lesser General Public License, version 3 or "
         "later (https://www.soest.hawaii.edu/pwessel/gshhg/). Reference: Wessel, P., and W. H. F. Smith, "
         "A Global Self-consistent, Hierarchical, High-resolution Shoreline Database, J. Geophys. Res., "
         "101(B4), 8741-8743, 1996.";
}

}  // namespace tilora::app
