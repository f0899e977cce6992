// KeyboardShortcutsPresenter: the guide's texts from the key layout.
#include "app/map/input/keyboard_shortcuts_presenter.hpp"

#include <QVariantMap>

namespace tilora::app {
namespace {

using A = MacControlAction;

// One line of the guide as a map with the keys "label" and "key"; all row lists share this shape.
QVariantMap row(const QString& label, const QString& key) {
  return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("key"), key}};
}

}  // namespace

KeyboardShortcutsPresenter::KeyboardShortcutsPresenter(QObject* parent) : QObject(parent) {}

// Setting the same controls again does nothing. Setting null still emits changed, since the texts
// then fall back to the default layout.
void KeyboardShortcutsPresenter::setControls(KeyboardControls* controls) {
  if (controls == controls_) return;
  // Without this, the previous controls would go on triggering changed after being replaced.
  QObject::disconnect(bindingsConnection_);
  controls_ = controls;
  if (controls_) {
    bindingsConnection_ =
        connect(controls_, &KeyboardControls::bindingsChanged, this, &KeyboardShortcutsPresenter::changed);
  }
  Q_EMIT changed();
}

// With no controls the badges come from the hex cluster defaults, so the guide still has keys to
// show.
QString KeyboardShortcutsPresenter::badge(MacControlAction action) const {
  if (!controls_) return QString::fromStdString(MacControlBindings::hexClusterDefault().displayBadge(action));
  return QString::fromStdString(controls_->bindings().displayBadge(action));
}

// Falls back to the hex cluster name without controls, matching the layout badge() uses then.
QString KeyboardShortcutsPresenter::presetBadge() const {
  const MacControlPreset preset = controls_ ? controls_->bindings().preset : MacControlPreset::hexCluster;
  switch (preset) {
    case MacControlPreset::hexCluster:
      return QStringLiteral("Hex Cluster (Q/E/A/D/Z/C)");
    case MacControlPreset::wasdCamera:
      return QStringLiteral("Classic WASD Camera");
    // Leaves the switch for the shared "Custom" return, which also catches a value outside the
    // named presets.
    case MacControlPreset::custom:
      break;
  }
  return QStringLiteral("Custom");
}

// Pairs run top to bottom, left before right: NW and NE, W and E, SW and SE.
QVariantList KeyboardShortcutsPresenter::clusterChips() const {
  return {row(QStringLiteral("NW"), badge(A::stepNW)), row(QStringLiteral("NE"), badge(A::stepNE)),
          row(QStringLiteral("W"), badge(A::stepW)),   row(QStringLiteral("E"), badge(A::stepE)),
          row(QStringLiteral("SW"), badge(A::stepSW)), row(QStringLiteral("SE"), badge(A::stepSE))};
}

// Four pan badges share one row, in the order north, west, south, east: W, A, S and D would read
// "W A S D". Zoom joins two badges with a slash, so + and - would read "+ / -".
QVariantList KeyboardShortcutsPresenter::cameraRows() const {
  const QString pan = QStringList{badge(A::panNorth), badge(A::panWest), badge(A::panSouth), badge(A::panEast)}.join(
      QLatin1Char(' '));
  return {row(QStringLiteral("Pan Map"), pan),
          row(QStringLiteral("Zoom In / Out"), badge(A::zoomIn) + QStringLiteral(" / ") + badge(A::zoomOut)),
          row(QStringLiteral("Reset North & Tilt"), badge(A::resetNorthAndPitch)),
          row(QStringLiteral("Snap to Home Base"), badge(A::snapHomeBase)),
          row(QStringLiteral("Cycle Map Layer"), badge(A::cycleMapLayer)),
          row(QStringLiteral("Next Move"), badge(A::nextActionableMove))};
}

QVariantList KeyboardShortcutsPresenter::actionRows() const {
  return {row(QStringLiteral("Grow / Claim / Attack"), badge(A::primaryAction)),
          row(QStringLiteral("Focus Build Slots"), badge(A::toggleBuildDrawer)),
          row(QStringLiteral("Focus Units Tab"), badge(A::toggleUnitsTab)),
          row(QStringLiteral("Cancel / Deselect"), badge(A::cancelOrDeselect)),
          row(QStringLiteral("Shortcuts Overlay"), badge(A::toggleShortcutsOverlay))};
}

// Fixed texts that read no bindings, so changing the preset or a key leaves them as they are.
QVariantList KeyboardShortcutsPresenter::mouseRows() const {
  return {row(QStringLiteral("Select / Lift Tile"), QStringLiteral("Left Click")),
          row(QStringLiteral("Slingshot Move / Attack"), QStringLiteral("Left Drag")),
          row(QStringLiteral("Quick Action / +1 LR"), QStringLiteral("Right Click")),
          row(QStringLiteral("Orbit & 3D Tilt"), QStringLiteral("Right Drag")),
          row(QStringLiteral("Smooth Zoom"), QStringLiteral("Scroll Wheel"))};
}

// Each entry carries a key badge with both a building and a unit name; which of the two to show is
// left to the reader of the list.
QVariantList KeyboardShortcutsPresenter::slotTags() const {
  struct Slot {
    A action;
    const char* building;
    const char* unit;
  };
  // Built once and holding actions, not badges. The badge is looked up on each call, so a rebound
  // slot key appears the next time the list is read.
  static const Slot kSlots[] = {
      {A::quickSlot1, "Town Hall / Market", "Vanguard"}, {A::quickSlot2, "Health Dept / Spring", "Archer"},
      {A::quickSlot3, "Civic Chapter", "Medic"},         {A::quickSlot4, "Scout Guild", "Siphon"},
      {A::quickSlot5, "Transit Hub", "Beam"},            {A::quickSlot6, "Synth Workshop", "Artillery"},
  };
  QVariantList out;
  for (const Slot& slot : kSlots) {
    out.push_back(QVariantMap{{QStringLiteral("key"), badge(slot.action)},
                              {QStringLiteral("building"), QString::fromUtf8(slot.building)},
                              {QStringLiteral("unit"), QString::fromUtf8(slot.unit)}});
  }
  return out;
}

// Only asks the controls to hide the overlay; the visible state stays with them, and the presenter
// keeps no copy. Without controls there is nothing to close and no tick is played.
void KeyboardShortcutsPresenter::close() {
  if (!controls_) return;
  controls_->playHapticTick();
  controls_->setShowingShortcutsOverlay(false);
}

}  // namespace tilora::app
