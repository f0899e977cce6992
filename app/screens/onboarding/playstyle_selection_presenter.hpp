#pragma once
// The playstyle choice: one card per playstyle with its texts, starter goals
// and accent, the card marked on screen and the Select button. A tap only
// moves the mark; Select stores the marked style through the view model and
// then reports it. The mark starts on the stored choice (Explorer when none)
// and later changes of the stored choice leave it where the player put it.
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/screens/main/hud_presenter.hpp"
#include "core/model/playstyle.hpp"

namespace tilora::app {

// "Select " and the style's name.
QString playstyleSelectLabel(Playstyle style);

class PlaystyleSelectionPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int selectedStyle READ selectedStyle NOTIFY changed)
  Q_PROPERTY(QString selectLabel READ selectLabel NOTIFY changed)
  // One map per playstyle in case order: style, icon, name, badge, tagline,
  // description, goals (list of texts), accent (colour), selected.
  Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)

 public:
  explicit PlaystyleSelectionPresenter(QObject* parent = nullptr);

  int selectedStyle() const { return static_cast<int>(selected_); }
  Playstyle selected() const { return selected_; }
  QString selectLabel() const { return playstyleSelectLabel(selected_); }
  QVariantList cards() const;

  // Out of range does nothing.
  Q_INVOKABLE void tapCard(int style);
  Q_INVOKABLE void confirm();

 Q_SIGNALS:
  // After the view model stored the style.
  void playstyleSelected(int style);

 protected:
  void recompute(const GameViewState& state) override;

 private:
  Playstyle selected_ = Playstyle::explorer;
  bool initialised_ = false;
};

}  // namespace tilora::app
