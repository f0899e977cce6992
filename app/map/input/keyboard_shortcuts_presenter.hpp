#pragma once
// What the keyboard shortcuts guide shows: the preset badge and every key cap
// as the current key layout spells it, recomputed whenever the layout
// changes, and the guide's one way to close.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/map/input/keyboard_controls.hpp"

namespace tilora::app {

class KeyboardShortcutsPresenter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The shared controls unless set.
  Q_PROPERTY(tilora::app::KeyboardControls* controls READ controls WRITE setControls NOTIFY changed)
  Q_PROPERTY(QString presetBadge READ presetBadge NOTIFY changed)
  // Each {label, key}: the six steps around the hexagon, NW NE W E SW SE.
  Q_PROPERTY(QVariantList clusterChips READ clusterChips NOTIFY changed)
  // Each {label, key}.
  Q_PROPERTY(QVariantList cameraRows READ cameraRows NOTIFY changed)
  Q_PROPERTY(QVariantList actionRows READ actionRows NOTIFY changed)
  Q_PROPERTY(QVariantList mouseRows READ mouseRows CONSTANT)
  // Each {key, building, unit}.
  Q_PROPERTY(QVariantList slotTags READ slotTags NOTIFY changed)

 public:
  explicit KeyboardShortcutsPresenter(QObject* parent = nullptr);

  KeyboardControls* controls() const { return controls_; }
  void setControls(KeyboardControls* controls);

  QString presetBadge() const;
  QVariantList clusterChips() const;
  QVariantList cameraRows() const;
  QVariantList actionRows() const;
  QVariantList mouseRows() const;
  QVariantList slotTags() const;
  // The key cap of one action.
  QString badge(MacControlAction action) const;

  // Plays the generic haptic when haptics are on and hides the guide.
  Q_INVOKABLE void close();

 Q_SIGNALS:
  void changed();

 private:
  QPointer<KeyboardControls> controls_;
  QMetaObject::Connection bindingsConnection_;
};

}  // namespace tilora::app
