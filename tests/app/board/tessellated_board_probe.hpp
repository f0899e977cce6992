#pragma once
// Whether two tessellated boards draw the same: batch for batch the same
// vertices and indices, sprite for sprite the same place and opacity. The
// tessellator's frame-to-frame reuse and the painter's repaints are held
// to what a fresh build gives.
#include <gtest/gtest.h>

#include <variant>

#include "app/board/display_list_tessellator.hpp"

namespace tilora::app::testing {

inline void expectSameBoard(const TessellatedBoard& a, const TessellatedBoard& b) {
  ASSERT_EQ(a.items.size(), b.items.size());
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    ASSERT_EQ(a.items[i].index(), b.items[i].index()) << i;
    if (const auto* batch = std::get_if<BoardBatch>(&a.items[i])) {
      EXPECT_EQ(batch->vertices, std::get<BoardBatch>(b.items[i]).vertices) << i;
      EXPECT_EQ(batch->indices, std::get<BoardBatch>(b.items[i]).indices) << i;
    } else {
      EXPECT_EQ(std::get<BoardSpriteQuad>(a.items[i]).rect, std::get<BoardSpriteQuad>(b.items[i]).rect) << i;
      EXPECT_EQ(std::get<BoardSpriteQuad>(a.items[i]).opacity, std::get<BoardSpriteQuad>(b.items[i]).opacity) << i;
    }
  }
}

}  // namespace tilora::app::testing
