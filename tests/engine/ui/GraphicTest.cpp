// Images, texts and sprites: the values a renderer reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::Testing;
using namespace Engine::Testing::Ui;

namespace {

class GraphicTest : public EngineFixture {};

TEST_F(GraphicTest, FillAmountIsClampedToZeroToOne) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& bar = MakeImage("Bar", canvas.GetTransform());
    bar.SetType(Image::Type::Filled);
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {0, 0}, {1, 1}, {-0.5f, 0}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        bar.SetFillAmount(c.in);
        EXPECT_EQ(bar.FillAmount(), c.out) << c.in;
    }
}

TEST_F(GraphicTest, NativeSizeAndPreserveAspectFollowTheSprite) {
    Canvas& canvas = MakeCanvas("Canvas");
    Sprite& icon = Resources::Emplace<Sprite>("Icon", 64, 32, Color::Red(), 50.0f);
    Image& image = MakeImage("Icon", canvas.GetTransform(), {0, 0}, {100, 100});
    image.SetSprite(&icon);
    image.SetPreserveAspect(true);
    const Rect drawn = image.DrawingRect();
    EXPECT_FLOAT_EQ(drawn.width, 100);
    EXPECT_FLOAT_EQ(drawn.height, 50);
    EXPECT_FLOAT_EQ(drawn.Center().y, 0);

    image.SetNativeSize();  // 50 sprite pixels per unit against 100 reference: twice the pixels
    EXPECT_EQ(image.GetRectTransform()->SizeDelta(), Vector2(128, 64));
}

TEST_F(GraphicTest, GeneratedSpritesKeepTheirPixels) {
    auto sprite = Sprite::Generate(4, 2, [](int x, int y) { return Color(x / 3.0f, static_cast<float>(y), 0, 1); });
    EXPECT_TRUE(sprite->HasPixels());
    EXPECT_EQ(sprite->Pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(sprite->GetPixel(3, 1), Color(1, 1, 0, 1));
    EXPECT_EQ(sprite->GetPixel(0, 0), Color(0, 0, 0, 1));
    EXPECT_THROW(Sprite(2, 2, std::vector<uint8_t>(3)), std::invalid_argument);
}

TEST_F(GraphicTest, RichTextTagsAreStyledNotShown) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& text = MakeRect("Label", canvas.GetTransform()).GetGameObject().AddComponent<Text>();
    text.SetText("<b>等级</b> <size=40>12</size> <color=#ff0000>x</color> a<b");
    EXPECT_EQ(text.VisibleText(), "等级 12 x a<b");
    EXPECT_EQ(text.VisibleCharacterCount(), 11u);
    text.SetSupportRichText(false);
    EXPECT_EQ(text.VisibleText(), text.GetText());
    EXPECT_EQ(TextAnchorFraction(TextAnchor::UpperLeft), Vector2(0, 1));
    EXPECT_EQ(TextAnchorFraction(TextAnchor::MiddleCenter), Vector2(0.5f, 0.5f));
    EXPECT_EQ(TextAnchorFraction(TextAnchor::LowerRight), Vector2(1, 0));
}

TEST_F(GraphicTest, DrawColourCombinesTintAndGroupAlpha) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.GetTransform());
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& image = MakeImage("Image", panel);
    image.SetColor({1, 0.5f, 1, 0.8f});
    image.SetTransitionTint({0.5f, 1, 1, 1});
    const Color c = image.DrawColor();
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);
}

}  // namespace
