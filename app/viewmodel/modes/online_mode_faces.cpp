// GameViewModel: the online modes' records as the screens read them, maps
// of their JSON fields; regions travel as their case index. Names from the
// server are carried as they are: plain text.
#include <QJsonDocument>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

namespace {

QVariant variantOf(const Json& value) {
  const json::ScopedDateCoding referenceDates(JsonDateCoding::referenceSeconds);
  const std::string text = json::dump(Json::array({value}));
  const QVariantList wrapped = QJsonDocument::fromJson(QByteArray::fromStdString(text)).toVariant().toList();
  return wrapped.isEmpty() ? QVariant() : wrapped.front();
}

QVariantMap mapOf(const Json& value) { return variantOf(value).toMap(); }

QVariantMap roomMap(const MatchmakingMatchRecord& room) {
  QVariantMap map;
  {
    const json::ScopedDateCoding referenceDates(JsonDateCoding::referenceSeconds);
    map = mapOf(room.toJson());
  }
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
  if (!onlineMatchmakingSession_->has_value()) return QVariant();
  const OnlineMatchmakingSession& session = **onlineMatchmakingSession_;
  QVariantMap map = mapOf(session.toJson());
  map.insert("formatIndex", static_cast<int>(session.format));
  map.insert("regionIndex", static_cast<int>(session.region));
  map.insert("isFinished", session.isFinished());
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
