// The map surface in a real window: the basemap at a coast and at a border,
// flat and pitched, the camera's answers for points it cannot show, an
// animated move with its region signals, and the data credit on screen. The
// bare surface reads the installed geography, as the program's does.
// Each place is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 900
    height: 640

    Component {
        id: mapView
        BoardMapView {
            width: root.width
            height: root.height
            Component.onCompleted: testHooks.useInstalledGeography(surface)
        }
    }
    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }

    TiloraTestCase {
        id: tc
        name: "MapSurface"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(item, label, settle) {
            if (settle) wait(settle)
            grabImage(item).save(testHooks.screenshotDir + "/map-" + label + ".png")
        }

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            return null
        }

        function showPlace(view, lat, lon, distance, pitch, heading) {
            view.surface.setCamera(lat, lon, distance, pitch, heading, false)
            tryVerify(() => view.surface.pendingBasemapTiles === 0, 20000)
        }

        function test_coast_flat_and_pitched() {
            const view = createTemporaryObject(mapView, root)
            verify(view)
            // Miami Beach: the Atlantic shore, Biscayne Bay and the barrier islands.
            showPlace(view, 25.80, -80.17, 24000, 0, 0)
            tryVerify(() => view.surface.basemapTriangleCount > 0)
            shot(view, "coast-flat", 50)
            showPlace(view, 25.80, -80.17, 24000, 60, 30)
            shot(view, "coast-pitched", 50)
            view.surface.darkAppearance = false
            shot(view, "coast-light", 50)
        }

        function test_border_flat_and_pitched() {
            const view = createTemporaryObject(mapView, root)
            verify(view)
            // Strasbourg: the French-German border along the Rhine.
            showPlace(view, 48.57, 7.78, 26000, 0, 0)
            shot(view, "border-flat", 50)
            showPlace(view, 48.57, 7.78, 26000, 55, 300)
            shot(view, "border-pitched", 50)
        }

        function test_points_it_cannot_show_are_not_visible() {
            const view = createTemporaryObject(mapView, root)
            view.surface.setCamera(25.77, -80.13, 1750, 70, 0, false)
            // Far behind the eye.
            compare(view.surface.projectCoordinate(25.0, -80.13), undefined)
            // Above the horizon.
            compare(view.surface.unprojectPoint(450, -400), undefined)
            const ground = view.surface.unprojectPoint(450, 320)
            verify(ground !== undefined)
            fuzzyCompare(ground.latitude, 25.77, 1e-6)
            const back = view.surface.projectCoordinate(ground.latitude, ground.longitude)
            fuzzyCompare(back.x, 450, 1e-3)
            fuzzyCompare(back.y, 320, 1e-3)
        }

        SignalSpy { id: willChange; signalName: "regionWillChange" }
        SignalSpy { id: didChange; signalName: "regionDidChange" }

        function test_animated_move_announces_itself() {
            const view = createTemporaryObject(mapView, root)
            view.surface.setCamera(25.77, -80.13, 1750, 0, 0, false)
            willChange.target = view.surface
            didChange.target = view.surface
            willChange.clear()
            didChange.clear()
            view.surface.setCamera(25.79, -80.12, 3000, 30, 90, true)
            compare(willChange.count, 1)
            verify(view.surface.isAnimating)
            tryVerify(() => !view.surface.isAnimating, 3000)
            compare(didChange.count, 1)
            fuzzyCompare(view.surface.centerLatitude, 25.79, 1e-9)
            fuzzyCompare(view.surface.heading, 90, 1e-9)
            fuzzyCompare(view.surface.pitch, 30, 1e-9)
        }

        function test_in_game_view_shows_the_map_of_the_running_game() {
            testHooks.resetPreferences()
            const main = createTemporaryObject(mainView, root)
            tryCompare(main.viewModel, "bootState", GameViewModel.Failed)
            main.viewModel.completeLaunchSplash()
            main.viewModel.launchMode(5)  // the sandbox
            compare(main.viewModel.stage, GameViewModel.InGame)
            // The sandbox opens on the region layer; the map shows the others.
            main.viewModel.settings.selectMapLayer(0)
            const loader = findByName(main, "mapLoader")
            tryVerify(() => loader.item !== null)
            const surface = loader.item.surface
            compare(surface.viewModel, main.viewModel)
            tryVerify(() => surface.pendingBasemapTiles === 0, 20000)
            tryVerify(() => !findByName(main, "splashLoader").active, 5000)
            shot(main, "in-game", 50)
            // Back at the hub the map stays in place, invisible and deaf.
            main.viewModel.returnToHomeHub()
            const board = findByName(main, "board")
            tryCompare(board, "opacity", 0)
            verify(!board.enabled)
            verify(loader.item !== null)
        }

        function test_data_credit_stays_on_screen() {
            const view = createTemporaryObject(mapView, root)
            const credit = findByName(view, "mapDataCredit")
            verify(credit)
            verify(credit.visible)
            verify(credit.text.indexOf("GSHHG") >= 0)
            const box = findByName(view, "mapDataCreditBackground")
            const corner = box.mapToItem(view, 0, 0)
            verify(corner.x >= 0 && corner.x + box.width <= view.width)
            verify(corner.y >= 0 && corner.y + box.height <= view.height)
            verify(box.z > view.surface.z)
        }
    }
}
