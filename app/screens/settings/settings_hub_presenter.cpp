// The settings hub's rows, search and footer; see settings_hub_presenter.hpp.
#include "app/screens/settings/settings_hub_presenter.hpp"

#include <QClipboard>
#include <QGuiApplication>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/program_services.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/shell_view_model.hpp"

#include "app/services/account/account_link.hpp"
#include "app/services/haptics/tactile_feedback.hpp"
#include "core/model/app_version.hpp"

namespace tilora::app {

namespace {
// Supplies the settings hub with its page rows, search results and footer actions. A category gets
// its text, icon and tint from settingsCategoryRow, both in the page list and beside a search
// result, so the two agree. SettingsSearchModel stores the matches when the query changes and
// works out their category face on each read. SettingsHubPresenter stores no rows: it builds them
// from the view model when asked, and rowsChanged tells QML to ask again.
QString hubText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An unset tint still goes out as an empty string, so QML finds all six keys in every row.
QVariantMap toMap(const SettingsPageRow& row) {
  return {{"destination", QString::fromStdString(row.destination)},
          {"title", QString::fromStdString(row.title)},
          {"subtitle", QString::fromStdString(row.subtitle)},
          {"icon", QString::fromStdString(row.icon)},
          {"tintRole", QString::fromStdString(row.tintRole)},
          {"tintHex", QString::fromStdString(row.tintHex)}};
}
}  // namespace

// Only the online row carries tintHex; when the passed colour is empty, its tintRole applies. The
// switch has no default, so a category added without a case would get an empty tintRole.
SettingsPageRow settingsCategoryRow(SettingsCategory category, const std::string& localFactionColorHex) {
  SettingsPageRow row{std::string(rawValue(category)), std::string(title(category)), std::string(subtitle(category)),
                      std::string(systemImage(category)), "", ""};
  switch (category) {
    case SettingsCategory::general: row.tintRole = "diplomaticTeal"; break;
    case SettingsCategory::accessibility: row.tintRole = "settlerIndigo"; break;
    case SettingsCategory::interface: row.tintRole = "electricCyanText"; break;
    case SettingsCategory::online:
      row.tintRole = "electricCyan";
      row.tintHex = localFactionColorHex;
      break;
    case SettingsCategory::experience: row.tintRole = "strideEmerald"; break;
  }
  return row;
}

// The last two rows are not categories, so their destinations are plain page names. With the five
// categories this gives six rows, or seven for an authorized developer.
std::vector<SettingsPageRow> settingsPageRows(bool developerAuthorized, const std::string& localFactionColorHex) {
  std::vector<SettingsPageRow> rows;
  for (SettingsCategory category : allCases<SettingsCategory>()) {
    rows.push_back(settingsCategoryRow(category, localFactionColorHex));
  }
  rows.push_back({"controls", "Controls & Keybindings", "Hex cluster shortcuts, presets, mouse & custom keys",
                  "keyboard.fill", "electricCyanText", ""});
  if (developerAuthorized) {
    rows.push_back({"developerTools", "Developer Tools", "Simulation, FPS overlay & local data resets",
                    "wrench.and.screwdriver.fill", "sovereignGold", ""});
  }
  return rows;
}

// Trimming serves this test alone: "  " is not a search, " map " is, and the query keeps its
// blanks.
bool isSettingsSearchActive(const QString& query) { return !query.trimmed().isEmpty(); }

namespace ClipboardHelper {
void copy(const QString& hubText) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  clipboard->clear();
  clipboard->setText(hubText);
}
}  // namespace ClipboardHelper

// ---- Search ------------------------------------------------------------------

SettingsSearchModel::SettingsSearchModel(QObject* parent) : QAbstractListModel(parent) {}

void SettingsSearchModel::setQuery(const QString& query) {
  // Setting the same text again must not reset the model, since a reset makes attached views
  // rebuild their rows.
  if (query == query_) return;
  // The matches are replaced as a whole, so both members change inside the reset and no view pairs
  // old row numbers with new items.
  beginResetModel();
  query_ = query;
  // The untrimmed text: the catalogue trims and splits it itself.
  items_ = GameSettingsCatalog::search(query_.toStdString());
  endResetModel();
  // Sent after the reset has ended: count and isSearching also notify through this signal, and
  // their readers must find the new items.
  Q_EMIT queryChanged();
}

void SettingsSearchModel::setLocalFactionColorHex(const QString& hex) {
  if (hex == localFactionColorHex_) return;
  localFactionColorHex_ = hex;
  // An empty list has no first or last row to name. With three matches the range is rows 0 to 2,
  // and only the hex role is announced because no other role depends on this colour.
  if (!items_.empty()) Q_EMIT dataChanged(index(0), index(count() - 1), {TintHexRole});
  Q_EMIT localFactionColorHexChanged();
}

// The list is flat, so a valid parent, which is itself a row, has no children.
int SettingsSearchModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant SettingsSearchModel::data(const QModelIndex& index, int role) const {
  // A stale or foreign index gets an empty QVariant instead of reaching past the end of items_.
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const SettingsSearchItem& item = items_[static_cast<std::size_t>(index.row())];
  const SettingsPageRow face = settingsCategoryRow(item.category, localFactionColorHex_.toStdString());
  switch (role) {
    case ItemIdRole: return QString::fromStdString(item.id);
    case TitleRole: return QString::fromStdString(item.title);
    case SubtitleRole: return QString::fromStdString(item.subtitle);
    // The same raw value that the category's page row has as its destination.
    case CategoryRole: return QString::fromStdString(face.destination);
    case CategoryTitleRole: return QString::fromStdString(face.title);
    case IconRole: return QString::fromStdString(face.icon);
    case TintRoleRole: return QString::fromStdString(face.tintRole);
    case TintHexRole: return QString::fromStdString(face.tintHex);
    default: return {};
  }
}

// Delegates read roles by these names, so a new role needs an entry here as well as a case in
// data().
QHash<int, QByteArray> SettingsSearchModel::roleNames() const {
  return {{ItemIdRole, "itemId"},     {TitleRole, "title"},         {SubtitleRole, "subtitle"},
          {CategoryRole, "category"}, {CategoryTitleRole, "categoryTitle"}, {IconRole, "icon"},
          {TintRoleRole, "tintRole"}, {TintHexRole, "tintHex"}};
}

// ---- Hub -----------------------------------------------------------------------

SettingsHubPresenter::SettingsHubPresenter(QObject* parent) : QObject(parent) {}

GameViewState* SettingsHubPresenter::viewModel() const { return viewModel_; }
// Callers test viewModel_ before they use the result, which turns null when the view model is
// destroyed.
const GameViewState* SettingsHubPresenter::state() const { return viewModel_.data(); }

void SettingsHubPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  // The old view model's connections go first, or it would keep sending rowsChanged after being
  // replaced. On the first call both handles are empty and disconnecting them does nothing.
  disconnect(versionConnection_);
  disconnect(accountConnection_);
  viewModel_ = viewModel;
  if (viewModel_) {
    // The developer rows follow the linked account.
    accountConnection_ = connect(state()->programServices().accounts, &AccountLink::sessionChanged, this,
                                 &SettingsHubPresenter::rowsChanged);
    versionConnection_ = connect(viewModel_, &GameViewState::fieldPublished, this, [this](ViewField field) {
      // Other published fields are ignored, so the rows are not rebuilt for them; the navigation
      // stage matters to the exit button.
      if (field == ViewField::stateVersion || field == ViewField::navigationStage) Q_EMIT rowsChanged();
    });
  }
  Q_EMIT viewModelChanged();
  // Sent for a null view model too, as the developer row, colour and exit button then fall away.
  Q_EMIT rowsChanged();
}

TactileFeedback* SettingsHubPresenter::tactile() const { return tactileFor(tactile_, viewModel_); }

// Without a view model the && stops before the account service is touched, leaving the ordinary
// rows with an empty colour.
QVariantList SettingsHubPresenter::pageRows() const {
  QVariantList out;
  for (const auto& row :
       settingsPageRows(viewModel_ && state()->programServices().accounts->isDeveloperAuthorized(),
                        localFactionColorHex().toStdString())) {
    out.push_back(toMap(row));
  }
  return out;
}

bool SettingsHubPresenter::showsExitButton() const {
  return viewModel_ && isInGame(state()->navigationStage());
}

QString SettingsHubPresenter::localFactionColorHex() const {
  return viewModel_ ? QString::fromStdString(state()->localFactionColorHex()) : QString();
}

QString SettingsHubPresenter::versionTitle() const { return hubText(AppVersion::titleDisplay); }
QString SettingsHubPresenter::versionSubtitle() const { return hubText(AppVersion::buildSubtitle); }

void SettingsHubPresenter::playSelectionCue() {
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
}

// Copies a fuller text than the footer's title and subtitle show. Only the banner needs a view
// model.
void SettingsHubPresenter::copyVersionInfo() {
  ClipboardHelper::copy(hubText(AppVersion::fullDisplayWithTimestamp));
  if (viewModel_) viewModel_->sheets().setStatusBanner("Copied version info to clipboard");
  playSelectionCue();
}

// No taps are counted here: a single call passes the unlock on, so the caller does the counting.
void SettingsHubPresenter::unlockDeveloperMode() {
  if (viewModel_) viewModel_->shell().unlockDeveloperMode();
}

void SettingsHubPresenter::exitToHomeMenu() {
  if (viewModel_) viewModel_->shell().returnToHomeHub();
}

}  // namespace tilora::app
