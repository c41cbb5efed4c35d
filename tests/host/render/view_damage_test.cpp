// What of the view is drawn again between two frames: when only the camera moves over a world
// that stands still, the uncovered strip alone; a mirrored or turned
// sprite then counts as changed, and a sprite that moves marks where it was and where it is.
#include "host/render/view_damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kW = 384, kH = 216, kCell = 16;

// Tiles on the world's 16-pixel grid seen from a view whose corner is at (sx, sy).
std::vector<host::DrawItem> tiles(int sx, int sy) {
  std::vector<host::DrawItem> out;
  for (int y = 0; y < 800; y += 16)
    for (int x = 0; x < 1200; x += 16) {
      host::DrawItem d;
      d.sprite = (x / 16 + y / 16) % 3;
      d.x = x - sx, d.y = y - sy, d.w = d.h = 16;
      if (d.x + d.w > 0 && d.y + d.h > 0 && d.x < kW && d.y < kH) out.push_back(d);
    }
  return out;
}

std::vector<host::PixelRect> damage(const std::vector<host::DrawItem>& was, const std::vector<host::DrawItem>& now,
                                    int dx, int dy) {
  host::DamageGrid g;
  g.reset(kW, kH, ((now[0].x % kCell) + kCell) % kCell, ((now[0].y % kCell) + kCell) % kCell, kCell);
  host::ViewDamage v;
  v.mark(was, now, dx, dy, kW, kH, g);
  std::vector<host::PixelRect> rects;
  g.rects(rects);
  return rects;
}

TEST(ViewDamage, AMoveOverAStillWorldDrawsTheUncoveredStripOnly) {
  const struct {
    int dx, dy;
    std::vector<host::PixelRect> damaged;
  } cases[] = {
      {0, 0, {}},
      {1, 0, {{383, 0, 1, 216}}},  // the cells sit on the tiles' grid: the strip exactly
      {-3, 0, {{0, 0, 3, 216}}},
      {16, 0, {{368, 0, 16, 216}}},
      {17, 0, {{367, 0, 17, 216}}},
      {0, 5, {{0, 203, 384, 13}}},  // the view's lower edge cuts a cell: all of that one
      {0, -2, {{0, 0, 384, 2}}},
      {2, 2, {{382, 0, 2, 206}, {0, 206, 384, 10}}},  // both ways at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    EXPECT_EQ(damage(tiles(160, 96), tiles(160 + c.dx, 96 + c.dy), c.dx, c.dy), c.damaged);
  }
}

TEST(ViewDamage, MovedAndChangedSpritesMarkWhereTheyWereAndAre) {
  std::vector<host::DrawItem> was = tiles(160, 96), now = tiles(160, 96);
  host::DrawItem hero;
  hero.sprite = 7, hero.x = 100, hero.y = 100, hero.w = 8, hero.h = 8;
  was.push_back(hero);
  hero.x = 140;
  now.push_back(hero);
  EXPECT_EQ(damage(was, now, 0, 0), (std::vector<host::PixelRect>{{96, 96, 16, 16}, {128, 96, 32, 16}}));
  // The camera moves a cell: a hero standing still in the world is left as it was, one that
  // goes with the camera is drawn again where it was and where it is, and a mirrored one
  // standing still is drawn again where it is.
  const std::vector<host::PixelRect> strip{{368, 0, 16, 216}};
  was = tiles(160, 96), now = tiles(176, 96);
  hero.x = 100;
  was.push_back(hero);
  hero.x = 84;
  now.push_back(hero);
  EXPECT_EQ(damage(was, now, 16, 0), strip);
  now.back().x = 100;
  EXPECT_EQ(damage(was, now, 16, 0), (std::vector<host::PixelRect>{{368, 0, 16, 216}, {80, 96, 32, 16}}));
  now.back().x = 84;
  was.back().mirrored = now.back().mirrored = true;
  EXPECT_EQ(damage(was, now, 16, 0), (std::vector<host::PixelRect>{{368, 0, 16, 216}, {80, 96, 16, 16}}));
}

}  // namespace
