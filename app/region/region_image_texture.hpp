#pragma once
// Hands an image of the asset registry (an LR badge, the studio environment)
// to Qt Quick 3D as texture data, named by the texture key a material holds.
#include <QQuick3DTextureData>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class RegionImageTexture : public QQuick3DTextureData {
  Q_OBJECT
  QML_NAMED_ELEMENT(RegionImageTexture)
  Q_PROPERTY(QString imageKey READ imageKey WRITE setImageKey NOTIFY imageKeyChanged)

 public:
  explicit RegionImageTexture(QQuick3DObject* parent = nullptr);

  QString imageKey() const { return imageKey_; }
  // An unknown key leaves the texture empty.
  void setImageKey(const QString& key);

 Q_SIGNALS:
  void imageKeyChanged();

 private:
  QString imageKey_;
};

}  // namespace tilora::app
