#pragma once
// The solo sandbox's control card: the loaded island and its menu (presets,
// auto-refill, reset), +50 LR, the turn step, Exit, the editing tools and,
// while the biome tool is chosen, the biome strip. It keeps nothing between
// revisions; what a tool does on the board is the view model's business.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/main/hud_presenter.hpp"
#include "core/modes/solo_sandbox.hpp"

namespace tilora::app {

struct SandboxChip {
  int value = 0;
  std::string name;
  std::string icon;
  bool highlighted = false;
  bool operator==(const SandboxChip&) const = default;
};

struct SoloSandboxHudFace {
  std::string presetName;
  std::string turnLabel;
  // {preset, name, checked} per preset in case order.
  std::vector<SandboxChip> presets;
  std::string autoRefillLabel;
  std::string autoRefillIcon;
  std::vector<SandboxChip> tools;
  // Empty unless the biome tool is chosen.
  std::vector<SandboxChip> biomes;
  bool operator==(const SoloSandboxHudFace&) const = default;
};
SoloSandboxHudFace soloSandboxHudFace(const SoloSandboxSession& session);

inline constexpr qint64 sandboxGrantAmount = 50;

class SoloSandboxHudPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isCompactLandscape READ isCompactLandscape WRITE setCompactLandscape NOTIFY changed)
  Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
  Q_PROPERTY(QString presetName READ presetName NOTIFY changed)
  Q_PROPERTY(QString turnLabel READ turnLabel NOTIFY changed)
  // Each list holds {value, name, icon, highlighted} maps.
  Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
  Q_PROPERTY(QString autoRefillLabel READ autoRefillLabel NOTIFY changed)
  Q_PROPERTY(QString autoRefillIcon READ autoRefillIcon NOTIFY changed)
  Q_PROPERTY(QVariantList tools READ tools NOTIFY changed)
  Q_PROPERTY(bool showsBiomes READ showsBiomes NOTIFY changed)
  Q_PROPERTY(QVariantList biomes READ biomes NOTIFY changed)

 public:
  explicit SoloSandboxHudPresenter(QObject* parent = nullptr);

  bool isCompactLandscape() const { return compactLandscape_; }
  void setCompactLandscape(bool compact);
  bool isPresent() const { return face_.has_value(); }
  QString presetName() const { return face_ ? QString::fromStdString(face_->presetName) : QString(); }
  QString turnLabel() const { return face_ ? QString::fromStdString(face_->turnLabel) : QString(); }
  QVariantList presets() const;
  QString autoRefillLabel() const { return face_ ? QString::fromStdString(face_->autoRefillLabel) : QString(); }
  QString autoRefillIcon() const { return face_ ? QString::fromStdString(face_->autoRefillIcon) : QString(); }
  QVariantList tools() const;
  bool showsBiomes() const { return face_ && !face_->biomes.empty(); }
  QVariantList biomes() const;

  Q_INVOKABLE void choosePreset(int preset);
  Q_INVOKABLE void resetIsland();
  Q_INVOKABLE void toggleAutoRefill();
  Q_INVOKABLE void grantLR();
  Q_INVOKABLE void stepTurn();
  Q_INVOKABLE void exitToMenu();
  Q_INVOKABLE void chooseTool(int tool);
  Q_INVOKABLE void chooseBiome(int biome);

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  bool compactLandscape_ = false;
  std::optional<SoloSandboxHudFace> face_;
  std::optional<SoloSandboxPreset> preset_;
};

}  // namespace tilora::app
