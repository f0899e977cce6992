// A spring given the way the HUD's motion is designed: a response (the
// period of the undamped swing, in seconds) and a damping fraction (1 comes
// to rest without overshoot). SpringAnimation steps its spring every 16 ms,
// so stiffness and damping are scaled to that step.
import QtQuick

SpringAnimation {
    property real response: 0.3
    property real dampingFraction: 0.8
    readonly property real angularFrequency: 2 * Math.PI / Math.max(0.01, response)
    spring: angularFrequency * angularFrequency * 0.016
    damping: 2 * dampingFraction * angularFrequency * 0.016
    epsilon: 0.002
}
