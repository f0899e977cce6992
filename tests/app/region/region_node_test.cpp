// The node tree and the shared node building blocks.
#include <gtest/gtest.h>

#include "app/region/region_node.hpp"
#include "app/region/region_node_primitives.hpp"

namespace tilora::app {
namespace {

namespace B = MyRegionNodeBuilders;

TEST(RegionNode, CategoryPassSkipsDecorationButVisitsItsChildren) {
  RegionNode root;
  root.categoryMask = 0;
  // The builder marks the outline as decorative, which is what the first pass has to respect.
  RegionNode outline = B::buildCrispHexOutline(0.965f, 0.004f, "#6AD7FE", 0.95f);
  RegionNode inner;
  // A mask that differs from both categories, so the check on the inner node can only pass if the
  // walk went through the outline.
  inner.categoryMask = 4;
  outline.children.push_back(inner);
  root.children.push_back(outline);
  // With true, decorative nodes keep their mask, so hit tests for the interactive category go on
  // ignoring them.
  setCategoryRecursive(root, kRegionInteractiveCategory, true);
  EXPECT_EQ(root.categoryMask, kRegionInteractiveCategory);
  EXPECT_EQ(root.children[0].categoryMask, kRegionDecorativeCategory);
  EXPECT_EQ(root.children[0].children[0].categoryMask, kRegionInteractiveCategory);
  // With false, the mask overwrites every node, decoration included. A later pass can then no
  // longer recognise it.
  setCategoryRecursive(root, 8, false);
  EXPECT_EQ(root.children[0].categoryMask, 8u);
}

TEST(RegionNode, WorldTransformsComposeDownTheTree) {
  RegionNode root;
  root.position = {1, 0, 0};
  root.scale = {2, 2, 2};
  RegionNode child;
  child.name = "child";
  child.position = {0, 1, 0};
  root.children.push_back(child);
  Vec3 childOrigin;
  // forEach hands over the transform already combined with all parents, so applying it to the
  // origin gives the node's place in the world.
  root.forEach([&](const RegionNode& n, const Transform& world) {
    if (n.name == "child") childOrigin = world.apply({});
  });
  // The parent's scale also stretches the child's offset: y is 1 · 2, and the parent's position
  // then adds 1 in x.
  EXPECT_EQ(childOrigin, (Vec3{1, 2, 0}));
  EXPECT_EQ(root.nodeCount(), 2u);
  EXPECT_NE(root.find("child"), nullptr);
  EXPECT_EQ(root.find("none"), nullptr);
}

TEST(NodePrimitives, LyingPrismOutlineBobAndBoulder) {
  const auto material = B::standardMaterial("#5D8B5A", 0.76f);
  const RegionNode cap = B::lyingPrismNode(0.99f, 0.14f, 0.025f, material, {0, -0.07f, 0});
  // A quarter turn of -90 degrees about x carries local +z to +y.
  EXPECT_FLOAT_EQ(cap.euler.x, -kPi / 2);
  // Flat-shaded: every triangle has its own corners.
  EXPECT_EQ(cap.mesh.mesh->vertexCount(), cap.mesh.mesh->triangleCount() * 3);
  // The material is shared by pointer, so a change to it would reach every node that uses it.
  EXPECT_EQ(cap.materials[0].get(), material.get());

  const RegionNode outline = B::buildCrispHexOutline(0.99f, 0.022f, "#2EC4B6", 0.98f);
  EXPECT_TRUE(outline.mesh.mesh->isLines());
  EXPECT_EQ(outline.materials[0]->lighting, RegionLighting::constant);
  EXPECT_FLOAT_EQ(outline.materials[0]->diffuse.a, 0.98f);

  const RegionMotion bob = B::bobAction(0.018f, 1.6f);
  EXPECT_EQ(bob.channel, RegionMotion::Channel::moveBy);
  EXPECT_EQ(bob.first, (Vec3{0, 0.018f, 0}));
  // Down by exactly the amount it went up; any difference would make the node drift a little
  // further with each cycle.
  EXPECT_EQ(bob.second, (Vec3{0, -0.018f, 0}));
  // The duration passed in is for one half, so the full cycle takes twice 1.6 seconds.
  EXPECT_FLOAT_EQ(bob.firstDuration + bob.secondDuration, 3.2f);

  const RegionNode boulder = B::buildBoulderNode(0.11f, "#A8A29E");
  EXPECT_TRUE(boulder.castsShadow);
  // The size follows from the radius: 1.4 · 0.11 wide and 0.95 · 0.11 high.
  EXPECT_NEAR(boulder.mesh.mesh->bounds().extent().x, 0.154f, 1e-5f);
  EXPECT_NEAR(boulder.mesh.mesh->bounds().extent().y, 0.1045f, 1e-5f);
  EXPECT_FLOAT_EQ(boulder.materials[0]->roughness, 0.88f);
}

}  // namespace
}  // namespace tilora::app

namespace tilora::app {
namespace {

TEST(RegionMotionPose, BobRisesAndReturnsEachCycle) {
  RegionNode gem;
  gem.position = {0, 0.1f, 0};
  gem.motion = MyRegionNodeBuilders::bobAction(0.018f, 1.6f);
  EXPECT_FLOAT_EQ(gem.poseAt(0).position.y, 0.1f);
  // Halfway through the rise half the height is reached, 0.1 + 0.009.
  EXPECT_NEAR(gem.poseAt(0.8).position.y, 0.109f, 1e-5f);
  EXPECT_NEAR(gem.poseAt(1.6).position.y, 0.118f, 1e-5f);
  EXPECT_NEAR(gem.poseAt(3.2).position.y, 0.1f, 1e-5f);
  // Ten full cycles later the pose must match the first peak. The wider tolerance leaves room for
  // rounding in the larger time.
  EXPECT_NEAR(gem.poseAt(32.0 + 1.6).position.y, 0.118f, 1e-4f);
  RegionNode still;
  // A node without a motion must give back its resting position at any time.
  EXPECT_EQ(still.poseAt(5).position, still.position);
}

TEST(RegionMotionPose, HaloPulsesBetweenItsTwoOpacities) {
  RegionNode halo;
  // Only x of each target is used for an opacity; y and z stay 0. The second target equals the
  // resting opacity of 1, so later cycles look like the first.
  halo.motion = RegionMotion{RegionMotion::Channel::opacityTo, {0.55f, 0, 0}, 0.65f, {1, 0, 0}, 0.65f,
                             RegionEasing::linear};
  // Half of the first leg, between 1 and 0.55: (1 + 0.55) / 2 = 0.775.
  EXPECT_FLOAT_EQ(halo.poseAt(0.325).opacity, 0.775f);
  EXPECT_NEAR(halo.poseAt(0.65).opacity, 0.55f, 1e-5f);
  EXPECT_NEAR(halo.poseAt(1.3).opacity, 1, 1e-5f);
  EXPECT_NEAR(halo.poseAt(1.3 + 0.65).opacity, 0.55f, 1e-5f);
  EXPECT_NEAR(halo.poseAt(13.0 + 0.325).opacity, 0.775f, 1e-4f);
}

TEST(RegionMotionPose, SpinKeepsTurningAndSwayStartsFromRest) {
  RegionNode ring;
  // The second leg has no duration, so the code must neither divide by it nor wait for it.
  ring.motion = RegionMotion{RegionMotion::Channel::rotateBy, {0, 2 * kPi, 0}, 3.4f, {}, 0, RegionEasing::linear};
  EXPECT_NEAR(ring.poseAt(1.7).euler.y, kPi, 1e-4f);
  // One and a half turns. The angle adds up over cycles instead of starting again at 0.
  EXPECT_NEAR(ring.poseAt(5.1).euler.y, 3 * kPi, 1e-3f);
  RegionNode foliage;
  foliage.motion = RegionMotion{RegionMotion::Channel::rotateTo, {0.022f, 0, 0.025f}, 2.2f, {-0.018f, 0, -0.022f}, 2.2f,
                                RegionEasing::easeInEaseOut};
  // The first cycle starts from the resting angle 0, so half of the first leg gives 0.011.
  EXPECT_NEAR(foliage.poseAt(1.1).euler.x, 0.011f, 1e-5f);
  // From the second cycle on, the first leg starts where the last one ended: halfway from -0.018
  // to 0.022 is 0.002. Restarting from rest would make the foliage jump.
  EXPECT_NEAR(foliage.poseAt(4.4 + 1.1).euler.x, 0.002f, 1e-5f);
  RegionNode pulse;
  pulse.motion = RegionMotion{RegionMotion::Channel::scaleTo, {1.12f, 0, 0}, 0.55f, {0.92f, 0, 0}, 0.55f,
                              RegionEasing::easeInEaseOut};
  // The pose gives scale as one factor, taken from x of the target, and each leg ends exactly on
  // its target: 1.12, then 0.92.
  EXPECT_NEAR(pulse.poseAt(0.55).scale, 1.12f, 1e-5f);
  EXPECT_NEAR(pulse.poseAt(1.1).scale, 0.92f, 1e-5f);
}

}  // namespace
}  // namespace tilora::app
