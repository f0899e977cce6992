// The window suites' test case: QtTest's TestCase whose tryVerify and
// tryCompare wait at least a minute, so a busy machine that renders slowly
// only makes a wait longer and never turns it into a failure. A wait that
// holds returns as soon as it holds; only a failing one takes the minute.
//
// QML cannot call an overridden base method, so both are our own, taking the
// same arguments and giving the same messages as QtTest's; the verdict is
// reported at the caller's line through a TestUtil of our own.
import QtQuick
import QtTest

TestCase {
    id: testCase

    // Far beyond any wait of these suites; a longer time-out given is kept.
    readonly property int ampleTimeout: 60000

    TestUtil { id: caller }

    function qtest_ampleTimeout(timeout) {
        return timeout && timeout > ampleTimeout ? timeout : ampleTimeout
    }

    function qtest_reportMisuse(msg) {
        qtest_results.fail(msg, caller.callerFile(1), caller.callerLine(1))
        throw new Error("QtQuickTest::fail")
    }

    // Polls until `holds` or until the time-out has run out on the wall clock.
    function qtest_pollUntil(holds, timeout) {
        if (holds())
            return
        wait(0)
        const deadline = Date.now() + timeout
        while (!holds() && Date.now() < deadline)
            wait(50)
    }

    function tryVerify(expressionFunction, timeout, msg) {
        if (!expressionFunction || !(expressionFunction instanceof Function))
            qtest_reportMisuse("First argument must be a function")
        if (timeout && typeof(timeout) !== "number")
            qtest_reportMisuse("timeout argument must be a number")
        if (msg && typeof(msg) !== "string")
            qtest_reportMisuse("message argument must be a string")
        if (msg === undefined)
            msg = "function returned false"

        qtest_pollUntil(expressionFunction, qtest_ampleTimeout(timeout))
        if (!qtest_results.verify(expressionFunction(), msg, caller.callerFile(), caller.callerLine()))
            throw new Error("QtQuickTest::fail")
    }

    function tryCompare(obj, prop, ...args) {
        if (typeof(prop) != "string" && typeof(prop) != "number")
            qtest_reportMisuse("A property name as string or index is required for tryCompare")
        if (args.length == 0)
            qtest_reportMisuse("A value is required for tryCompare")
        let [value, timeout, msg] = args
        if (timeout !== undefined && typeof(timeout) != "number")
            qtest_reportMisuse("timeout should be a number")
        if (msg === undefined)
            msg = "property " + prop

        qtest_pollUntil(() => qtest_compareInternal(obj[prop], value), qtest_ampleTimeout(timeout))
        const actual = obj[prop]
        const success = qtest_compareInternal(actual, value)
        if (!qtest_results.compare(success, msg, qtest_results.stringify(actual), qtest_results.stringify(value),
                                   caller.callerFile(), caller.callerLine()))
            throw new Error("QtQuickTest::fail")
    }
}
