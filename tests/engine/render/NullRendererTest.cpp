/*
 * Exercises what NullRenderer must still answer: texture sizes, frame counts, quality levels and
 * text measures, with captures turned down. Each test builds its own renderer, so ids, counters
 * and quality start afresh. The log is shared, however, so the test that reads it empties it
 * first. Text measuring is compared both within one renderer and between two, because earlier
 * questions must not influence later answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/PngEncoder.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

TEST(NullRenderer, KeepsTextureSizesFromPixelsAndFromPngHeaders) {
    NullRenderer renderer;
    // Four bytes a pixel make 24 bytes, just enough for 3 x 2. The 4 x 4 request below would need
    // 64 and is refused.
    std::vector<std::uint8_t> pixels(3 * 2 * 4, 200);
    const TextureId made = renderer.CreateTexture(3, 2, pixels, {});
    ASSERT_NE(made, kNoTexture);
    EXPECT_EQ(renderer.TextureSize(made), glm::ivec2(3, 2));
    EXPECT_EQ(renderer.CreateTexture(4, 4, pixels, {}), kNoTexture) << "too few pixels for the size";

    const std::string path = testing::TempDir("render") + "/icon.png";
    // Unequal sides, so that a width and height read in the wrong order would show.
    std::vector<std::uint8_t> icon(17 * 9 * 4, 90);
    const std::optional<std::string> png = PngEncoder::Encode(icon, 17, 9);
    ASSERT_TRUE(png.has_value());
    ASSERT_TRUE(AtomicFile::Write(path, *png).ok);
    const std::optional<TextureId> loaded = renderer.LoadTexture(path, {});
    ASSERT_TRUE(loaded.has_value());
    // The first texture is still alive, so its id must not be handed out again.
    EXPECT_NE(*loaded, made);
    EXPECT_EQ(renderer.TextureSize(*loaded), glm::ivec2(17, 9));

    renderer.DestroyTexture(made);
    EXPECT_FALSE(renderer.TextureSize(made).has_value());
}

TEST(NullRenderer, AMissingPictureLogsAWarningAndGivesNoTexture) {
    NullRenderer renderer;
    // Discards lines logged earlier, so that a warning found afterwards must come from this load.
    Log::Drain();
    EXPECT_FALSE(renderer.LoadTexture(testing::TempDir("render") + "/none.png", {}).has_value());
    const std::vector<LogLine> lines = Log::Drain();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, LogLevel::Warning);
    EXPECT_NE(lines.back().text.find("none.png"), std::string::npos);
}

TEST(NullRenderer, CaptureIsRefusedAtOnceAndFramesAreCounted) {
    NullRenderer renderer({800, 450});
    EXPECT_EQ(renderer.DrawableSize(), glm::ivec2(800, 450));
    CaptureResult result;
    // Starts out as true, so the false expected below can only come from the callback.
    result.isOk = true;
    int calls = 0;
    renderer.CaptureNextFrame("/nowhere/shot.png", [&](const CaptureResult& r) {
        result = r;
        ++calls;
    });
    // Checked before any Render call: the refusal arrives inside CaptureNextFrame itself, not with
    // the next frame.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result.isOk);
    EXPECT_FALSE(result.error.empty());

    FrameData frame;
    frame.meshes.resize(2);
    // One batch of five particles; the statistics must count the 5 particles, not the batch.
    frame.particles.push_back({kNoTexture, false, std::vector<Particle>(5)});
    frame.ui.push_back(UiText{});
    renderer.Render(frame);
    renderer.Render(frame);
    // The frame index adds up over both renders, while the other figures describe the last frame
    // alone: 2 meshes, not 4.
    EXPECT_EQ(renderer.LastFrameStats().frameIndex, 2u);
    EXPECT_EQ(renderer.LastFrameStats().meshes, 2);
    EXPECT_EQ(renderer.LastFrameStats().particles, 5);
    EXPECT_EQ(renderer.LastFrameStats().uiItems, 1);
}

TEST(NullRenderer, QualityLevelChangesOnlyWhenDifferentAndIsClamped) {
    NullRenderer renderer;
    EXPECT_EQ(renderer.QualityLevel(), kDefaultQualityLevel);
    EXPECT_TRUE(renderer.SetQualityLevel(4));
    EXPECT_FALSE(renderer.SetQualityLevel(4));
    EXPECT_EQ(renderer.Quality().msaaSamples, 2);
    // The return value compares the clamped level with the current one: 99 becomes the top level,
    // which differs from 4, so this is a change.
    EXPECT_TRUE(renderer.SetQualityLevel(99));
    EXPECT_EQ(renderer.QualityLevel(), kQualityLevelCount - 1);
    EXPECT_TRUE(renderer.SetQualityLevel(-3));
    EXPECT_EQ(renderer.QualityLevel(), 0);
    EXPECT_FALSE(renderer.Quality().allowsPostProcessing);
    // The game's lowest level still allows colour grading.
    EXPECT_TRUE(QualityPresetAt(3).allowsPostProcessing);
    EXPECT_FALSE(QualityPresetAt(3).allowsAmbientOcclusion);
}

TEST(NullRenderer, MeasuresTextForLayoutWithWrappingAndBoldWeight) {
    NullRenderer renderer;
    const glm::ivec2 one = renderer.MeasureText("Hello", 24.0f);
    const glm::ivec2 two = renderer.MeasureText("Hello Hello", 24.0f);
    EXPECT_GT(one.x, 0);
    EXPECT_GE(one.y, 24);
    EXPECT_GT(two.x, one.x);
    EXPECT_EQ(two.y, one.y);
    EXPECT_GT(renderer.MeasureText("Hello", 48.0f).x, one.x);
    // Bold may come out equally wide, but never narrower.
    EXPECT_GE(renderer.MeasureText("Hello", 24.0f, true).x, one.x);

    // The limit has room for one "Hello" plus 10 pixels, not for two, so the line must break at
    // the space. The height checks allow 2 pixels less than two full single-line heights.
    const glm::ivec2 wrapped =
        renderer.MeasureText("Hello Hello", 24.0f, false, static_cast<float>(one.x + 10));
    EXPECT_LE(wrapped.x, one.x + 10);
    EXPECT_GE(wrapped.y, 2 * one.y - 2);
    EXPECT_GE(renderer.MeasureText("Hello\nHello", 24.0f).y, 2 * one.y - 2);
    // Asked again after the 48 size and the bold weight were used, so state left by those would
    // show.
    EXPECT_EQ(renderer.MeasureText("Hello", 24.0f), one) << "the same question, the same answer";
}

// One face a weight serves every size: measuring in another order, so the face changes size between
// other questions, gives the same answers.
TEST(NullRenderer, TextMeasuresTheSameWhateverSizesWereAskedBefore) {
    struct Question {
        const char* text;
        float size;
        bool isBold;
        float wrap;
    };
    // Sizes and weights alternate so that neighbouring questions differ in one or both. The third
    // and fifth differ only in wrap width, where 0 means no wrapping.
    const std::vector<Question> questions = {{"Good night, little one", 14.0f, false, 0.0f},
                                             {"Good night, little one", 60.0f, true, 0.0f},
                                             {"Good night, little one", 31.0f, false, 120.0f},
                                             {"Good night, little one", 14.0f, true, 0.0f},
                                             {"Good night, little one", 31.0f, false, 0.0f}};
    // Two renderers, so the backward run cannot benefit from anything the forward run left behind.
    NullRenderer forward, backward;
    std::vector<glm::ivec2> answers(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Question& q = questions[i];
        answers[i] = forward.MeasureText(q.text, q.size, q.isBold, q.wrap);
    }
    // The test happens before the decrement, so the body sees 4 down to 0 and the unsigned index
    // stops there.
    for (std::size_t i = questions.size(); i-- > 0;) {
        const Question& q = questions[i];
        EXPECT_EQ(backward.MeasureText(q.text, q.size, q.isBold, q.wrap), answers[i]) << i;
    }
    // 60 / 14 is about 4.3, so a factor of 3 leaves room for rounding yet fails if the size is
    // ignored.
    EXPECT_GT(answers[1].y, 3 * answers[0].y);
    EXPECT_GT(answers[2].y, answers[4].y) << "wrapped onto more lines";
}

}  // namespace
}  // namespace hs
