// Provisional, suggested and chosen display names; see display_names.hpp.
#include "app/viewmodel/sync/display_names.hpp"

#include <QtGlobal>
#include <algorithm>
#include <cctype>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "app/viewmodel/sync/server_writes.hpp"
#include "app/viewmodel/sync/tile_upload_queue.hpp"
#include "core/backend/supabase_service_status.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora::app {
namespace {

// Resolves which name the local player goes by and takes a wished name through validation, a
// backend check and storage. The provisional name is sought in memory, then in the preferences,
// and generated last. A confirmation is a chain of callbacks under one task generation: check,
// player row, tiles if still due, local storage, then a pull when connected, with the reply given
// at the step that ends it. Values the worker calls need from the host are read beforehand and
// captured by copy, and exceptions from the name calls become a status.
const std::string namesLocalID(GameWorldEngine::localPlayerID);

// Returns the validator's normalised form, which can differ from the text passed in. An absent
// name and a rejected one both give nullopt, so callers simply move on to their next source.
std::optional<std::string> validName(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  return PlayerDisplayNameValidator::validate(*name).normalizedValue();
}

constexpr const char* unreachableText = "the game server can't be reached right now. Try again in a moment.";

// The detail goes to the log only, and the player sees the fixed text. It is logged through "%s"
// so that a percent sign in the detail is not read as a format directive.
DisplayNameAvailabilityStatus unreachable(const std::string& detail) {
  qWarning("Display name request failed: %s", detail.c_str());
  return DisplayNameAvailabilityStatus::networkError(unreachableText);
}

// What a failed name call means to the player: a taken name, or a short line
// (the failure's own words go to the log).
DisplayNameAvailabilityStatus failureStatus(const std::exception& error) {
  if (const auto* service = dynamic_cast<const SupabaseServiceError*>(&error)) {
    if (const auto* taken = std::get_if<SupabaseServiceError::DisplayNameTaken>(&service->value())) {
      return DisplayNameAvailabilityStatus::taken(taken->name);
    }
  }
  return unreachable(error.what());
}

// The size test comes first because this form of std::equal reads as many characters from b as a
// has. "PLAYER" matches "Player", while "Player1" fails on length, 7 against 6. The lambda takes
// unsigned char since std::tolower is undefined for negative values other than EOF.
bool equalsIgnoringCase(const std::string& a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

std::string DisplayNames::ensureProvisionalDisplayName() {
  if (const auto held = validName(host_.provisionalPlayerDisplayName())) return *held;
  // A stored name that no longer passes the validator is treated as missing and is overwritten by
  // the generated one below.
  if (const auto stored = validName(host_.preferences().stringWithLegacyFallback(DisplayNameKeys::provisional))) {
    host_.setProvisionalPlayerDisplayName(*stored);
    return *stored;
  }
  const std::string generated = PlayerDisplayNameValidator::generateProvisionalName(host_.baseDeviceUUID());
  // Memory is set before the preferences are written, so a failed write still leaves later calls
  // in this run with the same name.
  host_.setProvisionalPlayerDisplayName(generated);
  try {
    host_.preferences().setString(DisplayNameKeys::provisional, generated);
  } catch (const PreferenceWriteError&) {
    // Kept for this run; the next run makes the same name from the identity.
  }
  return generated;
}

std::string DisplayNames::remoteDisplayName() {
  // An empty chosen name counts as none, so the backend is given the provisional name instead of a
  // blank one.
  if (const auto chosen = host_.chosenPlayerDisplayName(); chosen && !chosen->empty()) return *chosen;
  return ensureProvisionalDisplayName();
}

std::string DisplayNames::suggestedPlayerDisplayName() const {
  if (const auto chosen = host_.chosenPlayerDisplayName(); chosen && !chosen->empty()) return *chosen;
  // The comparison is made on the raw alias, before validation. Unlike remoteDisplayName, this
  // path neither generates nor stores a name, so it can end with an empty suggestion.
  if (const auto alias = host_.gameCenterAlias(); alias && !equalsIgnoringCase(*alias, "Player")) {
    if (const auto valid = validName(*alias)) return *valid;
  }
  return {};
}

void DisplayNames::openDisplayNameEditor() {
  host_.setDisplayNamePrompt(true, host_.chosenPlayerDisplayName().has_value());
}

bool DisplayNames::isServerSetUp() {
  const auto client = host_.serviceClient();
  // A null client ends the test before its config is read. True says that a backend is configured,
  // not that it answers.
  return client && LiveWorldSync::isConfiguredBackend(client->config());
}

void DisplayNames::checkDisplayNameAvailability(const std::string& name, Answer answer) {
  const auto normalized = PlayerDisplayNameValidator::validate(name).normalizedValue();
  if (!normalized) {
    answer(DisplayNameAvailabilityStatus::invalid(
        PlayerDisplayNameValidator::validate(name).errorMessage().value_or(std::string())));
    return;
  }
  // Nothing to ask: said before anything is sent.
  if (!isServerSetUp()) return answer(DisplayNameAvailabilityStatus::unchecked(*normalized));
  tasks_.run(
      [name = *normalized, self = host_.persistentRemotePlayerID()](SupabaseGameServiceClient& client) {
        // Exceptions are caught inside the worker call because failureStatus needs their type to
        // tell a taken name from other failures. Once a failure arrives through the outcome, only
        // its text is left, and it can only be reported as unreachable.
        try {
          return client.isDisplayNameAvailable(name, self) ? DisplayNameAvailabilityStatus::available(name)
                                                            : DisplayNameAvailabilityStatus::taken(name);
        } catch (const std::exception& error) {
          return failureStatus(error);
        }
      },
      [answer = std::move(answer)](BackendOutcome<DisplayNameAvailabilityStatus> outcome) {
        answer(outcome.ok() ? *outcome.value : unreachable(outcome.error));
      });
}

void DisplayNames::confirmPlayerDisplayName(const std::string& name, Answer answer) {
  const auto validation = PlayerDisplayNameValidator::validate(name);
  const auto normalized = validation.normalizedValue();
  if (!normalized) {
    answer(DisplayNameAvailabilityStatus::invalid(validation.errorMessage().value_or(std::string())));
    return;
  }
  // Without a server the name is the player's on this device.
  if (!isServerSetUp()) {
    storeConfirmedName(*normalized);
    return answer(DisplayNameAvailabilityStatus::available(*normalized));
  }
  // One generation is read here and passed to the check, the row write and the tile upload, so all
  // of them belong to the same backend state. Reading it again at a later step would let a
  // confirmation begun before a wipe carry on after it.
  const int generation = tasks_.generation();
  // The callback is moved into shared storage once, because several nested lambdas may each be the
  // one that has to reply.
  auto reply = std::make_shared<Answer>(std::move(answer));
  tasks_.run(
      generation,
      [chosen = *normalized, self = host_.persistentRemotePlayerID()](SupabaseGameServiceClient& client) {
        try {
          return client.isDisplayNameAvailable(chosen, self) ? DisplayNameAvailabilityStatus::available(chosen)
                                                              : DisplayNameAvailabilityStatus::taken(chosen);
        } catch (const std::exception& error) {
          return failureStatus(error);
        }
      },
      [this, generation, reply, chosen = *normalized](BackendOutcome<DisplayNameAvailabilityStatus> checked) {
        if (!checked.ok()) return (*reply)(unreachable(checked.error));
        // Going on requires exactly `available`. A taken name or a failure caught in the worker is
        // handed to the caller unchanged, and nothing has been written at this point.
        if (checked.value->kind != DisplayNameAvailabilityStatus::Kind::available) return (*reply)(*checked.value);

        // The row as it stands once the name is known to be free.
        PlayerRowArguments row = playerRowArguments(host_);
        row.username = chosen;
        row.factionName = chosen;
        row.clearHomeCoordinate = host_.isPlacingHomeBase();
        // Karma is emptied here, as it is for submitted commands, so neither path hands a karma
        // value to the player upsert.
        row.diplomacyKarma = std::nullopt;
        tasks_.run(
            generation,
            [row](SupabaseGameServiceClient& client) -> std::optional<DisplayNameAvailabilityStatus> {
              try {
                row.upsert(client);
                return std::nullopt;
              } catch (const std::exception& error) {
                return failureStatus(error);
              }
            },
            [this, generation, reply, chosen](BackendOutcome<std::optional<DisplayNameAvailabilityStatus>> written) {
              if (!written.ok()) return (*reply)(unreachable(written.error));
              // An engaged inner optional is the failure of the row write, and nullopt means
              // success. The name can still turn out taken here if someone claimed it between the
              // check and the write.
              if (*written.value) return (*reply)(**written.value);

              // Shared by the path that skips the tiles and the one that uploads them. The
              // generation is tested again before anything is stored, so a wipe during the upload
              // cannot bring the old name back. When connected, the reply waits for the pull to
              // finish.
              const auto finish = [this, generation, reply, chosen] {
                if (!tasks_.isCurrent(generation)) return;
                storeConfirmedName(chosen);
                if (host_.isServerConnected()) {
                  host_.pullPlayersAndShardTiles(activeCanonicalShardID(host_), false, false, [reply, chosen] {
                    (*reply)(DisplayNameAvailabilityStatus::available(chosen));
                  });
                } else {
                  (*reply)(DisplayNameAvailabilityStatus::available(chosen));
                }
              };
              if (host_.isPlacingHomeBase() || host_.hasCompletedInitialServerUpload()) return finish();
              // The owned tiles go up once, a chunk per request; a failed
              // chunk is passed over.
              const CanonicalFrame frame = canonicalFrame(host_);
              const Date now = host_.clock().now();
              std::vector<BackendCall> rows;
              std::vector<SupabaseHexTileRow> chunk;
              const auto flush = [&] {
                if (chunk.empty()) return;
                rows.push_back([chunk = std::move(chunk)](SupabaseGameServiceClient& client) {
                  client.upsertTileRows(chunk);
                });
                // A moved-from vector is valid but its contents are unspecified, so it is cleared
                // before more rows are added.
                chunk.clear();
              };
              for (const HexTile& tile : host_.engine().ownedTiles(namesLocalID)) {
                chunk.push_back(canonicalRow(tile, frame, now));
                if (chunk.size() == TileUploadQueue::chunkRows) flush();
              }
              // Sends the remainder. With chunkRows + 1 tiles the loop flushes one full chunk and
              // this call adds a chunk of one row; with an exact multiple the chunk is empty and
              // no request is added.
              flush();
              // Read before `rows` is moved away. With no owned tiles the flag is set to false, so
              // a later confirmation tries the upload again.
              const bool any = !rows.empty();
              tasks_.runInTurn(generation, std::move(rows), [this, any, finish] {
                host_.setHasCompletedInitialServerUpload(any);
                finish();
              });
            });
      });
}

void DisplayNames::storeConfirmedName(const std::string& name) {
  PreferenceStore& preferences = host_.preferences();
  try {
    // The chosen name is written before the provisional keys are removed. If this write throws,
    // both removals are skipped and the next run still finds its provisional name.
    preferences.setString(DisplayNameKeys::chosen, name);
    preferences.remove(DisplayNameKeys::provisional);
    preferences.remove(DisplayNameKeys::legacyProvisional);
  } catch (const PreferenceWriteError&) {
    // The server has the name; this run keeps it in memory.
  }
  host_.setProvisionalPlayerDisplayName(std::nullopt);
  host_.setChosenPlayerDisplayName(name);
  host_.setHasRegisteredPlayerOnServer(true);
  GameWorldEngine& engine = host_.engine();
  if (const auto found = engine.players().find(namesLocalID); found != engine.players().end()) {
    // The player is copied, renamed and handed back through registerPlayer, so the engine takes
    // the change by its own route. Without a local player in the engine, neither this nor the
    // snapshot happens.
    PlayerState player = found->second;
    player.displayName = name;
    engine.registerPlayer(player);
    host_.saveWorldSnapshot();
  }
  host_.setDisplayNamePrompt(false, false);
  host_.setStatusBanner("🪪 Player name set: " + name);
  host_.scheduleBannerDismissal();
  host_.bumpStateVersion();
  host_.bumpPresenceRevision();
}

}  // namespace tilora::app
