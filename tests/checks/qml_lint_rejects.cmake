# Runs the QML lint on a small tree holding an unqualified read, an unknown
# type, a component without its required property, an import nothing uses, a
# with statement, and a document id used inside a delegate (which the engine
# resolves), and expects it to fail on exactly the five bad files, each named
# by file and line. Then runs it with no qmllint, which must fail too.
#   cmake -DCHECK=<qml-lint.py> -DQMLLINT=<qmllint> -DQML_DIR=<module dir> -DWORK=<scratch dir>
#         -P qml_lint_rejects.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/Fine.qml" "import QtQuick
Item {
    id: fine
    property int size: 3
    Repeater {
        model: [1, 2]
        delegate: Item {
            id: cell
            required property var modelData
            width: fine.size
            Text { text: cell.modelData }
        }
    }
    Needs { count: 2 }
}
")
file(WRITE "${WORK}/Needs.qml" "import QtQuick\nItem {\n    required property int count\n}\n")
file(WRITE "${WORK}/Unqualified.qml" "import QtQuick\nItem {\n    property int size: 3\n    Item {\n        width: size\n    }\n}\n")
file(WRITE "${WORK}/UnknownType.qml" "import QtQuick\nItem {\n    Nonesuch {}\n}\n")
file(WRITE "${WORK}/MissingRequired.qml" "import QtQuick\nItem {\n    Needs {}\n}\n")
file(WRITE "${WORK}/UnusedImport.qml" "import QtQuick\nimport QtQuick.Layouts\nItem {\n    width: 3\n}\n")
file(WRITE "${WORK}/WithStatement.qml"
  "import QtQuick\nItem {\n    id: box\n    function area() {\n        with (box) { return width * height }\n    }\n}\n")

execute_process(COMMAND python3 "${CHECK}" "${QMLLINT}" "${QML_DIR}" "${WORK}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the QML lint passed a tree with faults:\n${out}${err}")
endif()
foreach(expected
    "Unqualified.qml:5:16: Unqualified access"
    "UnknownType.qml:3:5: Nonesuch was not found"
    "MissingRequired.qml:3:5: Component is missing required property count"
    "UnusedImport.qml:2:1: Unused import"
    "WithStatement.qml:5:9: with statements are strongly discouraged")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the QML lint did not name ${expected}\n${out}${err}")
  endif()
endforeach()
foreach(allowed "Fine.qml" "Needs.qml")
  string(FIND "${out}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the QML lint refused ${allowed}\n${out}${err}")
  endif()
endforeach()

execute_process(COMMAND python3 "${CHECK}" "${WORK}/no-such-qmllint" "${QML_DIR}" "${WORK}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the QML lint passed without a qmllint to run:\n${out}${err}")
endif()
string(FIND "${err}" "no qmllint at ${WORK}/no-such-qmllint" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the QML lint did not say that qmllint is missing:\n${out}${err}")
endif()
