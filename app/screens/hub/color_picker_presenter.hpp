#pragma once
// The My Region colour card: the curated region colours and avatar
// colourways with the current choice of each marked, and "Match Region",
// enabled only while an avatar colour of its own is set. Choices go through
// the shell, which stores, applies and announces them.
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/screens/main/hud_presenter.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app {

// One swatch per preset: id, name, hex and whether it is the current colour
// (compared after normalising, so letter case does not matter).
QVariantList colorSwatches(const std::vector<FactionColorPreset>& presets, const std::string& currentHex);

class ColorPickerPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList regionSwatches READ regionSwatches NOTIFY changed)
  Q_PROPERTY(QVariantList avatarSwatches READ avatarSwatches NOTIFY changed)
  Q_PROPERTY(bool hasAvatarOverride READ hasAvatarOverride NOTIFY changed)

 public:
  explicit ColorPickerPresenter(QObject* parent = nullptr);

  QVariantList regionSwatches() const { return region_; }
  QVariantList avatarSwatches() const { return avatar_; }
  bool hasAvatarOverride() const { return hasAvatarOverride_; }

  Q_INVOKABLE void pickRegionColor(const QString& hex);
  Q_INVOKABLE void pickAvatarColor(const QString& hex);
  // The avatar follows the region colour again.
  Q_INVOKABLE void matchRegion();

 protected:
  void recompute(const GameViewState& state) override;

 private:
  QVariantList region_, avatar_;
  bool hasAvatarOverride_ = false;
};

}  // namespace tilora::app
