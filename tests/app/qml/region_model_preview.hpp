#pragma once
// Test scaffolding for the region models' window test: lays out one family
// of models (fog, resource props, markers, badges, shapes) in a scene and
// lists what to draw, one row per mesh, with its material. Meshes are baked
// into their world positions; the fog is drawn through instance tables, as
// the scene draws it.
#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "app/region/region_node.hpp"

class RegionModelPreview : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(QString family READ family WRITE setFamily NOTIFY familyChanged)
  Q_PROPERTY(float viewDistance READ viewDistance NOTIFY familyChanged)
  Q_PROPERTY(int drawCount READ drawCount NOTIFY familyChanged)

 public:
  enum Role {
    MeshKeyRole = Qt::UserRole + 1,
    InstanceKeyRole,
    BaseColorRole,
    RoughnessRole,
    MetalnessRole,
    EmissiveRole,
    OpacityRole,
    UnlitRole,
    DoubleSidedRole,
    VertexColorsRole,
    TextureKeyRole,
  };

  explicit RegionModelPreview(QObject* parent = nullptr);

  QString family() const { return family_; }
  void setFamily(const QString& family);
  float viewDistance() const { return viewDistance_; }
  int drawCount() const { return static_cast<int>(items_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void familyChanged();

 private:
  struct Item {
    QString meshKey;
    QString instanceKey;
    tilora::app::RegionMaterialRef material;
    float nodeOpacity = 1;
  };
  void addBaked(const tilora::app::RegionNode& root);
  void addInstanced(const std::vector<tilora::app::RegionNode>& nodes);

  QString family_;
  float viewDistance_ = 8;
  std::vector<Item> items_;
};
