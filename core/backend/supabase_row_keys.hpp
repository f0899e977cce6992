/*
 * Defines compile-time character arrays in two namespaces, one for JSON keys and one for table
 * names, with no code that runs. Callers use them as JSON keys, query columns and table arguments,
 * and the text must match the server's spelling exactly, since JSON object lookup is
 * case-sensitive. Being inline, each array is one object shared by the whole program, so a view
 * made from it stays valid for the program's life. Using == on two of these arrays compares
 * addresses, so compare them as std::string_view.
 */
#pragma once
// The JSON keys of the server's rows and action payloads, and the names of
// the tables that hold the rows, each spelt once: the row codecs and field
// tables, the table reads and writes and the client's row conversions name
// them from here. A constant is named as its key. Arrays rather than views,
// so that a name stands wherever its literal did (a `const char*`, a
// `std::string`, a `std::string_view`). scripts/check-row-keys.py fails on a
// literal of one of these in core/backend/ or app/viewmodel/sync/.

namespace tilora {
namespace row_keys {

// The list is in byte order, where capitals sort before the underscore and the underscore before
// small letters: colorHex, color_hex, combatRoll. Keeping that order makes a duplicate easy to
// spot. The array's size counts the closing zero, so sizeof(amount) is 7 for a text of 6
// characters.
inline constexpr char amount[] = "amount";
inline constexpr char arena_radius[] = "arena_radius";
inline constexpr char attackScore[] = "attackScore";
inline constexpr char attackerWon[] = "attackerWon";
inline constexpr char base_improvement[] = "base_improvement";
inline constexpr char borrower_id[] = "borrower_id";
inline constexpr char coalitionAlly[] = "coalitionAlly";
// This and color_hex are two different keys, and a lookup of one does not find the other.
// supabase_row::find can take such a pair as key and twin, reading the twin when the first is
// absent or null.
inline constexpr char colorHex[] = "colorHex";
inline constexpr char color_hex[] = "color_hex";
inline constexpr char combatRoll[] = "combatRoll";
inline constexpr char committedLR[] = "committedLR";
inline constexpr char completed_at[] = "completed_at";
// resetEntireServerWorld filters hex_tiles on this column being non-null, which selects the rows
// without listing their keys.
inline constexpr char coord_id[] = "coord_id";
inline constexpr char created_at[] = "created_at";
inline constexpr char current_turn[] = "current_turn";
// Capitals vary between keys: this one ends in "ID", while envelopeId, itemId, seqId and shardId
// end in "Id". Making them uniform would change the text sent and looked up.
inline constexpr char defenderID[] = "defenderID";
inline constexpr char defenseScore[] = "defenseScore";
inline constexpr char deltaLR[] = "deltaLR";
inline constexpr char destinationQ[] = "destinationQ";
inline constexpr char destinationR[] = "destinationR";
inline constexpr char diplomacy_karma[] = "diplomacy_karma";
inline constexpr char direction[] = "direction";
inline constexpr char display_name[] = "display_name";
inline constexpr char eliminated[] = "eliminated";
inline constexpr char envelopeId[] = "envelopeId";
inline constexpr char era_id[] = "era_id";
inline constexpr char era_score[] = "era_score";
inline constexpr char error[] = "error";
inline constexpr char event[] = "event";
inline constexpr char factionA[] = "factionA";
inline constexpr char factionB[] = "factionB";
// Paired with faction_b: a player can stand in either column, so clearing a player's relations has
// to match both.
inline constexpr char faction_a[] = "faction_a";
inline constexpr char faction_b[] = "faction_b";
inline constexpr char faction_name[] = "faction_name";
inline constexpr char format[] = "format";
inline constexpr char game_center_id[] = "game_center_id";
inline constexpr char home_q[] = "home_q";
inline constexpr char home_r[] = "home_r";
inline constexpr char host_player_id[] = "host_player_id";
// The filter column for the full reset of several tables, but not of each: hex_tiles uses
// coord_id, diplomatic_relations relation_id and world_shards shard_id.
inline constexpr char id[] = "id";
inline constexpr char improvement[] = "improvement";
inline constexpr char intervalTurns[] = "intervalTurns";
inline constexpr char isPrivacySafe[] = "isPrivacySafe";
inline constexpr char is_active[] = "is_active";
inline constexpr char is_ai[] = "is_ai";
inline constexpr char is_privacy_safe[] = "is_privacy_safe";
inline constexpr char is_ready[] = "is_ready";
inline constexpr char itemId[] = "itemId";
inline constexpr char kind[] = "kind";
inline constexpr char landmarks_held[] = "landmarks_held";
inline constexpr char lenderID[] = "lenderID";
// Paired with borrower_id when a player's loans are deleted, whichever side of the loan the player
// is on.
inline constexpr char lender_id[] = "lender_id";
inline constexpr char loanID[] = "loanID";
inline constexpr char lr[] = "lr";
inline constexpr char lrSent[] = "lrSent";
inline constexpr char lr_score[] = "lr_score";
inline constexpr char match_id[] = "match_id";
inline constexpr char max_players[] = "max_players";
inline constexpr char message[] = "message";
inline constexpr char method[] = "method";
inline constexpr char offerID[] = "offerID";
inline constexpr char offeredResources[] = "offeredResources";
inline constexpr char offered_resources[] = "offered_resources";
// Paired with partner_id, so a trade route goes when either of its two sides is cleared.
inline constexpr char owner_id[] = "owner_id";
// A key of its own, not another spelling of shard_id: the prefix is part of the text.
inline constexpr char p_shard_id[] = "p_shard_id";
inline constexpr char partner_id[] = "partner_id";
inline constexpr char payload[] = "payload";
inline constexpr char playerID[] = "playerID";
inline constexpr char player_id[] = "player_id";
inline constexpr char proposer_id[] = "proposer_id";
// Under a using-directive for this namespace, a local variable named q or r hides the constant.
inline constexpr char q[] = "q";
inline constexpr char r[] = "r";
inline constexpr char raiders_cleared[] = "raiders_cleared";
inline constexpr char recipientID[] = "recipientID";
inline constexpr char recipient_id[] = "recipient_id";
inline constexpr char ref[] = "ref";
inline constexpr char region[] = "region";
inline constexpr char relation_id[] = "relation_id";
inline constexpr char requestedQ[] = "requestedQ";
inline constexpr char requestedR[] = "requestedR";
inline constexpr char requestedResources[] = "requestedResources";
inline constexpr char requested_resources[] = "requested_resources";
inline constexpr char reserve_lr[] = "reserve_lr";
inline constexpr char resource_node[] = "resource_node";
inline constexpr char resources[] = "resources";
inline constexpr char season_number[] = "season_number";
inline constexpr char seat_index[] = "seat_index";
inline constexpr char seqId[] = "seqId";
inline constexpr char sequence[] = "sequence";
inline constexpr char shardId[] = "shardId";
inline constexpr char shardSyncTick[] = "shardSyncTick";
inline constexpr char shard_id[] = "shard_id";
inline constexpr char siphon_direction[] = "siphon_direction";
inline constexpr char slot[] = "slot";
inline constexpr char sourceQ[] = "sourceQ";
inline constexpr char sourceR[] = "sourceR";
inline constexpr char spawn_q[] = "spawn_q";
inline constexpr char spawn_r[] = "spawn_r";
inline constexpr char started_at[] = "started_at";
inline constexpr char state_snapshot[] = "state_snapshot";
inline constexpr char status[] = "status";
inline constexpr char stone[] = "stone";
inline constexpr char strength_lr[] = "strength_lr";
inline constexpr char structureTier[] = "structureTier";
inline constexpr char success[] = "success";
inline constexpr char targetFactionID[] = "targetFactionID";
inline constexpr char targetQ[] = "targetQ";
inline constexpr char targetR[] = "targetR";
inline constexpr char target_q[] = "target_q";
inline constexpr char target_r[] = "target_r";
inline constexpr char team_index[] = "team_index";
inline constexpr char tiles_controlled[] = "tiles_controlled";
inline constexpr char topic[] = "topic";
inline constexpr char total_lr[] = "total_lr";
inline constexpr char tradePartner[] = "tradePartner";
inline constexpr char trap_json[] = "trap_json";
inline constexpr char turn_limit[] = "turn_limit";
inline constexpr char turns_played[] = "turns_played";
inline constexpr char unitTier[] = "unitTier";
inline constexpr char unitType[] = "unitType";
inline constexpr char unit_type[] = "unit_type";
inline constexpr char updatedAt[] = "updatedAt";
inline constexpr char updated_at[] = "updated_at";
inline constexpr char username[] = "username";
inline constexpr char variant[] = "variant";
inline constexpr char water[] = "water";
inline constexpr char winProbability[] = "winProbability";
inline constexpr char win_reason[] = "win_reason";
inline constexpr char winner_player_id[] = "winner_player_id";
inline constexpr char winner_team[] = "winner_team";
inline constexpr char wood[] = "wood";
inline constexpr char world_snapshot[] = "world_snapshot";

}  // namespace row_keys

namespace row_tables {

// Filtered by player_id when one player is cleared and by "idempotency_key" when the whole world
// is.
inline constexpr char action_idempotency_log[] = "action_idempotency_log";
inline constexpr char allied_troop_loans[] = "allied_troop_loans";
inline constexpr char diplomatic_relations[] = "diplomatic_relations";
// A missing hex_tiles or players table goes through normal validation in the full reset, which
// passes over the other tables named here when they are missing.
inline constexpr char hex_tiles[] = "hex_tiles";
inline constexpr char players[] = "players";
inline constexpr char raider_camps[] = "raider_camps";
inline constexpr char raider_patrols[] = "raider_patrols";
inline constexpr char shard_events[] = "shard_events";
inline constexpr char tile_trade_offers[] = "tile_trade_offers";
inline constexpr char trade_routes[] = "trade_routes";
inline constexpr char world_shards[] = "world_shards";

}  // namespace row_tables
}  // namespace tilora
