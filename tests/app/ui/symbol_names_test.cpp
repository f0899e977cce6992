// Every symbol name the program can ask for has a drawing in our set. The
// names are read from the sources themselves (C++ and QML under app/ and
// core/), so a new name without a drawing fails here rather than showing a
// blank space on a screen. A contact sheet of every name used is written to
// the screenshots folder for a person to look at.
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ui/symbol_paths.hpp"

namespace tilora::app {
namespace {

// Dotted lower-case texts that are not symbols: preference and keychain keys,
// settings page ids, query operators and D-Bus names.
bool isKnownNonSymbol(const QString& text) {
  static const QStringList prefixes{"tilora.", "brevani.", "app.tilora.", "org.freedesktop.", "eq.", "not.",
                                    "experience.", "general.", "online."};
  for (const QString& prefix : prefixes) {
    if (text.startsWith(prefix)) return true;
  }
  return false;
}

struct Use {
  std::string file;
  int line = 0;
};

// Every symbol name with the first place it is used.
std::map<QString, Use> symbolNamesInSources() {
  // Any dotted lower-case word chain in quotes, in C++ or QML...
  static const QRegularExpression dotted(QStringLiteral(R"re("([a-z][a-z0-9]*(?:\.[a-z0-9]+)+)")re"));
  // ...and single words where a QML property names a symbol.
  static const QRegularExpression qmlSingle(QStringLiteral(
      R"re(\b(?:name|systemImage|symbol|icon|mark|[a-z]+Symbol|[a-z]+Icon)\s*:\s*(?:[^"\n]*\?\s*)?"([a-z]+)"(?:\s*:\s*"([a-z]+)")?)re"));
  std::map<QString, Use> names;
  const QString root = QStringLiteral(TILORA_SOURCE_DIR);
  for (const char* area : {"app", "core"}) {
    QDirIterator it(root + u'/' + QLatin1String(area), {"*.cpp", "*.hpp", "*.qml", "*.js"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
      const bool qml = path.endsWith(QLatin1String(".qml"));
      for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const auto note = [&](const QString& name) {
          if (name.isEmpty() || isKnownNonSymbol(name)) return;
          names.try_emplace(name, Use{path.mid(root.size() + 1).toStdString(), i + 1});
        };
        for (auto m = dotted.globalMatch(line); m.hasNext();) note(m.next().captured(1));
        if (!qml) continue;
        for (auto m = qmlSingle.globalMatch(line); m.hasNext();) {
          const auto match = m.next();
          note(match.captured(1));
          note(match.captured(2));
        }
      }
    }
  }
  return names;
}

void writeContactSheet(const std::map<QString, Use>& names) {
  constexpr int cell = 40;
  constexpr int columns = 16;
  const int rows = static_cast<int>((names.size() + columns - 1) / columns);
  QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::Antialiasing);
  int index = 0;
  for (const auto& [name, use] : names) {
    painter.save();
    painter.translate((index % columns) * cell + 8, (index / columns) * cell + 8);
    painter.fillPath(symbolPainterPath(name), QColor(20, 24, 32));
    painter.restore();
    ++index;
  }
  painter.end();
  sheet.save(QStringLiteral(TILORA_SCREENSHOT_DIR "/symbols-in-use.png"));
}

TEST(SymbolNames, EveryNameUsedInTheSourcesHasADrawing) {
  const std::map<QString, Use> names = symbolNamesInSources();
  // The reader itself must find the names it is meant to find.
  for (const char* known : {"hexagon.fill", "arrow.up.left", "xmark.circle", "checkmark", "globe"}) {
    EXPECT_TRUE(names.count(QString::fromLatin1(known))) << known << " was not found in the sources";
  }
  std::string missing;
  for (const auto& [name, use] : names) {
    if (symbolPainterPath(name).isEmpty()) missing += "\n  " + name.toStdString() + " (" + use.file + ":" + std::to_string(use.line) + ")";
  }
  EXPECT_TRUE(missing.empty()) << "symbols without a drawing in app/resources/symbols/:" << missing;
  writeContactSheet(names);
}

}  // namespace
}  // namespace tilora::app
