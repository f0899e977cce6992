// Every model family of the region scene drawn by Qt Quick 3D in a real
// window, in both styles, each saved as a screenshot to look at.
import QtQuick
import QtQuick3D
import QtTest
import Tilora
import TiloraTest

Item {
    id: root
    width: 800
    height: 520

    property string previewKey: ""

    RegionFamilyPreview { id: preview }

    View3D {
        id: view
        anchors.fill: parent
        environment: SceneEnvironment {
            clearColor: "#B8CCD9"
            backgroundMode: SceneEnvironment.Color
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.High
        }

        PerspectiveCamera {
            position: Qt.vector3d(0, 1.9, 3.0)
            eulerRotation.x: -32
            fieldOfView: 38
            clipNear: 0.05
            clipFar: 50
        }
        DirectionalLight {
            eulerRotation: Qt.vector3d(-50, -35, 0)
            brightness: 1.4
            ambientColor: "#808080"
        }
        DirectionalLight {
            eulerRotation: Qt.vector3d(-20, 140, 0)
            brightness: 0.4
        }
        // A geometry without a mesh has no stride and stops Qt Quick 3D, so
        // the model exists only while a preview key is set.
        Repeater3D {
            id: shown
            model: root.previewKey.length > 0 ? [root.previewKey] : []
            delegate: Model {
                eulerRotation.y: -18
                geometry: RegionMeshGeometry { meshKey: modelData }
                materials: DefaultMaterial {
                    vertexColorsEnabled: true
                    diffuseColor: "white"
                    specularAmount: 0.1
                }
            }
        }
    }

    TiloraTestCase {
        name: "RegionFamilies"
        when: windowShown

        function test_families_data() {
            const rows = []
            for (const family of preview.families()) {
                rows.push({ tag: family + "-sunlit", family: family, tactical: false })
                rows.push({ tag: family + "-tactical", family: family, tactical: true })
            }
            return rows
        }

        function test_families(data) {
            const key = preview.meshKey(data.family, data.tactical)
            verify(key.length > 0)
            root.previewKey = ""
            root.previewKey = key
            tryCompare(shown, "count", 1)
            verify(shown.objectAt(0).geometry.vertexCount > 0)
            waitForRendering(view)
            const image = grabImage(view)
            // Something other than the clear colour is drawn in the middle.
            let drawn = 0
            for (let x = 200; x < 600; x += 20) {
                for (let y = 130; y < 390; y += 20) {
                    if (!Qt.colorEqual(image.pixel(x, y), "#B8CCD9")) drawn++
                }
            }
            verify(drawn > 20, "only " + drawn + " samples drawn")
            image.save(testHooks.screenshotDir + "/region-family-" + data.tag + ".png")
        }

        function test_unknownFamilyGivesNoMesh() {
            compare(preview.meshKey("nothing", false), "")
        }
    }
}
