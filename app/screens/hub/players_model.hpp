#pragma once
// The Players tab: every human player of the world, the local player first,
// with presence, relation, trust, tiles, reserve and base, a jump to a base
// the player may see, the diplomacy dashboard opened on another player, and
// blocking another player. Presence is judged at one time per rebuild, from
// the injectable clock; the header count is the view model's own.
#include <QtQml/qqmlregistration.h>

#include "app/screens/hub/hub_list_model.hpp"
#include "app/screens/hub/world_hub_texts.hpp"

namespace tilora::app {

class PlayersModel : public HubListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString onlineText READ onlineText NOTIFY changed)

 public:
  explicit PlayersModel(QObject* parent = nullptr);
  // Not owned; null: the application clock.
  void setClock(const Clock* clock) { clock_ = clock; }

  QString onlineText() const { return onlineText_; }

  // Flies to the row's base when it may still be seen; the hub closes
  // either way.
  Q_INVOKABLE void jump(int row);
  // The diplomacy dashboard, opened on the row's player in place of the hub.
  Q_INVOKABLE void openDiplomacy(int row);
  // Blocks the row's player (the view asked first); the local row and a
  // player already blocked are left alone.
  Q_INVOKABLE void block(int row);

 protected:
  std::vector<HubRow> rebuild(const GameViewState& state) override;

 private:
  const Clock* clock_ = nullptr;
  std::vector<std::string> playerIds_;  // of the rows, in their order
  hub::AvatarColorMemo avatarColors_;
  QString onlineText_;
};

}  // namespace tilora::app
