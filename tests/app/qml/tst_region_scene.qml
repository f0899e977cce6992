// The region scene in a real window, reached as a player reaches it: the
// live world with a home base, a few owned tiles, a market and a unit, then
// the region layer chosen in the main screen's layer switcher by clicks. The
// island must draw over the sky, a right drag orbits the camera and a left
// drag pans it, each by the drag's length (the camera then settles on the
// manual clock), a click on a tile selects it, a sheet over the game pauses
// the scene, and on a 1440 x 900 window at the opening camera the player's
// own tiles read apart from a rival's and from wild land by colour. Each
// state is saved as a screenshot.
import QtQuick
import QtQuick3D
import QtTest
import Tilora

Item {
    id: root
    width: 960
    height: 640

    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }
    Component { id: settingsEditor; SettingsFieldEditor {} }

    TiloraTestCase {
        name: "RegionScene"
        when: windowShown

        function cleanup() {
            root.width = 960
            root.height = 640
        }

        function shot(item, label) {
            grabImage(item).save(testHooks.screenshotDir + "/region-scene-" + label + ".png")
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

        // Share of sampled pixels that differ from the sky.
        function drawnShare(image, sky) {
            let drawn = 0, total = 0
            for (let x = 6; x < image.width; x += 24) {
                for (let y = 6; y < image.height; y += 24) {
                    ++total
                    const c = image.pixel(x, y)
                    if (Math.abs(c.r - sky.r) + Math.abs(c.g - sky.g) + Math.abs(c.b - sky.b) > 0.08)
                        ++drawn
                }
            }
            return drawn / total
        }

        // Mean brightness of the sampled pixels (0 black, 1 white).
        function brightness(image) {
            let sum = 0, total = 0
            for (let x = 6; x < image.width; x += 24) {
                for (let y = 6; y < image.height; y += 24) {
                    const c = image.pixel(x, y)
                    sum += (c.r + c.g + c.b) / 3
                    ++total
                }
            }
            return sum / total
        }

        // Waits until two grabs in a row draw the same share of the view.
        function settledImage(scene) {
            let share = -1
            let image = null
            tryVerify(() => {
                image = grabImage(scene)
                const now = drawnShare(image, scene.backgroundColor)
                const same = now === share && now > 0.05
                share = now
                return same
            }, 20000, "drawn share " + share)
            return image
        }

        // One step of the manual clock, taken in by the scene's next frame.
        function stepClock(scene) {
            const frame = scene.frameCount
            testHooks.advanceClock(0.05)
            if (scene.playing && scene.needsFrames)
                tryVerify(() => scene.frameCount > frame, 3000, "the scene's next frame")
            return scene.cameraSettled
        }

        function settleCamera(scene) {
            tryVerify(() => stepClock(scene), 10000, "camera still moving")
        }

        // The point of the view nearest its centre that shows the hex.
        function pointOfHex(scene, q, r) {
            let best = null
            for (let x = 12; x < scene.width; x += 24) {
                for (let y = 12; y < scene.height; y += 24) {
                    const hex = scene.hexAt(x, y)
                    if (hex.q !== q || hex.r !== r) continue
                    const d = Math.hypot(x - scene.width / 2, y - scene.height / 2)
                    if (!best || d < best.d) best = { x: x, y: y, d: d }
                }
            }
            return best
        }

        function openRegion(stage) {
            root.Window.window.requestActivate()
            tryVerify(() => Qt.application.state === Qt.ApplicationActive, 5000, "window not active")
            const view = createTemporaryObject(mainView, root)
            verify(view)
            const vm = view.viewModel
            // Xvfb draws with llvmpipe, where a first run starts from the
            // Battery preset; these cases watch clouds and parts move.
            testHooks.chooseGraphicsPreset(vm, "high")
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.completeLaunchSplash()
            vm.launchMode(0)
            tryVerify(() => findByName(view, "topHudLoader").item !== null)
            tryVerify(() => findByName(view, "splashLoader").item === null, 5000)
            tryVerify(() => findByName(view, "hubLoader").item === null, 5000)
            vm.tile.confirmHomeBasePlacement()
            tryVerify(() => !vm.isPlacingHomeBase)
            // A small region: the base, three owned tiles, a market and a unit.
            testHooks.putTile(vm, 1, 0, "player-local", 4)
            testHooks.putTile(vm, 0, 1, "player-local", 2)
            testHooks.putTile(vm, -1, 1, "player-local", 6)
            testHooks.furnishTile(vm, 1, 0, 0, -1)
            testHooks.furnishTile(vm, 0, 1, -1, 0)
            if (stage)
                stage(vm)

            // The layer switcher, then the region row, by clicks.
            const switcher = findByName(view, "layerSwitcherButton")
            verify(switcher)
            mouseClick(switcher)
            const row = findByName(view, "layerRow2")
            tryVerify(() => row !== null && row.visible)
            mouseClick(row)
            const loader = findByName(view, "regionSceneLoader")
            tryVerify(() => loader.item !== null, 5000)
            const scene = loader.item
            tryVerify(() => scene.tileNodeCount >= 4, 5000)
            return { view: view, vm: vm, scene: scene }
        }

        // The median colour of the sampled pixels that show the hex.
        function hexColour(scene, image, q, r) {
            const reds = [], greens = [], blues = []
            for (let x = 4; x < scene.width; x += 10) {
                for (let y = 4; y < scene.height; y += 10) {
                    const hex = scene.hexAt(x, y)
                    if (hex.q !== q || hex.r !== r) continue
                    const c = image.pixel(x, y)
                    reds.push(c.r); greens.push(c.g); blues.push(c.b)
                }
            }
            if (reds.length < 4) return null
            const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)]
            return { r: median(reds), g: median(greens), b: median(blues), samples: reds.length }
        }

        function colourDistance(a, b) {
            return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)
        }

        // A player's own land next to a neutral rival's and wild land, all
        // grassland, on a 1440 x 900 window at the opening camera: each of
        // the player's tiles must read apart from every rival and wild tile
        // by its colour alone.
        function test_own_tiles_read_apart_from_rival_and_wild_land_data() {
            return [{ tag: "sunlit", theme: 1 }, { tag: "tactical", theme: 2 },
                    { tag: "sunlit-deutan", theme: 1, palette: "deuteranopia" }]
        }

        function test_own_tiles_read_apart_from_rival_and_wild_land(data) {
            // A fresh install: the region scene opens on its own default camera.
            testHooks.resetPreferences()
            root.width = 1440
            root.height = 900
            const own = [[-1, 1, 6], [-1, 2, 1], [0, 2, 3]]
            const rival = [[2, 0, 3], [2, -1, 1], [1, -1, 2]]
            const wild = [[-1, 0], [0, -1], [-2, 2], [-2, 1]]
            const s = openRegion(vm => {
                testHooks.selectThemeMode(vm, data.theme)
                if (data.palette)
                    createTemporaryObject(settingsEditor, root, { viewModel: vm })
                        .setValue("accessibility.colorblindMode", data.palette)
                testHooks.addPlayer(vm, "rival-ember", "Ember")
                for (const t of own) testHooks.putTile(vm, t[0], t[1], "player-local", t[2])
                for (const t of rival) testHooks.putTile(vm, t[0], t[1], "rival-ember", t[2])
                for (const t of wild) testHooks.putTile(vm, t[0], t[1], "", 0)
                for (const t of own.concat(rival, wild)) testHooks.setTileBiome(vm, t[0], t[1], 5)
            })
            const scene = s.scene
            compare(scene.width, 1440)
            tryVerify(() => scene.playing, 5000, "scene not playing")
            settleCamera(scene)
            const image = settledImage(scene)
            shot(s.view, "own-rival-wild-" + data.tag)

            const colours = (list) => list.map(t => {
                const c = hexColour(scene, image, t[0], t[1])
                verify(c !== null, "hex " + t[0] + "," + t[1] + " not on screen")
                return c
            })
            const mine = colours(own), theirs = colours(rival), nobodys = colours(wild)
            const text = (c) => "(" + c.r.toFixed(2) + ", " + c.g.toFixed(2) + ", " + c.b.toFixed(2) + ")"
            console.log("own " + mine.map(text).join(" ") + "; rival " + theirs.map(text).join(" ")
                        + "; wild " + nobodys.map(text).join(" "))
            for (const m of mine) {
                for (const o of theirs.concat(nobodys)) {
                    verify(colourDistance(m, o) > 0.3,
                           "own " + text(m) + " reads like " + text(o) + " (" + colourDistance(m, o).toFixed(2) + ")")
                }
            }
            // In the red-green palette a neutral rival is its yellow (#F0E442),
            // not the standard orange.
            if (data.palette === "deuteranopia") {
                for (const o of theirs)
                    verify(o.g > 0.75 * o.r && o.b < 0.65 * o.g, "the rival reads " + text(o) + ", not yellow")
            }
        }

        function test_region_from_the_main_screen() {
            const s = openRegion()
            const scene = s.scene
            verify(scene.fogNodeCount > 0)
            tryVerify(() => scene.playing, 5000, "scene not playing")
            const first = settledImage(scene)
            verify(drawnShare(first, scene.backgroundColor) > 0.1, "too little of the island is drawn")
            verify(brightness(first) > 0.15, "the scene is nearly black")
            shot(s.view, "opened")

            // The moving parts (the market's gems, the unit) play on the
            // scene's clock: the same view at two moments of it.
            shot(scene, "motion-0")
            for (let i = 0; i < 15; ++i) {
                const frames = scene.frameCount
                testHooks.advanceClock(0.05)
                tryVerify(() => scene.frameCount > frames, 5000, "no frame drawn")
            }
            shot(scene, "motion-1")

            // Orbit with a right drag; the camera then settles. The turn
            // follows the pointer: 0.008 rad a point, for the drag's length
            // however many moves it comes in.
            const yaw = scene.cameraYaw
            const cx = scene.width / 2, cy = scene.height / 2
            mousePress(scene, cx, cy, Qt.RightButton)
            for (let i = 1; i <= 8; ++i)
                mouseMove(scene, cx + i * 20, cy - i * 4, -1, Qt.RightButton)
            mouseRelease(scene, cx + 160, cy - 32, Qt.RightButton)
            const turn = Math.abs(scene.cameraYaw - yaw), wanted = 160 * 0.008 * 180 / Math.PI
            verify(Math.abs(turn - wanted) < wanted * 0.1, "a 160 pt drag turns " + turn + " degrees, not " + wanted)
            settleCamera(scene)
            settledImage(scene)
            shot(s.view, "orbited")

            // A left drag carries the ground with the pointer, by the drag's
            // length too (before the release lets it coast).
            const t = scene.cameraTarget
            const ground = Qt.vector3d(t.x, t.y, t.z)  // a copy, not the live property
            const scale = Math.max(scene.cameraDistance * 0.002, 0.0032)
            mousePress(scene, cx, cy, Qt.LeftButton)
            for (let i = 1; i <= 8; ++i)
                mouseMove(scene, cx - i * 10, cy, -1, Qt.LeftButton)
            const moved = scene.cameraTarget.minus(ground).length()
            mouseRelease(scene, cx - 80, cy, Qt.LeftButton)
            verify(Math.abs(moved - 80 * scale) < 80 * scale * 0.1, "an 80 pt drag moves the ground " + moved
                   + ", not " + 80 * scale)
            settleCamera(scene)
            settledImage(scene)
            shot(s.view, "panned")

            // A click on an owned tile selects it.
            let at = null
            tryVerify(() => (at = pointOfHex(scene, 1, 0)) !== null, 10000, "hex 1,0 not on screen")
            mouseClick(scene, at.x, at.y)
            tryVerify(() => testHooks.selectedHex(s.vm).q === 1 && testHooks.selectedHex(s.vm).r === 0, 5000)
            settledImage(scene)
            shot(s.view, "selected")
        }

        // The graphics presets change how the scene is shaded, never what it
        // draws: High casts shadows and multisamples, Low does neither, and
        // both draw the same rows.
        function test_the_presets_shade_the_same_rows() {
            const s = openRegion()
            const scene = s.scene
            tryVerify(() => scene.playing, 5000, "scene not playing")
            settledImage(scene)
            verify(scene.shadowsEnabled)
            compare(scene.multisampling, 4)

            // Low pauses the clouds, which settles those still fading in
            // into their tables; the rows are counted from there on.
            testHooks.chooseGraphicsPreset(s.vm, "low")
            tryVerify(() => scene.multisampling === 0 && !scene.shadowsEnabled, 5000, "the low preset was not taken")
            const low = settledImage(scene)
            verify(brightness(low) > 0.15, "the scene is nearly black")
            const rows = scene.drawList.count
            shot(s.view, "preset-low")

            testHooks.chooseGraphicsPreset(s.vm, "high")
            tryVerify(() => scene.multisampling === 4 && scene.shadowsEnabled, 5000, "the high preset was not taken")
            settledImage(scene)
            compare(scene.drawList.count, rows)
            // Shot last, once the layer menu has long closed.
            shot(s.view, "preset-high")
        }

        function test_claimed_tiles_dissolve_their_clouds() {
            const s = openRegion()
            const scene = s.scene
            tryVerify(() => scene.playing, 5000, "scene not playing")
            settledImage(scene)
            // At rest every cloud is an instance of a shared table.
            tryVerify(() => testHooks.cloudRows(scene).length === 0, 5000,
                      "clouds drawn on their own: " + JSON.stringify(testHooks.cloudRows(scene).slice(0, 3)))
            const tables = testHooks.cloudTableDraws(scene)
            verify(tables > 0 && tables <= 24, "cloud draws " + tables)

            // Tiles claimed out in the fog: the clouds over them rise and
            // fade, clouds newly in the ring fade in.
            const fogBefore = scene.fogNodeCount
            for (let q = -4; q <= 4; ++q) {
                for (let r = -4; r <= 4; ++r) {
                    const d = (Math.abs(q) + Math.abs(r) + Math.abs(q + r)) / 2
                    if (d === 3)
                        testHooks.putTile(s.vm, q, r, "player-local", 1)
                }
            }
            // Written past the view model, so the scene is told directly.
            scene.syncNow()
            tryVerify(() => testHooks.cloudRows(scene).some(row => row.revealing), 5000, "no cloud plays its reveal")
            verify(testHooks.cloudRows(scene).some(row => row.fadeIn > 0), "no cloud fades in")
            shot(s.view, "revealing")
            // Once the animations are over every cloud is back in a table.
            tryVerify(() => testHooks.cloudRows(scene).length === 0, 10000,
                      "clouds still drawn on their own: " + testHooks.cloudRows(scene).length)
            verify(scene.fogNodeCount !== fogBefore || testHooks.cloudTableDraws(scene) > 0)
            settledImage(scene)
            shot(s.view, "revealed")
        }

        function test_a_sheet_pauses_the_scene() {
            const s = openRegion()
            tryVerify(() => s.scene.playing, 5000)
            s.vm.isShowingSettingsSheet = true
            tryVerify(() => !s.scene.playing && s.scene.scenePaused, 5000)
            verify(!s.scene.needsFrames)
            s.vm.isShowingSettingsSheet = false
            tryVerify(() => s.scene.playing && !s.scene.scenePaused, 5000)
        }

        function test_a_click_on_the_sky_clears_the_selection() {
            const s = openRegion()
            settledImage(s.scene)
            // Any tile in the open middle of the view first (picks answer
            // once the models have been drawn).
            let at = null
            tryVerify(() => {
                for (let y = s.scene.height * 0.3; y < s.scene.height * 0.7 && !at; y += 20) {
                    for (let x = s.scene.width * 0.3; x < s.scene.width * 0.7 && !at; x += 20) {
                        const hex = s.scene.hexAt(x, y)
                        if (hex.q !== undefined)
                            at = { x: x, y: y, q: hex.q, r: hex.r }
                    }
                }
                return at !== null
            }, 10000, "no tile in the middle of the view")
            mouseClick(s.scene, at.x, at.y)
            tryVerify(() => testHooks.selectedHex(s.vm).q === at.q && testHooks.selectedHex(s.vm).r === at.r, 5000)
            // A point clear of the HUD that shows no tile (clouds or sky).
            let empty = null
            for (let y = 130; y < s.scene.height * 0.6 && !empty; y += 20) {
                for (let x = 120; x < s.scene.width - 120 && !empty; x += 20) {
                    if (Object.keys(s.scene.hexAt(x, y)).length === 0)
                        empty = { x: x, y: y }
                }
            }
            verify(empty !== null, "no empty point")
            mouseClick(s.scene, empty.x, empty.y)
            tryVerify(() => testHooks.selectedHex(s.vm).q === undefined, 5000)
        }
    }
}
