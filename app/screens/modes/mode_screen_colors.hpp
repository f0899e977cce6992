#pragma once
// The colours of the onboarding and mode screens that are not palette
// roles: the platform's standard accents (cyan, blue, green, teal, red,
// yellow, in their dark-appearance values) and the shared fills of the mode
// panels and outcome cards.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class ModeScreenColors : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor systemCyan MEMBER systemCyan_ CONSTANT)
  Q_PROPERTY(QColor systemBlue MEMBER systemBlue_ CONSTANT)
  Q_PROPERTY(QColor systemGreen MEMBER systemGreen_ CONSTANT)
  Q_PROPERTY(QColor systemTeal MEMBER systemTeal_ CONSTANT)
  Q_PROPERTY(QColor systemRed MEMBER systemRed_ CONSTANT)
  Q_PROPERTY(QColor systemYellow MEMBER systemYellow_ CONSTANT)
  // The sheet's background and its bottom bar.
  Q_PROPERTY(QColor sheetBackground MEMBER sheetBackground_ CONSTANT)
  Q_PROPERTY(QColor sheetBar MEMBER sheetBar_ CONSTANT)
  // Cards on the sheet (origin cards, pillars, summary, playstyles).
  Q_PROPERTY(QColor cardFill MEMBER cardFill_ CONSTANT)
  Q_PROPERTY(QColor panelFill MEMBER panelFill_ CONSTANT)
  Q_PROPERTY(QColor outcomeFill MEMBER outcomeFill_ CONSTANT)
  Q_PROPERTY(QColor tutorialVictoryFill MEMBER tutorialVictoryFill_ CONSTANT)
  Q_PROPERTY(QColor defeatAccent MEMBER defeatAccent_ CONSTANT)

 public:
  explicit ModeScreenColors(QObject* parent = nullptr) : QObject(parent) {}

 private:
  QColor systemCyan_ = QColor(100, 210, 255);
  QColor systemBlue_ = QColor(10, 132, 255);
  QColor systemGreen_ = QColor(48, 209, 88);
  QColor systemTeal_ = QColor(64, 200, 224);
  QColor systemRed_ = QColor(255, 69, 58);
  QColor systemYellow_ = QColor(255, 214, 10);
  QColor sheetBackground_ = QColor::fromRgbF(0.04f, 0.06f, 0.10f);
  QColor sheetBar_ = QColor::fromRgbF(0.05f, 0.07f, 0.12f);
  QColor cardFill_ = QColor::fromRgbF(0.08f, 0.11f, 0.18f);
  QColor panelFill_ = QColor::fromRgbF(0.05f, 0.08f, 0.15f, 0.92f);
  QColor outcomeFill_ = QColor::fromRgbF(0.05f, 0.09f, 0.13f, 0.95f);
  QColor tutorialVictoryFill_ = QColor::fromRgbF(0.04f, 0.12f, 0.09f, 0.95f);
  QColor defeatAccent_ = QColor::fromRgbF(0.96f, 0.36f, 0.42f);
};

}  // namespace tilora::app
