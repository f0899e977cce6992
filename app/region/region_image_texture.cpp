// Conversion of registry images into Quick 3D's RGBA8 texture data.
#include "app/region/region_image_texture.hpp"

#include <QImage>

#include "app/region/region_asset_registry.hpp"

namespace tilora::app {

RegionImageTexture::RegionImageTexture(QQuick3DObject* parent) : QQuick3DTextureData(parent) {
  setFormat(QQuick3DTextureData::RGBA8);
}

void RegionImageTexture::setImageKey(const QString& key) {
  if (key == imageKey_) return;
  imageKey_ = key;
  const QImage* image = MyRegionAssetRegistry::shared().textureImage(key.toStdString());
  if (image && !image->isNull()) {
    // Four bytes per pixel leave no padding between rows, so the buffer can go over whole. The
    // QByteArray below copies it, which lets `rgba` end with this block.
    const QImage rgba = image->convertToFormat(QImage::Format_RGBA8888);
    setSize(rgba.size());
    setTextureData(QByteArray(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes()));
    setHasTransparency(true);
  } else {
    // Clearing both keeps the previous key's picture from staying on after a failed lookup.
    setSize({});
    setTextureData({});
  }
  Q_EMIT imageKeyChanged();
}

}  // namespace tilora::app
