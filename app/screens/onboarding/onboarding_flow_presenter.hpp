#pragma once
// The first-run onboarding sheet: the step shown (welcome, privacy-safe
// origin, playstyle, summary), the origin chosen for the Home Base, the
// faces of the Back and Continue buttons and the summary rows. One
// presenter lives for one presentation of the sheet, so every opening
// starts at the welcome with a fresh pre-selection of the recommended
// origin. The home coordinate itself is never published to QML: cards
// show the option's texts and the view model keeps the coordinate.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/main/hud_presenter.hpp"
#include "core/location/safe_origin_picker.hpp"
#include "core/model/playstyle.hpp"

namespace tilora::app {

inline constexpr int onboardingStepCount = 4;

struct OnboardingContinueFace {
  std::string label;
  std::string symbol;
  // The last step's green launch look.
  bool isLaunch = false;
  bool operator==(const OnboardingContinueFace&) const = default;
};
// Steps 0 to 2 continue; any other index is the summary's launch.
OnboardingContinueFace onboardingContinueFace(int stepIndex);

struct OnboardingSummaryRow {
  std::string value;
  std::string symbol;
  bool operator==(const OnboardingSummaryRow&) const = default;
};
OnboardingSummaryRow summaryOriginRow(const std::optional<SafeOriginOption>& selected);
OnboardingSummaryRow summaryPlaystyleRow(const std::optional<Playstyle>& stored);
inline constexpr const char* summaryStartingBalance = "⬡1 Home Base + 3 Reserve LR";

class OnboardingFlowPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int stepIndex READ stepIndex NOTIFY changed)
  Q_PROPERTY(int stepCount READ stepCount CONSTANT)
  Q_PROPERTY(bool showsBack READ showsBack NOTIFY changed)
  Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY changed)
  Q_PROPERTY(QString continueSymbol READ continueSymbol NOTIFY changed)
  Q_PROPERTY(bool continueIsLaunch READ continueIsLaunch NOTIFY changed)
  // One map per origin card: id, title, subtitle, iconName, isPrivacySafe,
  // badge ("" for none), selected.
  Q_PROPERTY(QVariantList originCards READ originCards NOTIFY changed)
  Q_PROPERTY(QString selectedOriginID READ selectedOriginID NOTIFY changed)
  Q_PROPERTY(QString summaryOriginValue READ summaryOriginValue NOTIFY changed)
  Q_PROPERTY(QString summaryOriginSymbol READ summaryOriginSymbol NOTIFY changed)
  Q_PROPERTY(QString summaryPlaystyleValue READ summaryPlaystyleValue NOTIFY changed)
  Q_PROPERTY(QString summaryPlaystyleSymbol READ summaryPlaystyleSymbol NOTIFY changed)
  Q_PROPERTY(QString summaryBalanceValue READ summaryBalanceValue CONSTANT)

 public:
  explicit OnboardingFlowPresenter(QObject* parent = nullptr);

  int stepIndex() const { return stepIndex_; }
  int stepCount() const { return onboardingStepCount; }
  bool showsBack() const { return stepIndex_ > 0; }
  QString continueLabel() const;
  QString continueSymbol() const;
  bool continueIsLaunch() const { return onboardingContinueFace(stepIndex_).isLaunch; }
  QVariantList originCards() const;
  QString selectedOriginID() const;
  const std::optional<SafeOriginOption>& selectedOrigin() const { return selected_; }
  const std::vector<SafeOriginOption>& options() const { return options_; }
  QString summaryOriginValue() const;
  QString summaryOriginSymbol() const;
  QString summaryPlaystyleValue() const;
  QString summaryPlaystyleSymbol() const;
  QString summaryBalanceValue() const { return QString::fromUtf8(summaryStartingBalance); }

  Q_INVOKABLE void back();
  // On the summary: places the Home Base, switches the flow off and asks
  // the sheet to close; before it: the next step (leaving the origin step
  // hands the chosen origin to the view model, leaving the playstyle step
  // stores the marked style when it is not the stored one).
  Q_INVOKABLE void goOn();
  // A tap on the card of the list currently drawn; out of range does nothing.
  Q_INVOKABLE void tapOrigin(int index);
  // The playstyle the playstyle step shows marked; out of range does nothing.
  Q_INVOKABLE void markPlaystyle(int style);

 Q_SIGNALS:
  void dismissRequested();

 protected:
  void recompute(const GameViewState& state) override;
  std::vector<QMetaObject::Connection> watchServices(const ProgramServices& services) override;
  void clear() override;

 private:
  int stepIndex_ = 0;
  std::vector<SafeOriginOption> options_;
  std::optional<SafeOriginOption> selected_;
  bool preselected_ = false;
  // Set once the marked proposal went to the view model (a tap, or leaving
  // the origin step): the list then lies around it and it stays as it was.
  bool originHandedOver_ = false;
  std::optional<Playstyle> storedPlaystyle_;
  std::optional<Playstyle> markedPlaystyle_;
};

}  // namespace tilora::app
