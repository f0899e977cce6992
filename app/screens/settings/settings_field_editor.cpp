// The settings record's fields by key; see settings_field_editor.hpp.
#include "app/screens/settings/settings_field_editor.hpp"

#include <functional>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/program_services.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"

#include "app/services/haptics/tactile_feedback.hpp"

namespace tilora::app {
namespace {

// Maps string keys to the members of a GameSettings record, so generic controls can read, write
// and list choices without knowing the types. One static table holds, for each key, its accessors,
// its cue and whether it is a graphics knob; the free functions look a key up there, and
// SettingsFieldEditor applies them to the view model's record. A write copies the record, changes
// the copy and hands it back whole. Cues have two paths: an unwatched key is cued by the write
// itself, a watched one when a new state version shows a different value.
struct Field {
  std::string_view key;
  std::function<QVariant(const GameSettings&)> get;
  // False when the value does not fit the field.
  std::function<bool(GameSettings&, const QVariant&)> set;
  SettingsCue cue = SettingsCue::none;
  bool graphicsKnob = false;
  std::function<QVariantList()> options;
};

QString fieldText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Builds an on/off field from one accessor. The accessor is a generic lambda returning a
// reference, so the same one reads a const record and assigns into a mutable one.
template <class Member>
Field flag(std::string_view key, Member member, bool knob = false) {
  return {key, [member](const GameSettings& s) { return QVariant(std::invoke(member, s)); },
          [member](GameSettings& s, const QVariant& v) {
            // Only a real bool is accepted. QVariant would also convert numbers and text, so
            // without this check a 1 or a "true" would slip through toBool().
            if (v.typeId() != QMetaType::Bool) return false;
            std::invoke(member, s) = v.toBool();
            return true;
          },
          SettingsCue::none, knob, {}};
}

// A choice stored as its raw text; the segment texts come from `describe`.
template <class E, class Member>
Field choice(std::string_view key, Member member, SettingsCue cue, std::function<QVariantMap(E)> describe) {
  return {key, [member](const GameSettings& s) { return QVariant(fieldText(rawValue(std::invoke(member, s)))); },
          [member](GameSettings& s, const QVariant& v) {
            // The value must be the raw text of a case. A variant that does not convert to text
            // becomes an empty string and is parsed like any other text; a failed parse leaves the
            // record untouched.
            const auto parsed = enumFromRawValue<E>(v.toString().toStdString());
            if (!parsed) return false;
            std::invoke(member, s) = *parsed;
            return true;
          },
          cue, false,
          [describe] {
            QVariantList out;
            for (E e : allCases<E>()) {
              QVariantMap option = describe(e);
              // The id is the same text the getter returns, which is how currentOption() finds the
              // chosen entry. It is added after `describe`, so it would replace an id set there.
              option.insert("id", fieldText(rawValue(e)));
              out.push_back(option);
            }
            return out;
          }};
}

// The badge text may equal the label: fields without a separate short form pass the same name for
// both.
QVariantMap labelled(std::string_view label, std::string_view badge, std::string_view description) {
  return {{"label", fieldText(label)}, {"badge", fieldText(badge)}, {"description", fieldText(description)}};
}

const std::vector<Field>& fields() {
  using S = GameSettings;
  // Built once, at first use, and not changed after, so pointers into it from find() stay valid.
  // The keys are views of string literals and need no owner.
  static const std::vector<Field> table = [] {
    std::vector<Field> t;
    t.push_back(flag("general.walkAutoClaimUnderfoot", [](auto& s) -> auto& { return s.general.walkAutoClaimUnderfoot; }));
    t.push_back(flag("general.walkAutoFollowCamera", [](auto& s) -> auto& { return s.general.walkAutoFollowCamera; }));
    t.push_back(flag("general.confirmWarDeclaration", [](auto& s) -> auto& { return s.general.confirmWarDeclaration; }));
    t.push_back(
        flag("general.confirmDemolishBuilding", [](auto& s) -> auto& { return s.general.confirmDemolishBuilding; }));

    t.push_back(choice<ColorblindPaletteMode>(
        "accessibility.colorblindMode", [](auto& s) -> auto& { return s.accessibility.colorblindMode; },
        SettingsCue::generic, [](ColorblindPaletteMode m) {
          // Besides the three usual texts, each palette option carries its four colours, so a
          // preview can be drawn from the option alone.
          QVariantMap o = labelled(shortLabel(m), displayName(m), description(m));
          o.insert("hostile", fieldText(hostileColorHex(m)));
          o.insert("ally", fieldText(allyColorHex(m)));
          o.insert("neutral", fieldText(neutralColorHex(m)));
          o.insert("walk", fieldText(walkTrailColorHex(m)));
          return o;
        }));
    t.push_back(flag("accessibility.reduceMotion", [](auto& s) -> auto& { return s.accessibility.reduceMotion; }));
    t.push_back(
        flag("accessibility.highContrastBorders", [](auto& s) -> auto& { return s.accessibility.highContrastBorders; }));
    t.push_back(choice<HUDScaleOption>(
        "accessibility.hudScale", [](auto& s) -> auto& { return s.accessibility.hudScale; }, SettingsCue::generic,
        [](HUDScaleOption o) { return labelled(displayName(o), displayName(o), description(o)); }));
    t.push_back(flag("accessibility.largerTileLabels", [](auto& s) -> auto& { return s.accessibility.largerTileLabels; }));

    t.push_back(flag("interface.showResourceIconsOnMap",
                     [](auto& s) -> auto& { return s.interface.showResourceIconsOnMap; }));
    t.push_back(flag("interface.enableInspectorSwipeGestures",
                     [](auto& s) -> auto& { return s.interface.enableInspectorSwipeGestures; }));
    t.push_back(choice<TileInspectorDefaultMode>(
        "interface.inspectorDefaultMode", [](auto& s) -> auto& { return s.interface.inspectorDefaultMode; },
        SettingsCue::generic,
        [](TileInspectorDefaultMode m) { return labelled(displayName(m), displayName(m), description(m)); }));
    t.push_back(flag("interface.showCameraPitchShortcut",
                     [](auto& s) -> auto& { return s.interface.showCameraPitchShortcut; }));
    t.push_back(flag("interface.showBuildWatermark", [](auto& s) -> auto& { return s.interface.showBuildWatermark; }));

    // Readable and listable, but its setter refuses every value, so withSettingsField() returns
    // nothing for this key. The stored preset can still change here as a side effect of a knob,
    // through the sync after the set.
    t.push_back({"experience.graphicsPreset",
                 [](const S& s) { return QVariant(fieldText(rawValue(s.experience.graphicsPreset))); },
                 // Chosen through the preset buttons, which set the knobs too.
                 [](S&, const QVariant&) { return false; }, SettingsCue::none, false,
                 [] {
                   QVariantList out;
                   for (auto p : graphicsQualityPreset::selectablePresets()) {
                     QVariantMap o = labelled(shortLabel(p), displayName(p), description(p));
                     o.insert("id", fieldText(rawValue(p)));
                     out.push_back(o);
                   }
                   return out;
                 }});
    // Written out by hand because its raw value is a number, while choice() stores and parses
    // text.
    t.push_back({"experience.frameRateCap",
                 [](const S& s) { return QVariant(static_cast<int>(rawValue(s.experience.frameRateCap))); },
                 [](S& s, const QVariant& v) {
                   bool ok = false;
                   const int rate = v.toInt(&ok);
                   // Two checks: the variant must convert to an int, and that int must be a known
                   // cap. Text such as "abc" fails the first, a number that matches no cap the
                   // second.
                   const auto cap = ok ? frameRateCap::fromRawValue(rate) : std::nullopt;
                   if (!cap) return false;
                   s.experience.frameRateCap = *cap;
                   return true;
                 },
                 SettingsCue::generic, true,
                 [] {
                   QVariantList out;
                   for (auto cap : frameRateCap::allCases()) {
                     QVariantMap o = labelled(displayName(cap), displayName(cap), "");
                     // An int, like the getter's result, so the two compare equal in
                     // currentOption().
                     o.insert("id", static_cast<int>(rawValue(cap)));
                     out.push_back(o);
                   }
                   return out;
                 }});
    // The trailing true marks a graphics knob: setting it also triggers the preset sync. The
    // frame-rate cap and the ambient animations are marked too.
    t.push_back(flag("experience.shadowsEnabled", [](auto& s) -> auto& { return s.experience.shadowsEnabled; }, true));
    t.push_back(flag("experience.ambientAnimationsEnabled",
                     [](auto& s) -> auto& { return s.experience.ambientAnimationsEnabled; }, true));
    t.push_back(choice<PrismHeightScale>(
        "experience.prismHeightScale", [](auto& s) -> auto& { return s.experience.prismHeightScale; },
        SettingsCue::generic, [](PrismHeightScale p) { return labelled(displayName(p), displayName(p), ""); }));
    // The one field with the level-change cue, so a new intensity is answered by the test pulse
    // instead of the selection one.
    t.push_back(choice<HapticIntensity>(
        "experience.hapticIntensity", [](auto& s) -> auto& { return s.experience.hapticIntensity; },
        SettingsCue::levelChange, [](HapticIntensity h) { return labelled(displayName(h), displayName(h), ""); }));
    t.push_back(flag("experience.uiClickSoundsEnabled",
                     [](auto& s) -> auto& { return s.experience.uiClickSoundsEnabled; }));
    t.push_back(flag("experience.combatAlertSoundsEnabled",
                     [](auto& s) -> auto& { return s.experience.combatAlertSoundsEnabled; }));
    return t;
  }();
  return table;
}

// A linear scan that returns null for an unknown key; each caller turns that into its own empty
// result.
const Field* find(std::string_view key) {
  for (const auto& f : fields()) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

}  // namespace

// The keys come in table order, gathered once since the table is fixed.
const std::vector<std::string_view>& settingsFieldKeys() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> out;
    for (const auto& f : fields()) out.push_back(f.key);
    return out;
  }();
  return keys;
}

std::optional<QVariant> settingsFieldValue(const GameSettings& settings, std::string_view key) {
  const Field* f = find(key);
  if (!f) return std::nullopt;
  return f->get(settings);
}

// The record is taken by value, so the caller's own is unchanged whatever happens. Nothing is
// returned for an unknown key or a value that does not fit.
std::optional<GameSettings> withSettingsField(GameSettings settings, std::string_view key, const QVariant& value) {
  const Field* f = find(key);
  if (!f || !f->set(settings, value)) return std::nullopt;
  // Must follow the set, so the sync sees the new knob value.
  if (f->graphicsKnob) settings.experience.syncPresetFromCustomKnobs();
  return settings;
}

SettingsCue settingsFieldCue(std::string_view key) {
  const Field* f = find(key);
  return f ? f->cue : SettingsCue::none;
}

QVariantList settingsFieldOptions(std::string_view key) {
  const Field* f = find(key);
  // On/off fields have no options function, and calling an empty std::function throws, so it is
  // tested first.
  return f && f->options ? f->options() : QVariantList{};
}

SettingsFieldEditor::SettingsFieldEditor(QObject* parent) : QObject(parent) {}

GameViewState* SettingsFieldEditor::viewModel() const { return viewModel_; }
const GameViewState* SettingsFieldEditor::state() const { return viewModel_.data(); }

void SettingsFieldEditor::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  // Without this, the previous view model would go on raising the revision and setting off cues.
  disconnect(versionConnection_);
  viewModel_ = viewModel;
  if (viewModel_) {
    versionConnection_ = connect(viewModel_, &GameViewState::fieldPublished, this, [this](ViewField field) {
      if (field != ViewField::stateVersion) return;
      // Compared before the revision is announced, so the cues are settled by the time bindings
      // re-read.
      cueWatchedChanges();
      ++revision_;
      Q_EMIT revisionChanged();
    });
  }
  // Takes the new view model's values as the baseline; otherwise its first state version would cue
  // every watched key that differs from the old one.
  rememberWatched();
  ++revision_;
  Q_EMIT viewModelChanged();
  Q_EMIT revisionChanged();
}

void SettingsFieldEditor::setWatchedKeys(const QStringList& keys) {
  if (keys == watchedKeys_) return;
  watchedKeys_ = keys;
  // Run after the keys are replaced, since the values are kept by position. Starting to watch a
  // key is itself silent.
  rememberWatched();
  Q_EMIT watchedKeysChanged();
}

void SettingsFieldEditor::rememberWatched() {
  // Refilled from scratch to keep one value for each key at the same index, which
  // cueWatchedChanges() relies on. Without a view model the entries are invalid variants.
  watchedValues_.clear();
  for (const auto& key : watchedKeys_) watchedValues_.push_back(value(key));
}

void SettingsFieldEditor::cueWatchedChanges() {
  for (qsizetype i = 0; i < watchedKeys_.size(); ++i) {
    QVariant now = value(watchedKeys_[i]);
    if (now == watchedValues_[i]) continue;
    // Stored before the cue, so one change is cued once. Two watched keys changing in the same
    // version each play their own.
    watchedValues_[i] = std::move(now);
    play(settingsFieldCue(watchedKeys_[i].toStdString()));
  }
}

void SettingsFieldEditor::play(SettingsCue cue) {
  switch (cue) {
    case SettingsCue::generic:
      if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
      break;
    case SettingsCue::levelChange:
      if (TactileFeedback* haptics = tactile()) haptics->triggerTestPulse();
      break;
    case SettingsCue::none: break;
  }
}

TactileFeedback* SettingsFieldEditor::tactile() const { return tactileFor(tactile_, viewModel_); }

// The int is not read; a binding can pass the revision there and so be evaluated again when it
// changes. No view model or an unknown key gives an invalid variant.
QVariant SettingsFieldEditor::value(const QString& key, int) const {
  if (!viewModel_) return {};
  return settingsFieldValue(state()->gameSettings(), key.toStdString()).value_or(QVariant());
}

bool SettingsFieldEditor::setValue(const QString& key, const QVariant& value) {
  if (!viewModel_) return false;
  const std::string name = key.toStdString();
  auto changed = withSettingsField(state()->gameSettings(), name, value);
  // A value that does not fit and one that changes nothing both end here, with no write and no
  // cue. The comparison covers the whole record, so a changed preset counts as well.
  if (!changed || *changed == state()->gameSettings()) return false;
  state()->settings().setGameSettings(std::move(*changed));
  // A watched key is cued by cueWatchedChanges() when the new version arrives; playing here too
  // would double it.
  if (!watchedKeys_.contains(key)) play(settingsFieldCue(name));
  return true;
}

void SettingsFieldEditor::resetCategory(const QString& category) {
  if (!viewModel_) return;
  // An empty category means all settings, whereas a name that does not parse resets nothing.
  if (category.isEmpty()) {
    state()->settings().resetGameSettings(std::nullopt);
    return;
  }
  if (const auto parsed = enumFromRawValue<SettingsCategory>(category.toStdString())) {
    state()->settings().resetGameSettings(*parsed);
  }
}

QVariantList SettingsFieldEditor::options(const QString& key) const { return settingsFieldOptions(key.toStdString()); }

// Finds the entry whose id equals the stored value. On/off fields, unknown keys and a missing view
// model give an empty map.
QVariantMap SettingsFieldEditor::currentOption(const QString& key, int) const {
  const QVariant current = value(key);
  for (const auto& option : options(key)) {
    const QVariantMap map = option.toMap();
    if (map.value("id") == current) return map;
  }
  return {};
}

}  // namespace tilora::app
