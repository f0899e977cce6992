#pragma once
// What the settings hub shows and does: its list of pages (the developer
// page only for an allow-listed account), the search results over the
// core's settings catalogue, the exit button's presence, the version
// footer's copy and its seven-tap unlock. The hub's QML lays these out and
// pushes the pages.
#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "core/clientmodels/settings_search_catalog.hpp"

namespace tilora::app {

class GameViewState;

class TactileFeedback;

// One row of the page list, or the category face of a search result.
// `tintRole` names a palette role; `tintHex`, when set, wins over it (the
// Online & Profile row takes the player's faction colour).
struct SettingsPageRow {
  std::string destination;  // a category's raw value, "controls" or "developerTools"
  std::string title;
  std::string subtitle;
  std::string icon;
  std::string tintRole;
  std::string tintHex;
  bool operator==(const SettingsPageRow&) const = default;
};

SettingsPageRow settingsCategoryRow(SettingsCategory category, const std::string& localFactionColorHex);
// The five categories, then Controls, then Developer Tools when allowed.
std::vector<SettingsPageRow> settingsPageRows(bool developerAuthorized, const std::string& localFactionColorHex);
// The hub searches only once the query has more than blanks.
bool isSettingsSearchActive(const QString& query);

// Puts `text` on the clipboard in place of whatever was there.
namespace ClipboardHelper {
void copy(const QString& text);
}

// The search results of the hub, in catalogue order, recomputed on every
// change of the query (the catalogue is a short fixed list).
class SettingsSearchModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  Q_PROPERTY(bool isSearching READ isSearching NOTIFY queryChanged)
  Q_PROPERTY(int count READ count NOTIFY queryChanged)
  Q_PROPERTY(QString localFactionColorHex READ localFactionColorHex WRITE setLocalFactionColorHex NOTIFY
                 localFactionColorHexChanged)

 public:
  enum Role {
    ItemIdRole = Qt::UserRole + 1,
    TitleRole,
    SubtitleRole,
    CategoryRole,
    CategoryTitleRole,
    IconRole,
    TintRoleRole,
    TintHexRole,
  };

  explicit SettingsSearchModel(QObject* parent = nullptr);

  QString query() const { return query_; }
  void setQuery(const QString& query);
  bool isSearching() const { return isSettingsSearchActive(query_); }
  int count() const { return static_cast<int>(items_.size()); }
  QString localFactionColorHex() const { return localFactionColorHex_; }
  void setLocalFactionColorHex(const QString& hex);
  const std::vector<SettingsSearchItem>& items() const { return items_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void queryChanged();
  void localFactionColorHexChanged();

 private:
  QString query_;
  QString localFactionColorHex_;
  std::vector<SettingsSearchItem> items_;
};

class SettingsHubPresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(QVariantList pageRows READ pageRows NOTIFY rowsChanged)
  Q_PROPERTY(bool showsExitButton READ showsExitButton NOTIFY rowsChanged)
  Q_PROPERTY(QString localFactionColorHex READ localFactionColorHex NOTIFY rowsChanged)
  Q_PROPERTY(QString versionTitle READ versionTitle CONSTANT)
  Q_PROPERTY(QString versionSubtitle READ versionSubtitle CONSTANT)

 public:
  explicit SettingsHubPresenter(QObject* parent = nullptr);
  void setTactileService(TactileFeedback* service) { tactile_ = service; }

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);
  // Read again on each call: the gate follows the account service.
  QVariantList pageRows() const;
  bool showsExitButton() const;
  QString localFactionColorHex() const;
  QString versionTitle() const;
  QString versionSubtitle() const;

  // The generic pulse when haptics are on.
  Q_INVOKABLE void playSelectionCue();
  // The footer: the full version text to the clipboard, the banner, the cue.
  Q_INVOKABLE void copyVersionInfo();
  // Seven taps on the footer.
  Q_INVOKABLE void unlockDeveloperMode();
  // Called after the hub has closed itself.
  Q_INVOKABLE void exitToHomeMenu();

 Q_SIGNALS:
  void viewModelChanged();
  void rowsChanged();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  TactileFeedback* tactile() const;

  QPointer<GameViewState> viewModel_;
  QMetaObject::Connection versionConnection_;
  QMetaObject::Connection accountConnection_;
  TactileFeedback* tactile_ = nullptr;
};

}  // namespace tilora::app
