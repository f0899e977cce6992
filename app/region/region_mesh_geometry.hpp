#pragma once
// Hands a region mesh to Qt Quick 3D. In QML a RegionMeshGeometry names a
// mesh of the shared mesh cache by its key; C++ can also give it a mesh
// directly. Lines stay lines; triangle strips are drawn as triangles; each
// subset becomes a Quick 3D subset drawn with the model's material of the
// same index.
#include <QQuick3DGeometry>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/region/region_mesh.hpp"

namespace tilora::app {

class RegionMeshGeometry : public QQuick3DGeometry {
  Q_OBJECT
  QML_NAMED_ELEMENT(RegionMeshGeometry)
  Q_PROPERTY(QString meshKey READ meshKey WRITE setMeshKey NOTIFY meshKeyChanged)
  Q_PROPERTY(int vertexCount READ vertexCount NOTIFY meshKeyChanged)

 public:
  explicit RegionMeshGeometry(QQuick3DObject* parent = nullptr);

  QString meshKey() const { return meshKey_; }
  // An unknown key leaves the geometry empty.
  void setMeshKey(const QString& key);
  void setMesh(const Mesh& mesh);
  int vertexCount() const { return vertexCount_; }

  // The vertex stride in bytes the mesh's attributes need.
  static int strideFor(const Mesh& mesh);

 Q_SIGNALS:
  void meshKeyChanged();

 private:
  QString meshKey_;
  int vertexCount_ = 0;
};

}  // namespace tilora::app
