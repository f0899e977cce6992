#pragma once
// The camera family (viewModel.camera in QML, vm.camera() in C++): north up,
// the pitch toggle, back to the home base, to the player's position, the
// flight to a tile, and whether the map is covered. The camera is never
// moved here: each request is published as a target and counters the map
// views apply, through the CameraState this object is handed.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tilora {
struct GeoCoordinate;
struct HexCoordinate;
}  // namespace tilora

namespace tilora::app {

class CommandHost;
struct MapCovers;

// What the camera operations read and write of the view model.
class CameraState {
 public:
  virtual ~CameraState() = default;
  // Everything up over the map now.
  virtual MapCovers mapCovers() const = 0;
  virtual void setShowingInboxSheet(bool showing) = 0;
  // The camera target and counters, the anchor, the selection and haptics.
  virtual CommandHost& shared() = 0;
};

class CameraSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's camera property.")

 public:
  CameraSurface(CameraState& state, QObject* parent);

  Q_INVOKABLE void resetCameraNorth();
  Q_INVOKABLE void toggleCameraPitch();
  Q_INVOKABLE void recenterOnHomeBase();
  Q_INVOKABLE void centerOnUserGPSLocation();
  // The map takes no pointer input while the splash, the hub, a sheet, the
  // onboarding flow or the name prompt covers it.
  Q_INVOKABLE bool isMapOccludedByMenuOrModal() const;
  // Closes the inbox, flies to the tile and selects it.
  void flyCamera(HexCoordinate to);
  void recenterCamera(GeoCoordinate at, bool preserveZoom);

 private:
  CameraState& state_;
};

}  // namespace tilora::app
