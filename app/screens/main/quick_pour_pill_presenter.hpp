#pragma once
// The quick-pour reminder of the banner lane: shown only while quick-pour
// mode is on, with the reserve left to pour and a Done button.
#include <QString>

#include "app/screens/main/hud_card_presenter.hpp"

namespace tilora::app {

class QuickPourPillPresenter : public HudCardPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)

 public:
  explicit QuickPourPillPresenter(QObject* parent = nullptr) : HudCardPresenter(parent) {}

  bool isShown() const { return shown_; }
  QString text() const { return text_; }

  // Leaves quick-pour mode, with its haptic.
  Q_INVOKABLE void done();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override {
    shown_ = false;
    text_.clear();
  }

 private:
  bool shown_ = false;
  QString text_;
};

}  // namespace tilora::app
