# Headers compiled once for the core's tests instead of once per source: the
# standard library, nlohmann/json (every model header reaches it) and
# GoogleTest. Only headers from outside the tree: a header of ours here would
# make every source rebuild when it changes.
#
# The application library and its test executables have their own, with the
# Qt headers most of their sources reach. With the standard headers
# precompiled, GCC 12 reports its -Warray-bounds false positive on
# `std::string&& + const char*` (inlined from the library's own code), so our
# sources build such strings by appending instead.
#
# A target reuses another's (REUSE_FROM) only where their compile flags match;
# GCC refuses a header built with other flags, and -Winvalid-pch (with
# -Werror) turns that into a failed build instead of a silent slow one.
set(TILORA_PCH_STD
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <deque> <functional>
  <map> <memory> <optional> <set> <string> <string_view> <unordered_map>
  <utility> <variant> <vector>)
set(TILORA_PCH_JSON <nlohmann/json.hpp>)
set(TILORA_PCH_GTEST <gtest/gtest.h>)
# The application's own: what most of its sources reach through the view
# model, the engine and the presenters.
option(TILORA_APP_PCH "Precompiled headers for the application and its tests" ON)
set(TILORA_PCH_APP_STD
  <atomic> <condition_variable> <filesystem> <mutex> <random> <span> <stdexcept> <thread>)
set(TILORA_PCH_QT
  <QObject> <QString> <QStringList> <QVariant> <QVariantList> <QVariantMap> <QMetaObject>
  <QPointer> <QTimer> <QFuture> <QPointF> <QSizeF> <QColor> <QImage> <QtQml/qqmlregistration.h>)
set(TILORA_PCH_QT_TEST <QCoreApplication> <QTemporaryDir> <QSignalSpy>)
