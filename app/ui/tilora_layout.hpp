#pragma once
// Fixed measures of the game screen's heads-up display and the small sizing
// rules built on them, published to QML as the TiloraLayout singleton.
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <string>

namespace tilora::app::layout {

inline constexpr double hudHorizontalMargin = 16;
inline constexpr double controlLaneWidth = 96;
inline constexpr double landscapeLaneGap = 12;
inline constexpr double compactWidthThreshold = 380;
inline constexpr double inlineTopSideControlsWidthThreshold = 680;
inline constexpr double narrowTopCameraClearance = 54;
inline constexpr double inlineLandscapeBannerMinWidth = 540;

bool canInlineTopSideControls(double usableWidth);
double landscapeTopCenterBannerMaxWidth(double usableWidth);
double portraitDockMaxWidth(double containerWidth);
double landscapeDockMaxWidth(double containerWidth);
double inspectorDrawerMaxHeight(double containerHeight, bool isLandscape);
// Moves `point` as little as needed to keep an item of `itemSize` inside
// `container` less the margin and insets; an axis the item cannot fit along
// puts it in the middle.
QPointF clampedCenter(QPointF point, QSizeF itemSize, QSizeF container, double margin, double topInset,
                      double bottomInset);
// "lr/cap" with lr at least 0 and cap at least 1.
std::string capacityReadout(std::int64_t lr, std::int64_t cap);
double capacityFraction(std::int64_t lr, std::int64_t cap);

}  // namespace tilora::app::layout

namespace tilora::app {

class TiloraLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(double hudHorizontalMargin READ hudHorizontalMargin CONSTANT)
  Q_PROPERTY(double controlLaneWidth READ controlLaneWidth CONSTANT)
  Q_PROPERTY(double landscapeLaneGap READ landscapeLaneGap CONSTANT)
  Q_PROPERTY(double compactWidthThreshold READ compactWidthThreshold CONSTANT)
  Q_PROPERTY(double inlineTopSideControlsWidthThreshold READ inlineTopSideControlsWidthThreshold CONSTANT)
  Q_PROPERTY(double narrowTopCameraClearance READ narrowTopCameraClearance CONSTANT)
  Q_PROPERTY(double inlineLandscapeBannerMinWidth READ inlineLandscapeBannerMinWidth CONSTANT)

 public:
  using QObject::QObject;
  double hudHorizontalMargin() const { return layout::hudHorizontalMargin; }
  double controlLaneWidth() const { return layout::controlLaneWidth; }
  double landscapeLaneGap() const { return layout::landscapeLaneGap; }
  double compactWidthThreshold() const { return layout::compactWidthThreshold; }
  double inlineTopSideControlsWidthThreshold() const { return layout::inlineTopSideControlsWidthThreshold; }
  double narrowTopCameraClearance() const { return layout::narrowTopCameraClearance; }
  double inlineLandscapeBannerMinWidth() const { return layout::inlineLandscapeBannerMinWidth; }

  Q_INVOKABLE bool canInlineTopSideControls(double usableWidth) const;
  Q_INVOKABLE double landscapeTopCenterBannerMaxWidth(double usableWidth) const;
  Q_INVOKABLE double portraitDockMaxWidth(double containerWidth) const;
  Q_INVOKABLE double landscapeDockMaxWidth(double containerWidth) const;
  Q_INVOKABLE double inspectorDrawerMaxHeight(double containerHeight, bool isLandscape) const;
  Q_INVOKABLE QPointF clampedCenter(QPointF point, QSizeF itemSize, QSizeF container, double margin,
                                    double topInset, double bottomInset) const;
  Q_INVOKABLE QString capacityReadout(qint64 lr, qint64 cap) const;
  Q_INVOKABLE double capacityFraction(qint64 lr, qint64 cap) const;
};

}  // namespace tilora::app
