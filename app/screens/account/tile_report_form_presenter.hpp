#pragma once
// One presentation of the tile report form: the hex is read once when the
// form opens (never again from a binding), the reason rows, the details,
// and one submit that records the report through the view model and closes
// the form 0.8 s later.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "core/location/tile_reports.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

class GameViewState;
class TactileFeedback;

class TileReportFormPresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(QString tileTitle READ tileTitle NOTIFY changed)
  Q_PROPERTY(QString ownerLine READ ownerLine NOTIFY changed)
  Q_PROPERTY(QVariantList reasons READ reasons CONSTANT)
  Q_PROPERTY(int selectedReason READ selectedReason WRITE selectReason NOTIFY changed)
  Q_PROPERTY(QString detailsText READ detailsText WRITE setDetailsText NOTIFY changed)
  Q_PROPERTY(bool hasSubmitted READ hasSubmitted NOTIFY changed)
  // Empty while a game server is set up; otherwise why the report stays here.
  Q_PROPERTY(QString serverNotice READ serverNotice NOTIFY changed)
  Q_PROPERTY(QString submitTitle READ submitTitle NOTIFY changed)

 public:
  static constexpr int closingDelayMilliseconds = 800;

  explicit TileReportFormPresenter(QObject* parent = nullptr);
  void setTactile(TactileFeedback* tactile) { tactile_ = tactile; }

  // Reads the hex once; later changes of the tile do not reach the form.
  Q_INVOKABLE void open(tilora::app::GameViewState* viewModel, qint64 q, qint64 r);

  QString tileTitle() const;
  QString ownerLine() const { return ownerLine_; }
  // {badge, name} per reason, in order.
  QVariantList reasons() const;
  int selectedReason() const { return static_cast<int>(selectedReason_); }
  void selectReason(int reason);
  QString detailsText() const { return detailsText_; }
  void setDetailsText(const QString& text);
  bool hasSubmitted() const { return hasSubmitted_; }
  QString serverNotice() const { return serverNotice_; }
  // "Submit Report" / "Report Submitted", or with no server "Keep Report" /
  // "Report Kept".
  QString submitTitle() const;

  Q_INVOKABLE void submitReport();
  // "Cancel": never refused.
  Q_INVOKABLE void cancel();

 Q_SIGNALS:
  void changed();
  // The form closes (the view model's coordinate is cleared).
  void closed();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  void playCue();
  void close();

  QPointer<GameViewState> viewModel_;
  TactileFeedback* tactile_ = nullptr;
  HexCoordinate coordinate_{0, 0};
  std::optional<std::string> ownerID_;
  QString ownerLine_;
  QString serverNotice_;
  TileReportReason selectedReason_ = TileReportReason::offensiveContent;
  QString detailsText_;
  bool hasSubmitted_ = false;
  bool isClosed_ = false;
  QTimer closing_;
};

}  // namespace tilora::app
