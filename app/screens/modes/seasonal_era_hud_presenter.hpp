#pragma once
// The running seasonal era's panel: the era badge and time left, Standings
// and Exit, the stats line (rank, score, owned hexes, turn), up to four
// twist chips and End Turn. Read again from the era session, the engine's
// owned tiles and the clock on each revision; each button goes through the
// online-modes port.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/main/hud_presenter.hpp"
#include "app/screens/modes/online_modes_port.hpp"
#include "core/modes/seasonal_era_session.hpp"

namespace tilora::app {

struct EraHudFace {
  std::string title;
  std::string remaining;
  std::string stats;
  std::vector<std::string> chips;
  bool operator==(const EraHudFace&) const = default;
};

EraHudFace eraHudFace(const SeasonalEraSession& session, std::int64_t ownedTiles, Date now);

class SeasonalEraHudPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isCompactLandscape READ isCompactLandscape WRITE setCompactLandscape NOTIFY changed)
  Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString remaining READ remaining NOTIFY changed)
  Q_PROPERTY(QString stats READ stats NOTIFY changed)
  Q_PROPERTY(QStringList chips READ chips NOTIFY changed)

 public:
  explicit SeasonalEraHudPresenter(QObject* parent = nullptr);

  void setPort(OnlineModesPort* port) { port_.inject(port); }
  bool isCompactLandscape() const { return compactLandscape_; }
  void setCompactLandscape(bool compact);
  bool isPresent() const { return face_.has_value(); }
  QString title() const { return field(&EraHudFace::title); }
  QString remaining() const { return field(&EraHudFace::remaining); }
  QString stats() const { return field(&EraHudFace::stats); }
  QStringList chips() const;

  Q_INVOKABLE void endTurn();
  Q_INVOKABLE void openStandings();
  // Saves and uploads the run when one is running, then restores the live
  // world and goes to the home hub.
  Q_INVOKABLE void exit();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override { face_.reset(); }

 private:
  QString field(std::string EraHudFace::*member) const {
    return face_ ? QString::fromStdString((*face_).*member) : QString();
  }
  OnlineModesPort* port() { return port_.get(viewModel()); }

  bool compactLandscape_ = false;
  std::optional<EraHudFace> face_;
  OnlineModesPortSlot port_;
};

}  // namespace tilora::app
