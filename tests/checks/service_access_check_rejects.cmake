# Runs the service-access check on a small tree where a presenter, a view
# model file and a map header reach service instances through `::shared()`,
# a new service and a screen's store build their own instance, and two QML
# singleton factories sit past the root, beside what the check allows (the
# composition root, the program's entry, an accessor's definition, a cache
# that is not a service and its accessor, the root's own QML factories), and
# expects it to fail on exactly the bad lines, each named by file and line.
#   cmake -DCHECK=<check-service-access.sh> -DWORK=<scratch dir> -P service_access_check_rejects.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/app/screens/hub/presenter.cpp"
  "void f() {\n  TactileFeedbackService::shared().tap();\n}\nbool g() { return AccountLinkService::shared ().isLinked(); }\n")
file(WRITE "${WORK}/app/viewmodel/model.cpp"
  "void h() { RegionMeshCache::shared().clear(); }\nvoid k() {\n  connect(&OnboardingUIState::shared(), x);\n}\n")
file(WRITE "${WORK}/app/map/input/attachment.hpp" "#pragma once\nauto* c = &MacControlsManager::shared();\n")
file(WRITE "${WORK}/app/services/audio/audio_service.cpp" "AudioService& AudioService::shared() {\n  return one;\n}\n")
file(WRITE "${WORK}/app/composition/program_root.cpp"
  "void build() { use(AudioService::shared(), GeographyLoader::shared()); }\n")
file(WRITE "${WORK}/app/main.cpp" "int main() { AccountLinkService::shared(); }\n")
file(WRITE "${WORK}/app/services/clipboard/clipboard_service.hpp"
  "#pragma once\nclass ClipboardService {\n public:\n  static ClipboardService& shared();\n};\n")
file(WRITE "${WORK}/app/screens/hub/hub_store.hpp"
  "class HubStore {\n  static const HubStore *instance ();\n};\n")
file(WRITE "${WORK}/app/services/haptics/tactile.hpp"
  "class Tactile {\n  static Tactile* create(QQmlEngine*, QJSEngine*);\n};\n")
file(WRITE "${WORK}/app/ui/theme.cpp" "Theme* Theme::create( QQmlEngine *engine, QJSEngine*) { return nullptr; }\n")
file(WRITE "${WORK}/app/region/region_mesh_cache.hpp" "class RegionMeshCache {\n  static RegionMeshCache& shared();\n};\n")
file(WRITE "${WORK}/app/composition/qml_services.cpp"
  "Tactile* TactileSingleton::create(QQmlEngine*, QJSEngine* engine) { return of(engine); }\n")

execute_process(COMMAND "${CHECK}" "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the service-access check passed a tree that reaches services past the root:\n${out}${err}")
endif()
foreach(expected "app/screens/hub/presenter.cpp:2:" "app/screens/hub/presenter.cpp:4:" "app/viewmodel/model.cpp:3:"
                 "app/map/input/attachment.hpp:2:" "4 use(s)"
                 "app/services/clipboard/clipboard_service.hpp:4: builds its own"
                 "app/screens/hub/hub_store.hpp:2: builds its own" "2 self-built"
                 "app/services/haptics/tactile.hpp:2: a QML singleton" "app/ui/theme.cpp:1: a QML singleton"
                 "2 QML singleton factory")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the service-access check did not name ${expected}\n${err}")
  endif()
endforeach()
foreach(allowed "app/viewmodel/model.cpp:1:" "app/services/audio/audio_service.cpp" "app/composition/program_root.cpp:"
                "app/composition/qml_services.cpp:"
                "app/main.cpp:" "app/region/region_mesh_cache.hpp")
  string(FIND "${err}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the service-access check refused an allowed use (${allowed})\n${err}")
  endif()
endforeach()
