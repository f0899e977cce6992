// The region scene's model families drawn by Qt Quick 3D in a real window:
// fog clouds (sunlit and tactical, instanced), resource props, tile markers,
// LR badges and the basic shapes with their crease lines. Each family must
// draw something over the background and is saved as a screenshot.
import QtQuick
import QtQuick3D
import QtTest
import Tilora
import TiloraTest

Item {
    id: root
    width: 960
    height: 640

    // A fresh view and preview per family: nothing carries over between
    // screenshots.
    Component {
        id: sceneComponent
    View3D {
        id: view
        property alias preview: preview
        anchors.fill: parent
        RegionModelPreview { id: preview }
        environment: SceneEnvironment {
            clearColor: "#DCE6EC"
            backgroundMode: SceneEnvironment.Color
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.High
        }

        PerspectiveCamera {
            position: Qt.vector3d(0, preview.viewDistance * 0.78, preview.viewDistance)
            eulerRotation.x: -38
            fieldOfView: 38
            clipNear: 0.2
            clipFar: 160
        }
        DirectionalLight {
            eulerRotation: Qt.vector3d(-55, -35, 0)
            brightness: 1.25
            ambientColor: Qt.rgba(0.35, 0.37, 0.4, 1)
        }
        DirectionalLight {
            eulerRotation: Qt.vector3d(-20, 140, 0)
            brightness: 0.35
        }

        Repeater3D {
            model: preview
            delegate: Model {
                id: drawn
                required property string meshKey
                required property string instanceKey
                required property color baseColor
                required property real roughness
                required property real metalness
                required property vector3d emissive
                required property real materialOpacity
                required property bool unlit
                required property bool doubleSided
                required property bool vertexColors
                required property string textureKey

                geometry: RegionMeshGeometry { meshKey: drawn.meshKey }
                instancing: drawn.instanceKey !== "" ? table : null
                materials: [drawn.vertexColors ? cloudMaterial : drawn.textureKey !== "" ? imageMaterial : surface]

                RegionInstanceTable { id: table; tableKey: drawn.instanceKey }
                PrincipledMaterial {
                    id: surface
                    baseColor: drawn.baseColor
                    roughness: drawn.roughness
                    metalness: drawn.metalness
                    emissiveFactor: drawn.emissive
                    opacity: drawn.materialOpacity
                    lighting: drawn.unlit ? PrincipledMaterial.NoLighting : PrincipledMaterial.FragmentLighting
                    cullMode: drawn.doubleSided ? Material.NoCulling : Material.BackFaceCulling
                }
                DefaultMaterial {
                    id: cloudMaterial
                    vertexColorsEnabled: true
                    diffuseColor: drawn.baseColor
                    specularAmount: 0
                    emissiveFactor: drawn.emissive
                    opacity: drawn.materialOpacity
                }
                PrincipledMaterial {
                    id: imageMaterial
                    lighting: PrincipledMaterial.NoLighting
                    alphaMode: PrincipledMaterial.Blend
                    cullMode: Material.NoCulling
                    depthDrawMode: Material.NeverDepthDraw
                    baseColorMap: Texture {
                        textureData: RegionImageTexture { imageKey: drawn.textureKey }
                    }
                }
            }
        }
    }
    }

    // Geometries with no mesh yet, or a key the cache does not hold.
    Component {
        id: emptyComponent
        View3D {
            anchors.fill: parent
            environment: SceneEnvironment {
                clearColor: "#DCE6EC"
                backgroundMode: SceneEnvironment.Color
            }
            PerspectiveCamera { z: 10 }
            DirectionalLight {}
            Model {
                geometry: RegionMeshGeometry {}
                materials: [PrincipledMaterial {}]
            }
            Model {
                geometry: RegionMeshGeometry { meshKey: "no such mesh" }
                materials: [PrincipledMaterial {}]
            }
        }
    }

    TiloraTestCase {
        name: "RegionModels"
        when: windowShown

        // Share of sampled pixels that differ from the background.
        function drawnShare(image) {
            let drawn = 0, total = 0
            for (let x = 4; x < image.width; x += 16) {
                for (let y = 4; y < image.height; y += 16) {
                    ++total
                    const c = image.pixel(x, y)
                    if (Math.abs(c.r - 0xDC / 255) + Math.abs(c.g - 0xE6 / 255) + Math.abs(c.b - 0xEC / 255) > 0.06)
                        ++drawn
                }
            }
            return drawn / total
        }

        function test_emptyGeometriesDrawNothing() {
            root.Window.window.requestActivate()
            const view = createTemporaryObject(emptyComponent, root)
            verify(view)
            // A few frames through the renderer, which must not fail on them.
            let frames = 0
            tryVerify(() => { grabImage(view); return ++frames >= 3 }, 5000)
            compare(drawnShare(grabImage(view)), 0)
        }

        function test_families_data() {
            return [
                { tag: "fogTactical", minShare: 0.2 },
                { tag: "fog", minShare: 0.2 },
                { tag: "resourceProps", minShare: 0.1 },
                { tag: "markers", minShare: 0.1 },
                { tag: "badges", minShare: 0.1 },
                { tag: "shapes", minShare: 0.05 },
            ]
        }

        function test_families(data) {
            root.Window.window.requestActivate()
            const view = createTemporaryObject(sceneComponent, root)
            verify(view)
            view.preview.family = data.tag
            verify(view.preview.drawCount > 0)
            // Models and their buffers arrive over a few frames: wait until
            // two grabs in a row agree.
            let share = -1
            let image = null
            tryVerify(() => {
                image = grabImage(view)
                const now = drawnShare(image)
                const settled = now === share && now >= data.minShare
                share = now
                return settled
            }, 10000, "drawn share " + share)
            image.save(testHooks.screenshotDir + "/region-" + data.tag + ".png")
        }
    }
}
