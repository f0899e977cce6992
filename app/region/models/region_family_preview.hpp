#pragma once
// Preview meshes of the region's model families for the window tests and for
// looking at the models: each family's members side by side, every part in
// its diffuse colour on its vertices, one mesh fitted into a 2-unit box and
// stored in the shared mesh cache for a RegionMeshGeometry to show.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tilora::region {

class RegionFamilyPreview : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  using QObject::QObject;

  // "island", "biomes", "citadel", "market", "spring", "infantry", "emplacements".
  Q_INVOKABLE QStringList families() const;
  // The cache key of the family's preview mesh in the style; empty for an
  // unknown family.
  Q_INVOKABLE QString meshKey(const QString& family, bool tactical) const;
};

}  // namespace tilora::region
