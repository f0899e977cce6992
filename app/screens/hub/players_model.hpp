#pragma once
// The Players tab: every human player of the world, the local player first,
// with presence, relation, trust, tiles, reserve and base, and a jump to a
// base the player may see. Presence is judged at one time per rebuild, from
// the injectable clock; the header count is the view model's own.
#include <QtQml/qqmlregistration.h>

#include "app/screens/hub/hub_list_model.hpp"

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

 protected:
  std::vector<QVariantMap> rebuild(GameViewModel& viewModel) override;

 private:
  const Clock* clock_ = nullptr;
  std::vector<PlayerState> players_;
  QString onlineText_;
};

}  // namespace tilora::app
