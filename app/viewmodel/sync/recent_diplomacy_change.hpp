#pragma once
// A relation the local player set toward a faction on this device, and
// when: the shard pull keeps it against older server rows for a while.
#include "core/base/date.hpp"
#include "core/model/diplomatic_relation.hpp"

namespace tilora::app {

struct RecentDiplomacyChange {
  DiplomaticRelation relation = DiplomaticRelation::neutral;
  Date at;
};

}  // namespace tilora::app
