#pragma once
// Test scaffolding for the window test of the region's structure, unit, tile
// and prop models: each family's members side by side, every part in its
// diffuse colour on its vertices, one mesh fitted into a 2-unit box and
// stored in the shared mesh cache for a RegionMeshGeometry to show.
#include <QObject>
#include <QString>
#include <QStringList>

namespace tilora::region {

class RegionFamilyPreview : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // "island", "biomes", "citadel", "market", "spring", "infantry", "emplacements".
  Q_INVOKABLE QStringList families() const;
  // The cache key of the family's preview mesh in the style; empty for an
  // unknown family.
  Q_INVOKABLE QString meshKey(const QString& family, bool tactical) const;
};

}  // namespace tilora::region
