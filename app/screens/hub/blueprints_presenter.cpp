// The "Structure Blueprints" card; see blueprints_presenter.hpp.
#include "app/screens/hub/blueprints_presenter.hpp"

#include "app/screens/hub/world_hub_texts.hpp"

namespace tilora::app {

namespace {
// Builds one entry for the market and one for the spring, turning the number the local player owns
// into the requirement text for the next. The helper passes the length along because a string_view
// need not end in a null.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

BlueprintsPresenter::BlueprintsPresenter(QObject* parent) : HudPresenter({}, parent) {}

void BlueprintsPresenter::recompute(const GameViewState& vm) {
  const std::string me(GameWorldEngine::localPlayerID);
  // Entries are appended below, so without this each recompute would add the same structures
  // again.
  entries_.clear();
  for (RegionalImprovement improvement : {RegionalImprovement::market, RegionalImprovement::spring}) {
    const std::int64_t owned = vm.engine().ownedStructureCount(improvement, me);
    entries_.append(QVariantMap{{"id", text(id(improvement))},
                                {"name", text(displayName(improvement))},
                                {"requirement", QString::fromStdString(hub::structureRequirement(owned))},
                                {"blurb", text(description(improvement))}});
  }
}

}  // namespace tilora::app
