// The board scenarios of the window test.
#include "tests/app/qml/board_paint_preview.hpp"

#include <QPainter>
#include <cmath>

#include "app/board/board_frame_painter.hpp"

using namespace tilora;
using namespace tilora::app;

namespace {

// Builds a small world for a named scenario and has the real frame painter draw it through a child
// canvas. The name works as a set of case-sensitive keywords: its start picks the layer, its end
// the tile size, and words inside it switch on details such as a siege, a trade route or fog. A
// change of scenario or size makes build replace the engine and the rig, fill the grid and then
// mark tiles in it. The canvas reads the rig through its inputs provider when it paints. Engine
// and rig are replaced together, because the rig's scene points at the engine.
const std::string local(GameWorldEngine::localPlayerID);

// A hex grid of tiles of on-screen radius `radius` over the canvas, the
// player's land a blob in the middle, a rival's to its right.
void fillGrid(testing::BoardPaintRig& rig, GameWorldEngine& engine, double radius) {
  const double dx = std::sqrt(3.0) * radius, dy = 1.5 * radius;
  // The cast rounds down, so two more rows and columns carry the grid past the canvas edge. With
  // radius 40 and height 640 that is 640 / 60 = 10, plus 2.
  const int rows = static_cast<int>(rig.height / dy) + 2;
  const int cols = static_cast<int>(rig.width / dx) + 2;
  rig.entries.reserve(static_cast<std::size_t>(rows * cols) + 8);
  const double cx = rig.width * 0.42, cy = rig.height * 0.55;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const HexPoint2D p{col * dx + (row % 2 ? dx / 2 : 0), row * dy};
      // The offset column becomes axial: column 4 of row 3 gives q = 4 - (3 - 1) / 2 = 3.
      const HexCoordinate c{col - (row - (row & 1)) / 2, row};
      // Distances are in units of a region's radius, so below 1 means inside. The regions reach
      // 2.6 and 1.8 tile widths from centres 5.5 apart, so they cannot overlap and wild land stays
      // between them.
      const double fromOwn = std::hypot(p.x - cx, p.y - cy) / (dx * 2.6);
      const double fromRival = std::hypot(p.x - (cx + dx * 5.5), p.y - cy) / (dx * 1.8);
      PreparedHexRenderEntry* e;
      if (fromOwn < 1) {
        // Strength varies with position from 1 to 6, without randomness, so screenshots repeat.
        // Column 2 of row 1 gives 1 + 17 % 6 = 6.
        e = &rig.addOwnedTileAt(p, radius * 0.97, 1 + (col * 7 + row * 3) % 6);
        e->factionColorHex = "#2EC4B6";
      } else if (fromRival < 1) {
        e = &rig.addOwnedTileAt(p, radius * 0.97, 1 + (col + row) % 4);
        // The tile was added as the player's, so the owner and both flags are switched here.
        // isOwned stays as it was, because the outline loop and findEntry go by it.
        e->tile.ownership = TileOwnership::owned("rival");
        e->isPlayerOwned = false;
        e->isRivalOwned = true;
        e->diplomaticRelation = DiplomaticRelation::hostile;
        e->factionColorHex = "#E63946";
      } else {
        e = &rig.addTileAt(p, radius * 0.97);
        // Both distances are at least 1 here, so the result starts at 3; a nearer distance of 1.7
        // gives 1 + 3 = 4.
        e->distToOwned = 1 + static_cast<std::int64_t>(std::min(fromOwn, fromRival) * 2);
      }
      const HexTile generated = e->tile;
      // The tile is generated anew for its real coordinate and only ownership and LR are carried
      // over. Any other change made to e->tile above this point would be lost.
      HexTile t = HexTile::generateWildTile(c);
      t.ownership = generated.ownership;
      t.lr = generated.lr;
      e->tile = t;
      if (!t.ownership.isWild()) engine.setTile(t);
    }
  }
  // The outline of each region: edges whose neighbour belongs to another owner.
  std::unordered_map<HexCoordinate, std::optional<std::string>> owners;
  // All owners are collected before an edge is judged, since a tile's neighbour may come later in
  // the list.
  for (const auto& e : rig.entries) owners[e.tile.coordinate()] = e.tile.ownership.ownerID();
  for (auto& e : rig.entries) {
    if (!e.isOwned) continue;
    for (std::size_t i = 0; i < 6; ++i) {
      const HexCoordinate n{e.tile.coordinate().q + edgeNeighborOffsets[i][0],
                            e.tile.coordinate().r + edgeNeighborOffsets[i][1]};
      const auto it = owners.find(n);
      // A neighbour outside the grid counts as a border too, so a region cut off by the canvas
      // edge still gets a closed outline. Edge i sets bit i: edges 0 and 3 give 1 + 8 = 9.
      if (it == owners.end() || it->second != e.tile.ownership.ownerID()) {
        e.frontierEdgeMask = static_cast<std::uint8_t>(e.frontierEdgeMask | (1u << i));
      }
    }
  }
}

// Only matching entries use up `skip`, so 3 returns the fourth match, and null comes back when
// there are too few. The pointer lasts as long as rig.entries does not grow.
PreparedHexRenderEntry* findEntry(testing::BoardPaintRig& rig, bool playerOwned, int skip = 0) {
  for (auto& e : rig.entries) {
    if (e.isPlayerOwned == playerOwned && e.isOwned && skip-- <= 0) return &e;
  }
  return nullptr;
}

}  // namespace

BoardPaintPreview::BoardPaintPreview(QQuickItem* parent) : QQuickItem(parent) {
  canvas_ = new HexBoardCanvasView(this);
  canvas_->setPainter([this](const BoardFrameInputs& inputs) {
    BoardFrame frame = HexBoardRenderer::paintBoardFrame(inputs);
    if (scenario_.contains("Sprite")) {
      // Sprites through the canvas's texture path: one image drawn at three
      // opacities, each stands upright where it is placed.
      QImage image(96, 48, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setBrush(QColor(16, 24, 36, 235));
      painter.setPen(QPen(QColor(46, 196, 182), 4));
      painter.drawRoundedRect(QRectF(3, 3, 90, 42), 21, 21);
      painter.setPen(QColor(255, 255, 255));
      painter.drawText(QRectF(0, 0, 96, 48), Qt::AlignCenter, QStringLiteral("SPRITE"));
      painter.end();
      const BadgeSprite sprite{image, QSizeF(32, 16), 0.5};
      for (int i = 0; i < 3; ++i) {
        // The copies stand at x 120, 260 and 400 with opacities 1, 0.65 and 0.3.
        frame.displayList.drawSprite(sprite, {120.0 + i * 140, 80, 96, 48}, 1.0 - i * 0.35);
      }
    }
    commandCount_ = static_cast<int>(frame.displayList.size());
    // Queued, so listeners run from the event loop after this frame has been returned, not in the
    // middle of painting. commandCount_ is already set by then.
    QMetaObject::invokeMethod(this, &BoardPaintPreview::painted, Qt::QueuedConnection);
    return frame;
  });
  canvas_->setInputsProvider([this]() -> BoardFrameInputs {
    // The canvas may ask before the first build, when there is no rig yet, and then gets empty
    // inputs.
    if (!rig_) return {};
    // The camera is kept in a member because the inputs carry its address, and it is made afresh
    // on every call to follow the rig's current size and pose.
    camera_.emplace(rig_->camera());
    return {&rig_->entries, &rig_->fogClouds, &*camera_, rig_->width, rig_->height, &rig_->scene, rig_->animation.get()};
  });
}

// A scenario set before the item has a size is just remembered; build returns early and
// geometryChange builds it later.
void BoardPaintPreview::setScenario(const QString& scenario) {
  if (scenario_ == scenario) return;
  scenario_ = scenario;
  build();
  Q_EMIT scenarioChanged();
}

void BoardPaintPreview::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // The grid is laid out to fill the item, so a new size needs a whole new build, not just a
  // resized canvas.
  canvas_->setSize(newGeometry.size());
  build();
}

void BoardPaintPreview::build() {
  if (scenario_.isEmpty() || width() <= 0 || height() <= 0) return;
  engine_ = std::make_unique<GameWorldEngine>(false, 3);
  const QString s = scenario_;
  const MapLayerMode mode = s.startsWith("tactical") ? MapLayerMode::tactical
                            : s.startsWith("region") ? MapLayerMode::myRegion
                                                     : MapLayerMode::hybrid;
  rig_ = std::make_unique<testing::BoardPaintRig>(mode);
  rig_->width = width();
  rig_->height = height();
  rig_->pose.pitch = 35;
  rig_->scene.engine = engine_.get();
  rig_->scene.isDark = mode == MapLayerMode::tactical;
  // With the layer above, "tacticalSiegeFar" gives the tactical layer, radius 9 and a besieged
  // rival tile; a name with neither ending gets radius 40.
  const double radius = s.endsWith("Far") ? 9 : s.endsWith("Mid") ? 20 : 40;
  fillGrid(*rig_, *engine_, radius);
  // Either pointer can be null on a canvas too small for enough tiles, hence the checks below.
  // Nothing is added to rig_->entries after this, so both stay valid.
  PreparedHexRenderEntry* own = findEntry(*rig_, true, 3);
  PreparedHexRenderEntry* rival = findEntry(*rig_, false, 2);
  if (s.contains("Siege") && rival) rival->tile.isUnderSiege = true;
  if (s.contains("Selected") && own) own->isSelected = true;
  if (s.contains("Trade") && own && rival) {
    engine_->tradeRoutes().push_back(TradeRoute("route", local, "rival", own->tile.coordinate(),
                                                rival->tile.coordinate(), 0, 0, 1, {}, {},
                                                TradeRouteStatus::active, 0, 0));
    // The paused route starts from the thirteenth player tile, to keep it apart from the active
    // one, and is left out if there are fewer.
    PreparedHexRenderEntry* other = findEntry(*rig_, true, 12);
    if (other) {
      engine_->tradeRoutes().push_back(TradeRoute("paused", local, "rival", other->tile.coordinate(),
                                                  rival->tile.coordinate(), 0, 0, 1, {}, {},
                                                  TradeRouteStatus::pausedMissingInventory, 0, 0));
    }
  }
  if (s.contains("Ranged") && own && rival) {
    own->isRangedSource = true;
    rival->isRangedTarget = true;
    const RangedAttackKind kind = s.contains("Beam")     ? RangedAttackKind::directionalBeamExplode
                                  : s.contains("Mortar") ? RangedAttackKind::mortar
                                                         : RangedAttackKind::archerVolley;
    own->rangedTargetingKind = kind;
    std::unordered_set<HexCoordinate> targets{rival->tile.coordinate()};
    if (kind == RangedAttackKind::directionalBeamExplode) {
      // A beam's target set holds the hex two steps along the source's own row in place of the
      // rival's, while the rival tile keeps its target flag.
      targets = {{own->tile.coordinate().q + 2, own->tile.coordinate().r}};
    }
    rig_->scene.activeRangedTargeting = RangedTargetingSession{own->tile.coordinate(), kind, 4, targets};
  }
  if (s.contains("Drag") && own) {
    own->isCommandSource = true;
    rig_->scene.activeDragSourceHex = own->tile.coordinate();
    rig_->scene.canLiftDragSource = true;
    rig_->scene.activeDragCurrentPoint = {width() * 0.8, height() * 0.2};
  }
  if (s.contains("Walk") && own) {
    StrideSession walk(UUID(), Date{}, own->tile.coordinate(), false, false);
    for (int i = 1; i < 4; ++i) walk.pathCoordinates.push_back({own->tile.coordinate().q + i, own->tile.coordinate().r});
    // The last of the three added steps becomes the current tile, so the walker stands at the end
    // of the path.
    walk.currentTile = walk.pathCoordinates.back();
    rig_->scene.activeStride = walk;
  }
  if (s.contains("Fog")) {
    for (int i = 0; i < 12; ++i) {
      PreparedFogCloudEntry cloud{};
      cloud.tile.ringDepth = 1 + i % 2;
      cloud.tile.yawStep = i;
      // Twelve clouds run from x 60 to 940 in steps of 80, with y going through 40, 70 and 100.
      // Their centres and corners are screen points turned into ground positions by the rig, so
      // the rig's size and pose are set first.
      const HexPoint2D c{60.0 + i * 80, 40.0 + (i % 3) * 30};
      cloud.centerGPS = rig_->groundAt(c);
      for (int k = 0; k < 6; ++k) {
        const double a = 3.14159265 / 6 + k * 3.14159265 / 3;
        cloud.polygonGPS[static_cast<std::size_t>(k)] = rig_->groundAt({c.x + 38 * std::cos(a), c.y + 38 * std::sin(a)});
      }
      rig_->fogClouds.push_back(cloud);
    }
  }
  canvas_->update();
}
