// Colours that presenters name as text: a palette role ("electricCyan") or a
// colour text ("#3FA7FF"), optionally at a fraction of its own opacity. A
// QML function, so bindings that call it follow the palette when the
// appearance changes.
pragma Singleton
import QtQml
import Tilora

QtObject {
    function tone(c, a) {
        const base = c.charAt(0) === "#" ? TiloraPalette.color(c) : TiloraPalette[c]
        return a === undefined || a >= 1 ? base : TiloraPalette.opacity(base, a)
    }
}
