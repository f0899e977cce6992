// GameViewModel: the online modes' shared state as the screens and the modes
// family read it; records as maps of their JSON fields, regions as their
// case index. Names from the server are carried as they are: plain text.
#include <QJsonDocument>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"

namespace tilora::app {

namespace {

// Turns the online modes' state into Qt values that the screens can read. A record goes through
// its JSON form and Qt's own parser, and rooms and the match session then get enum indexes and
// computed values added to their map. State that is not set comes out as an invalid QVariant, and
// lists keep the order of their source. The small setters and queries beside them work on the same
// state.
QVariant variantOf(const Json& value) {
  const json::ScopedDateCoding referenceDates(JsonDateCoding::referenceSeconds);
  // A QJsonDocument holds an object or an array at its top level, so the value travels inside a
  // one-element array: 5 becomes [5] and is unwrapped again below.
  const std::string text = json::dump(Json::array({value}));
  const QVariantList wrapped = QJsonDocument::fromJson(QByteArray::fromStdString(text)).toVariant().toList();
  // Text that Qt cannot parse yields an empty list, and so an invalid QVariant.
  return wrapped.isEmpty() ? QVariant() : wrapped.front();
}

// A value that is not a JSON object gives an empty map.
QVariantMap mapOf(const Json& value) { return variantOf(value).toMap(); }

QVariantMap roomMap(const MatchmakingMatchRecord& room) {
  QVariantMap map;
  {
    // toJson() runs before variantOf opens its own scope, so the date coding has to be in force
    // here already.
    const json::ScopedDateCoding referenceDates(JsonDateCoding::referenceSeconds);
    map = mapOf(room.toJson());
  }
  // The indexes are the enums' numeric values, so reordering an enum changes what the screens
  // receive.
  map.insert("formatIndex", static_cast<int>(room.format));
  map.insert("regionIndex", static_cast<int>(room.region));
  map.insert("statusIndex", static_cast<int>(room.status));
  map.insert("openSeats", static_cast<qint64>(room.openSeats()));
  map.insert("hostDisplayName", QString::fromStdString(room.hostDisplayName()));
  return map;
}

template <class T>
QVariantList listOf(const std::vector<T>& values) {
  QVariantList list;
  for (const auto& value : values) list.push_back(variantOf(value.toJson()));
  return list;
}

}  // namespace

// An empty result means a backend is set up. It does not mean the server answers; serverReach adds
// the boot state for that.
std::optional<std::string> GameViewModel::onlineModesNotice() const {
  if (serviceClient_ && LiveWorldSync::isConfiguredBackend(serviceClient_->config())) return std::nullopt;
  return "No game server is set up: online rooms and leaderboards are unavailable, and matches and eras are "
         "played on this device only.";
}

ServerReach GameViewModel::serverReach() const {
  // The app:: qualifier is needed: inside the class the bare name finds this method and hides the
  // free function.
  return app::serverReach(!onlineModesNotice().has_value(), serverBootState().kind);
}

void GameViewModel::setShowingMatchmakingLobbySheet(bool showing) {
  // Writes only on a real change, so repeating the current value does not reach set().
  if (showing != *isShowingMatchmakingLobbySheet_) isShowingMatchmakingLobbySheet_.set(showing);
}

void GameViewModel::setShowingSeasonalEraHubSheet(bool showing) {
  if (showing != *isShowingSeasonalEraHubSheet_) isShowingSeasonalEraHubSheet_.set(showing);
}

MatchmakingRegionPreference GameViewModel::preferredMatchmakingRegion() const {
  return gameSettings_->online.preferredRegion;
}

bool GameViewModel::isActiveLobbyRoomHost() const {
  // The first star reads the state holder and the second the optional inside it, which is why the
  // check for a room comes first.
  return activeLobbyMatch_->has_value() && (*activeLobbyMatch_)->hostPlayerID == persistentRemotePlayerID();
}

// Picks the first active era, else the first era of the list, else nothing. If the second and
// third of three eras are active, the second is chosen; if none is, the first.
std::optional<SeasonalEraDefinition> GameViewModel::seasonalEraHubTarget() const {
  const auto& eras = *availableSeasonalEras_;
  for (const auto& era : eras) {
    if (era.status == SeasonalEraStatus::active) return era;
  }
  if (eras.empty()) return std::nullopt;
  return eras.front();
}

QVariantList GameViewModel::openMatchmakingMatchesList() const {
  QVariantList list;
  for (const auto& room : *openMatchmakingMatches_) list.push_back(roomMap(room));
  return list;
}

QVariant GameViewModel::activeLobbyMatchMap() const {
  if (!activeLobbyMatch_->has_value()) return QVariant();
  return roomMap(**activeLobbyMatch_);
}

QVariant GameViewModel::onlineMatchmakingSessionMap() const {
  // The screens tell "no match" by the invalid value, not by an empty map.
  if (!onlineMatchmakingSession_->has_value()) return QVariant();
  const OnlineMatchmakingSession& session = **onlineMatchmakingSession_;
  QVariantMap map = mapOf(session.toJson());
  map.insert("formatIndex", static_cast<int>(session.format));
  map.insert("regionIndex", static_cast<int>(session.region));
  map.insert("isFinished", session.isFinished());
  // Computed by the session on each call, like isFinished, so the screens need not repeat the
  // rule.
  map.insert("dominationTargetTiles", static_cast<qint64>(session.dominationTargetTiles()));
  return map;
}

QVariantList GameViewModel::availableSeasonalErasList() const { return listOf(*availableSeasonalEras_); }
QVariantList GameViewModel::activeEraStandingsList() const { return listOf(*activeEraStandings_); }
QVariantList GameViewModel::localEraAwardsList() const { return listOf(*localEraAwards_); }

QVariant GameViewModel::seasonalEraSessionMap() const {
  if (!seasonalEraSession_->has_value()) return QVariant();
  return variantOf((*seasonalEraSession_)->toJson());
}

QVariant GameViewModel::seasonalEraHubTargetMap() const {
  const auto target = seasonalEraHubTarget();
  if (!target) return QVariant();
  return variantOf(target->toJson());
}

int GameViewModel::preferredRegionValue() const { return static_cast<int>(preferredMatchmakingRegion()); }

}  // namespace tilora::app
