// The suites' waits outlast a busy machine: a short time-out given, or none,
// still waits as long as the work takes. The conditions here hold only after
// a number of polls, so the verdict does not depend on how fast they come.
import QtQuick
import QtTest

Item {
    TiloraTestCase {
        name: "Waits"

        // QtTest polls every 50 ms; 150 polls run well past its own 5 s.
        readonly property int polls: 150

        function test_waits_outlast_their_timeouts_data() {
            return [
                { tag: "tryVerify, none given" },
                { tag: "tryVerify, 100 ms given", timeout: 100 },
                { tag: "tryCompare, none given", compare: true },
                { tag: "tryCompare, 100 ms given", compare: true, timeout: 100 },
            ]
        }
        function test_waits_outlast_their_timeouts(data) {
            const condition = { reads: 0, get holds() { return ++this.reads >= polls } }
            if (data.compare)
                tryCompare(condition, "holds", true, data.timeout)
            else
                tryVerify(() => condition.holds, data.timeout)
            verify(condition.reads >= polls, condition.reads + " reads")
        }
    }
}
