#pragma once
// The version watermark's content: the short version text while the build
// watermark setting is on, the frame-rate counter while it is switched on,
// and the divider only between the two.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <string_view>

#include "app/screens/main/hud_presenter.hpp"

namespace tilora::app {

// "v<marketing>", then " <stage>" unless the stage is empty or "Release".
std::string compactWatermarkText(std::string_view marketing, std::string_view stage);

class WatermarkPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool showsVersion READ showsVersion NOTIFY changed)
  Q_PROPERTY(bool showsCounter READ showsCounter NOTIFY changed)
  Q_PROPERTY(bool showsDivider READ showsDivider NOTIFY changed)
  Q_PROPERTY(QString versionText READ versionText CONSTANT)

 public:
  explicit WatermarkPresenter(QObject* parent = nullptr);

  bool showsVersion() const { return showsVersion_; }
  bool showsCounter() const { return showsCounter_; }
  bool showsDivider() const { return showsVersion_ && showsCounter_; }
  QString versionText() const;

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  bool showsVersion_ = false;
  bool showsCounter_ = false;
};

}  // namespace tilora::app
