// The region scene: the player's floating island in Qt Quick 3D. The
// RegionSceneItem runs the scene; this file draws what it holds (one model
// per draw row, the key and fill lights, the orbit camera) and forwards the
// pointer: click selects, a long press peeks, a left drag pans (Alt: orbit),
// a right drag orbits, the wheel zooms, a pinch zooms and turns.
import QtQuick
import QtQuick3D
import Tilora

RegionSceneItem {
    id: scene
    objectName: "regionScene"
    readonly property alias view3d: view

    // Every model under a point, nearest first, as its names up to the root
    // and then the tile it belongs to.
    function pickChains(x, y) {
        const result = view.pick(x, y)
        if (!result.objectHit)
            return []
        const chain = []
        for (let node = result.objectHit; node; node = node.parent) {
            if (node.objectName)
                chain.push(node.objectName)
        }
        if (result.objectHit.tileName) {
            chain.push(result.objectHit.tileName)
        } else if (result.objectHit.chunk) {
            // Merged geometry of several tiles: the tile under the hit.
            const hit = result.scenePosition
            const tile = scene.drawList.tileNameAt(result.objectHit.chunk, hit.x, hit.z)
            if (tile)
                chain.push(tile)
        }
        return [chain]
    }

    View3D {
        id: view
        objectName: "regionView3D"
        anchors.fill: parent
        camera: camera

        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Color
            clearColor: scene.backgroundColor
            antialiasingMode: scene.multisampling > 0 ? SceneEnvironment.MSAA : SceneEnvironment.NoAA
            antialiasingQuality: scene.multisampling >= 4 ? SceneEnvironment.High : SceneEnvironment.Medium
        }

        // The rig: orbit point, yaw about y, pitch about x, the camera along z.
        Node {
            id: rig
            position: scene.cameraTarget
            eulerRotation.y: scene.cameraYaw
            Behavior on position { enabled: scene.cameraGlides; Vector3dAnimation { duration: 280; easing.type: Easing.InOutQuad } }
            Behavior on eulerRotation.y { enabled: scene.cameraGlides; NumberAnimation { duration: 280; easing.type: Easing.InOutQuad } }
            Node {
                eulerRotation.x: -scene.cameraPitch
                Behavior on eulerRotation.x { enabled: scene.cameraGlides; NumberAnimation { duration: 280; easing.type: Easing.InOutQuad } }
                PerspectiveCamera {
                    id: camera
                    objectName: "regionCamera"
                    z: scene.cameraDistance
                    // The rig's own projection (keeping a tile clear of the HUD) assumes 38.
                    fieldOfView: 38
                    clipNear: 0.2
                    clipFar: 160
                    Behavior on z { enabled: scene.cameraGlides; NumberAnimation { duration: 280; easing.type: Easing.InOutQuad } }
                }
            }
        }

        DirectionalLight {
            id: keyLight
            objectName: "regionKeyLight"
            position: scene.keyLightPosition
            rotation: scene.keyLightRotation
            color: scene.keyLightColor
            brightness: scene.keyLightBrightness
            ambientColor: scene.ambientColor
            castsShadow: scene.shadowsEnabled
            shadowFactor: scene.keyShadowFactor
            shadowMapFar: scene.shadowScale * 6
            shadowBias: 4
            shadowMapQuality: scene.shadowMapSize >= 2048 ? Light.ShadowMapQualityVeryHigh
                            : scene.shadowMapSize >= 1024 ? Light.ShadowMapQualityHigh
                            : Light.ShadowMapQualityMedium
        }
        DirectionalLight {
            objectName: "regionFillLight"
            eulerRotation: Qt.vector3d(-25, 150, 0)
            color: scene.fillLightColor
            brightness: scene.fillLightBrightness
        }

        Repeater3D {
            id: rows
            model: scene.drawList
            delegate: Model {
                id: drawn
                required property string nodeName
                required property string tileName
                required property double owner
                required property string meshKey
                required property string instanceKey
                required property vector3d nodePosition
                required property quaternion nodeRotation
                required property vector3d nodeScale
                required property real nodeOpacity
                required property bool isPickable
                required property bool castsShadow
                required property bool billboard
                required property int breathLayer
                required property int drawOrder
                required property real fadeIn
                required property bool revealing
                required property real revealLift
                required property real revealScale
                required property real revealMoveDuration
                required property real revealFadeDuration
                required property color baseColor
                required property real roughness
                required property real metalness
                required property vector3d emissive
                required property real materialOpacity
                required property bool unlit
                required property bool doubleSided
                required property bool vertexColors
                required property string textureKey
                required property bool depthWrite
                required property string chunk

                property real fade: 1
                property real lift: 0
                property real grow: 1

                objectName: nodeName
                pickable: isPickable
                castsShadows: castsShadow && scene.shadowsEnabled
                // The clouds' shading is baked into their vertex colours;
                // sampling the shadow map over their wide area is a large
                // share of a frame on a CPU renderer.
                receivesShadows: !unlit && breathLayer < 0
                position: Qt.vector3d(nodePosition.x,
                                      nodePosition.y + lift + (breathLayer >= 0 && breathLayer < scene.breathOffsets.length ? scene.breathOffsets[breathLayer] : 0),
                                      nodePosition.z)
                rotation: billboard ? scene.cameraRotation : nodeRotation
                scale: Qt.vector3d(nodeScale.x * grow, nodeScale.y * grow, nodeScale.z * grow)
                opacity: nodeOpacity * fade
                geometry: RegionMeshGeometry { meshKey: drawn.meshKey }
                instancing: drawn.instanceKey !== "" ? table : null
                readonly property bool overlay: drawn.instanceKey !== "" && drawn.textureKey !== "" && drawn.drawOrder >= 5000
                materials: [drawn.vertexColors ? vertexMaterial
                            : drawn.overlay ? badgeMaterial
                            : drawn.textureKey !== "" ? imageMaterial : surface]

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
                    depthDrawMode: drawn.depthWrite ? Material.OpaqueOnlyDepthDraw : Material.NeverDepthDraw
                }
                DefaultMaterial {
                    id: vertexMaterial
                    vertexColorsEnabled: true
                    diffuseColor: drawn.baseColor
                    specularAmount: 0
                    emissiveFactor: drawn.emissive
                    opacity: drawn.materialOpacity
                    lighting: drawn.unlit ? DefaultMaterial.NoLighting : DefaultMaterial.FragmentLighting
                    cullMode: drawn.doubleSided ? Material.NoCulling : Material.BackFaceCulling
                    depthDrawMode: drawn.depthWrite ? Material.OpaqueOnlyDepthDraw : Material.NeverDepthDraw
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

                // The badges draw over everything else (see the shader).
                CustomMaterial {
                    id: badgeMaterial
                    shadingMode: CustomMaterial.Unshaded
                    sourceBlend: CustomMaterial.SrcAlpha
                    destinationBlend: CustomMaterial.OneMinusSrcAlpha
                    cullMode: Material.NoCulling
                    depthDrawMode: Material.NeverDepthDraw
                    vertexShader: "shaders/region_badge.vert"
                    fragmentShader: "shaders/region_badge.frag"
                    property TextureInput badgeImage: TextureInput {
                        texture: Texture {
                            textureData: RegionImageTexture { imageKey: drawn.overlay ? drawn.textureKey : "" }
                        }
                    }
                }

                NumberAnimation on fade {
                    id: fadeInAnimation
                    running: false
                    from: 0
                    to: 1
                    duration: drawn.fadeIn * 1000
                    easing.type: Easing.OutQuad
                }
                ParallelAnimation {
                    id: revealAnimation
                    NumberAnimation { target: drawn; property: "lift"; to: drawn.revealLift; duration: drawn.revealMoveDuration * 1000; easing.type: Easing.OutQuad }
                    NumberAnimation { target: drawn; property: "grow"; to: drawn.revealScale; duration: drawn.revealMoveDuration * 1000; easing.type: Easing.OutQuad }
                    NumberAnimation { target: drawn; property: "fade"; to: 0; duration: drawn.revealFadeDuration * 1000; easing.type: Easing.InQuad }
                }
                Component.onCompleted: {
                    // A cloud leaving its table for its reveal arrives revealing.
                    if (revealing && !scene.cloudsPaused)
                        revealAnimation.start()
                    else if (fadeIn > 0 && !scene.cloudsPaused)
                        fadeInAnimation.start()
                }
                onFadeInChanged: if (fadeIn === 0) { fadeInAnimation.stop(); fade = 1 }
                onRevealingChanged: {
                    if (revealing && !scene.cloudsPaused) {
                        fadeInAnimation.stop()
                        revealAnimation.start()
                    } else if (!revealing) {
                        revealAnimation.stop()
                        fade = 1; lift = 0; grow = 1
                    }
                }
            }
        }
    }

    // ---- Pointer ----
    TapHandler {
        acceptedButtons: Qt.LeftButton
        gesturePolicy: TapHandler.ReleaseWithinBounds
        longPressThreshold: 0.35
        onTapped: (point) => scene.click(point.position.x, point.position.y)
        onLongPressed: scene.press(0, point.position.x, point.position.y)
    }
    // The drags and the pinch never take a press over from a control or card
    // above the scene that took it: a strip scrolled or a card dragged stays
    // theirs.
    DragHandler {
        id: primaryDrag
        acceptedButtons: Qt.LeftButton
        target: null
        grabPermissions: PointerHandler.CanTakeOverFromHandlersOfDifferentType | PointerHandler.ApprovesTakeOverByAnything
        dragThreshold: 4
        property bool orbiting: false
        // The scene takes each move's own distance; the handler counts from the press.
        property vector2d applied: Qt.vector2d(0, 0)
        onActiveChanged: {
            if (active) {
                orbiting = (centroid.modifiers & Qt.AltModifier) !== 0
                applied = Qt.vector2d(0, 0)
                scene.primaryPan(0, 0, 0, 0, 0, orbiting)
            } else {
                scene.primaryPan(2, 0, 0, centroid.velocity.x, -centroid.velocity.y, orbiting)
            }
        }
        onTranslationChanged: {
            if (!active)
                return
            const step = translation.minus(applied)
            applied = translation
            scene.primaryPan(1, step.x, -step.y, centroid.velocity.x, -centroid.velocity.y, orbiting)
        }
    }
    DragHandler {
        id: orbitDrag
        acceptedButtons: Qt.RightButton
        target: null
        grabPermissions: PointerHandler.CanTakeOverFromHandlersOfDifferentType | PointerHandler.ApprovesTakeOverByAnything
        dragThreshold: 2
        property vector2d applied: Qt.vector2d(0, 0)
        onActiveChanged: {
            applied = Qt.vector2d(0, 0)
            scene.orbitPan(active ? 0 : 2, 0, 0)
        }
        onTranslationChanged: {
            if (!active)
                return
            const step = translation.minus(applied)
            applied = translation
            scene.orbitPan(1, step.x, -step.y)
        }
    }
    PinchHandler {
        target: null
        grabPermissions: PointerHandler.CanTakeOverFromHandlersOfDifferentType | PointerHandler.ApprovesTakeOverByAnything
        onActiveChanged: {
            scene.magnify(active ? 0 : 2, activeScale - 1)
            scene.rotate(active ? 0 : 2, -rotation * Math.PI / 180)
        }
        onActiveScaleChanged: if (active) scene.magnify(1, activeScale - 1)
        onRotationChanged: if (active) scene.rotate(1, -rotation * Math.PI / 180)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => {
            const precise = wheel.pixelDelta.y !== 0
            wheel.accepted = scene.wheel(precise ? wheel.pixelDelta.y : wheel.angleDelta.y / 120, precise)
        }
    }
}
