/*
 * Runs a producer frame by frame and checks when it asks, starts, counts down and delivers.
 * TestProducer logs the start, countdown, finish and level hooks with their frame numbers, and the
 * tests read that log back by hook name through Of. MakeProducer builds the machine hidden so that
 * data, stacks and support time can be set before Show lets it be created; the data check runs at
 * that moment. Timing tests count in frames of kFrame seconds, 240 of them to 4 s. MakeProducer
 * overwrites the output pointer, so loops that make several producers destroy the old objects
 * themselves.
 */
#include "Brightyard/Gameplay/Base/Producer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../YardFixture.h"
#include "Brightyard/Data/ProducerData.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Item.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Gameplay::Base {
namespace {

using Definitions::ItemType;
using Engine::Platform::LogCapture;
using Engine::Platform::LogLevel;

// A converter that makes water from whatever waits on its input (or from nothing when it has
// no input stack), recording every hook with the frame it ran in.
class TestProducer : public Producer {
public:
    struct Call {
        std::string hook;
        int frame;
        float value;
    };
    std::vector<Call> calls;
    float supportTime = 0.0f;
    int canProduceAsks = 0;

    using Producer::ProduceDuration;

    // Asks are counted even when the answer is no, so idle polling can be measured. A producer
    // without an input stack is held back only by a full output.
    bool CanProduceItem() override {
        ++canProduceAsks;
        const bool hasInput = !inputStackArea || inputStackArea->Count() > 0;
        return hasInput && outputStackArea->Count() < outputStackArea->Limit();
    }
    void OnItemStartProducing() override {
        // The whole input is emptied at the start, so one item produced uses up everything that
        // was waiting.
        if (inputStackArea) inputStackArea->Clear();
        Record("start", 0.0f);
    }
    void OnItemProducing(const float produceTime) override { Record("producing", produceTime); }
    void OnItemProduced() override {
        outputStackArea->CreateItem(ItemType::Water);
        Record("produced", 0.0f);
    }
    void OnLevelChanged(const std::int32_t newLevel) override {
        Record("level", static_cast<float>(newLevel));
        // Levels count from 1 and records from 0: level 2 reads index 1. There is no range check
        // here, so this relies on the producer passing a level already clamped to the table.
        outputStackArea->SetLimit(data->levelDatas[static_cast<size_t>(newLevel - 1)].outputLimit);
    }
    float SupportTime() const override { return supportTime; }

    // Returns copies in call order, a snapshot that later frames do not extend; ask again after
    // running more frames.
    std::vector<Call> Of(const std::string& hook) const {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.hook == hook) found.push_back(call);
        return found;
    }

private:
    void Record(const char* hook, const float value) {
        calls.push_back({hook, Engine::Core::Time::FrameCount(), value});
    }
};

// Level 2 takes half the time and holds two more: the defaults give 4 s and a limit of 3, then 2 s
// and a limit of 5.
std::shared_ptr<Data::ProducerData> MakeData(const float duration = 4.0f,
                                             const int outputLimit = 3) {
    auto data = std::make_shared<Data::ProducerData>();
    data->produceItemPoolTag = "Water";
    data->levelDatas.push_back({duration, 2, outputLimit, 0, {1, 1, 1, 1}});
    data->levelDatas.push_back({duration / 2.0f, 4, outputLimit + 2, 1, {1, 1, 1, 1}});
    return data;
}

class ProducerTest : public Testing::YardFixture {
protected:
    // A producer on a hidden machine, shown (created and started) by Show.
    TestProducer& MakeProducer(std::shared_ptr<const Data::ProducerData> data,
                               const bool withInput = false) {
        output = &MakeStack("Output", 0);
        if (withInput) input = &MakeStack("Input", 5);
        Engine::Core::Object& machine = scene.CreateObject("Machine");
        machine.SetActive(false);
        auto& producer = machine.AttachComponent<TestProducer>();
        producer.data = std::move(data);
        producer.outputStackArea = output;
        producer.inputStackArea = input;
        return producer;
    }
    void Show(TestProducer& producer) { producer.GetObject().SetActive(true); }

    Areas::StackArea* output = nullptr;
    Areas::StackArea* input = nullptr;
};

TEST_F(ProducerTest, AnItemTakesItsDurationAndTheNextStartsInTheSameFrame) {
    TestProducer& producer = MakeProducer(MakeData(4.0f, 3));
    Show(producer);
    Frames(1);  // start: level 1, then the first item
    ASSERT_EQ(producer.Of("level").size(), 1u);
    EXPECT_EQ(producer.Of("level")[0].value, 1.0f);
    EXPECT_EQ(output->Limit(), 3);
    ASSERT_EQ(producer.Of("start").size(), 1u);
    // The item starts at the start step and its first frame step follows in the same frame.
    const int started = producer.Of("start")[0].frame;
    EXPECT_NEAR(producer.ProduceTime(), 4.0f - kFrame, 1e-5f);

    Frames(260);
    const auto producing = producer.Of("producing");
    ASSERT_GE(producing.size(), 240u);
    for (size_t i = 0; i < 240; ++i) {
        // The +1 counts the starting frame itself, which already took one frame off: the first
        // entry expects 4 s less one frame, the 240th expects 0.
        const float elapsed = static_cast<float>(producing[i].frame - started + 1) * kFrame;
        ASSERT_NEAR(producing[i].value, 4.0f - elapsed, 1e-3f) << "frame " << producing[i].frame;
    }
    const auto produced = producer.Of("produced");
    ASSERT_GE(produced.size(), 1u);
    const int frames = produced[0].frame - started + 1;
    EXPECT_GE(frames, 240);
    EXPECT_LE(frames, 241);  // float sums may need one more frame
    // The finishing call is the first at or below 0. With 240 frames that is index 239, while
    // index 238 must still be above 0.
    EXPECT_LE(producing[static_cast<size_t>(frames) - 1].value, 0.0f);
    EXPECT_GT(producing[static_cast<size_t>(frames) - 2].value, 0.0f);
    const auto starts = producer.Of("start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].frame, produced[0].frame);
    EXPECT_EQ(output->Count(), 1);
}

TEST_F(ProducerTest, AFullOutputIdlesAskingEveryFrameAndRestartsAtTheNextStep) {
    // Items of 0.1 s take six or seven frames, so three fill the output well within 60 frames and
    // the rest is spent idle.
    TestProducer& producer = MakeProducer(MakeData(0.1f, 3));
    Show(producer);
    Frames(60);
    EXPECT_EQ(output->Count(), 3);
    EXPECT_LE(producer.ProduceTime(), 0.0f);
    EXPECT_EQ(producer.Of("start").size(), 3u);
    const int asks = producer.canProduceAsks;
    Frames(10);
    EXPECT_EQ(producer.canProduceAsks, asks + 10);
    EXPECT_EQ(producer.Of("start").size(), 3u);

    output->Clear();  // well, the player takes one: the stack is below its limit again
    // Two items against a limit of 3 leave room for one, and the start must come in the very next
    // frame.
    output->CreateItems(std::vector<ItemType>{ItemType::Water, ItemType::Water});
    const int frame = Engine::Core::Time::FrameCount();
    Frames(1);
    ASSERT_EQ(producer.Of("start").size(), 4u);
    EXPECT_EQ(producer.Of("start")[3].frame, frame + 1);
}

TEST_F(ProducerTest, AMissingInputIdlesUntilAnItemArrives) {
    TestProducer& producer = MakeProducer(MakeData(0.5f, 3), true);
    Show(producer);
    Frames(30);
    EXPECT_TRUE(producer.Of("start").empty());
    EXPECT_GE(producer.canProduceAsks, 30);
    input->CreateItem(ItemType::Battery);
    Frames(1);
    EXPECT_EQ(producer.Of("start").size(), 1u);
    EXPECT_EQ(input->Count(), 0);
    // Half a second is 30 frames, so 40 are enough for the one item and for a wrongful second
    // start to show.
    Frames(40);
    EXPECT_EQ(output->Count(), 1);
    EXPECT_EQ(producer.Of("start").size(), 1u);  // nothing more to convert
}

TEST_F(ProducerTest, TheDurationIsFixedWhenAnItemStarts) {
    TestProducer& producer = MakeProducer(MakeData(4.0f, 3));
    producer.supportTime = 1.0f;
    Show(producer);
    Frames(1);
    EXPECT_NEAR(producer.ProduceTime(), 3.0f - kFrame, 1e-5f);
    Frames(60);
    producer.supportTime = 2.0f;  // a support arrives mid-item
    EXPECT_FLOAT_EQ(producer.ProduceDuration(), 2.0f);
    // 61 frames have run: one for the start and 60 before the support changed. The cap of 400
    // stops the loop if nothing is produced.
    int frames = 61;
    while (producer.Of("produced").empty() && frames < 400) {
        Frames(1);
        ++frames;
    }
    // 3 s from its start, not the 2 s the new duration would give.
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 181);
    // No frame has been taken off yet: this item started when the last one finished, after that
    // frame's countdown.
    EXPECT_FLOAT_EQ(producer.ProduceTime(), 2.0f);  // the next item takes the new duration
}

TEST_F(ProducerTest, WritingTheLevelClampsWhatTheSubclassIsTold) {
    TestProducer& producer = MakeProducer(MakeData(4.0f, 3));
    Show(producer);
    Frames(1);
    struct Case {
        int written, told, limit;
    };
    // Level keeps the written number while the hook gets it clamped to 1..2: writing 7 leaves
    // Level at 7, tells 2 and sets the limit to 5 from the second record; writing -3 tells 1 and
    // gives 3.
    for (const Case c :
         {Case{2, 2, 5}, Case{7, 2, 5}, Case{0, 1, 3}, Case{-3, 1, 3}, Case{1, 1, 3}}) {
        SCOPED_TRACE(c.written);
        producer.SetLevel(c.written);
        EXPECT_EQ(producer.Level(), c.written);
        EXPECT_EQ(producer.Of("level").back().value, static_cast<float>(c.told));
        EXPECT_EQ(output->Limit(), c.limit);
    }
    producer.SetLevel(2);
    EXPECT_FLOAT_EQ(producer.ProduceDuration(), 2.0f);
    producer.SetLevel(9);  // past the table: the last record, never memory beyond it
    EXPECT_FLOAT_EQ(producer.ProduceDuration(), 2.0f);
}

TEST_F(ProducerTest, BadDataIsLoggedOnceAndTheProducerNeverRuns) {
    struct Case {
        const char* name;
        std::shared_ptr<Data::ProducerData> data;
        const char* line;
    };
    auto blank = MakeData();
    blank->produceItemPoolTag = " \t ";
    auto empty = MakeData();
    empty->produceItemPoolTag = "";
    auto noLevels = MakeData();
    noLevels->levelDatas.clear();
    auto blankAndNoLevels = MakeData();
    // The tag is checked before the level table, so with both wrong only the tag is named.
    blankAndNoLevels->produceItemPoolTag = "  ";
    blankAndNoLevels->levelDatas.clear();
    // Both levels get 0 s here, since level 2 is half of level 1, yet only the first is reported.
    auto instant = MakeData(0.0f);
    auto backwards = MakeData();
    backwards->levelDatas[1].produceDuration = -1.5f;
    const Case cases[] = {
        {"missing", nullptr, "Producer data is not set!"},
        {"blank tag", blank, "Producer data's produce item tag is not set!"},
        {"empty tag", empty, "Producer data's produce item tag is not set!"},
        {"no levels", noLevels, "Producer data's level data need at least 1 level data!"},
        {"first problem only", blankAndNoLevels, "Producer data's produce item tag is not set!"},
        {"no duration", instant,
         "Producer data's level 1 has a produce duration of 0 s; it must be above 0!"},
        {"a later level backwards", backwards,
         "Producer data's level 2 has a produce duration of -1.5 s; it must be above 0!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TestProducer& producer = MakeProducer(c.data);
        Show(producer);
        Frames(30);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the rest of the line may vary, for example with the producer's name.
        EXPECT_EQ(log.Lines()[0].text.rfind(c.line, 0), 0u) << log.Lines()[0].text;
        EXPECT_TRUE(producer.calls.empty());
        EXPECT_EQ(producer.canProduceAsks, 0);
        producer.SetLevel(1);  // nothing to apply without a table
        EXPECT_TRUE(producer.calls.empty());
        scene.Destroy(producer.GetObject());
        scene.Destroy(output->GetObject());
        Frames(1);
    }
}

// Supports that take off a level's whole duration would make items in no time, one a frame;
// the producer refuses, says so once, and makes nothing.
TEST_F(ProducerTest, SupportsThatTakeOffTheWholeDurationStopProductionWithOneError) {
    // 4 s of support leaves exactly 0 and 5 s leaves -1; both must be refused, as the bound is
    // strict.
    for (const float support : {4.0f, 5.0f}) {
        SCOPED_TRACE(support);
        LogCapture log;
        TestProducer& producer = MakeProducer(MakeData(4.0f, 3));
        producer.supportTime = support;
        Show(producer);
        Frames(60);
        EXPECT_TRUE(producer.Of("start").empty());
        EXPECT_EQ(output->Count(), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("must be above 0"), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find("Machine"), std::string::npos);
        scene.Destroy(producer.GetObject());
        scene.Destroy(output->GetObject());
        Frames(1);
    }
}

TEST_F(ProducerTest, TheDataErrorNamesTheProducer) {
    LogCapture log;
    TestProducer& producer = MakeProducer(nullptr);
    Show(producer);
    // No frame runs before this check, so the error must already be logged while the machine is
    // being shown.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Machine"), std::string::npos);
}

}  // namespace
}  // namespace Brightyard::Gameplay::Base
