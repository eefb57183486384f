#include "engine/input_recording.h"

#include <gtest/gtest.h>

#include "engine/input.h"

namespace {

using engine::InputRecording;

TEST(InputRecording, EveryKindOfEventSurvivesTheTextForm) {
    engine::Input input;
    InputRecording recorded;
    input.record_into(&recorded);
    input.mouse_press({10, 20});
    input.mouse_move({11.5f, 21});
    input.begin_frame();
    input.mouse_release({12, 22});
    input.touch_begin(3, {1, 2});
    input.touch_move(3, {4, 5});
    input.touch_end(3, {6, 7});
    input.press_back();
    input.scroll(-2.5f);
    input.type_text("青玄子");
    input.set_composition("qing");
    input.press_key("r");

    std::string error;
    auto read = InputRecording::parse(recorded.to_text(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->to_text(), recorded.to_text());
    // An event belongs to the frame that will first see it: the press and the move came before any
    // begin_frame, so they count for frame 1, and all later ones for frame 2.
    EXPECT_EQ(read->events_at(1).size(), 2u) << "queued before the first frame";
    EXPECT_EQ(read->events_at(2).size(), 9u);
    // Indices follow the order of the calls within frame 2: release, three touch events and back
    // take 0 to 4, so the scroll is 5 and the typed text 6.
    EXPECT_EQ(read->events_at(2)[5].amount, -2.5f);
    EXPECT_EQ(read->events_at(2)[6].text, "青玄子");
    EXPECT_EQ(read->last_frame(), 2);
}

TEST(InputRecording, AReplayQueuesEachEventAtTheFrameItWasFirstSeen) {
    InputRecording recording;
    engine::Input original;
    original.record_into(&recording);
    original.begin_frame();
    original.tap({5, 5});  // queued during frame 1: seen in frame 2
    for (int i = 0; i < 3; ++i)
        original.begin_frame();

    engine::Input replayed;
    replayed.replay_from(&recording);
    replayed.begin_frame();
    EXPECT_FALSE(replayed.button_down());
    replayed.begin_frame();
    EXPECT_TRUE(replayed.button_down());
    EXPECT_EQ(replayed.pointer_position(), (engine::Vec2{5, 5}));
    // The tap's press and release are both due in frame 2, but the release shows one frame later,
    // so the press is not lost.
    replayed.begin_frame();
    EXPECT_TRUE(replayed.button_up());
}

TEST(InputRecording, ABrokenLineIsNamedAndNothingIsHalfLoaded) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"frame\":1,\"kind\":\"press\",\"x\":1,\"y\":2}\nnot json\n", "line 2"},
        {"{\"frame\":1,\"kind\":\"fly\"}\n", "line 1"},
        {"{\"kind\":\"back\"}\n", "line 1"},
        {"{\"frame\":5,\"kind\":\"back\"}\n{\"frame\":4,\"kind\":\"back\"}\n", "line 2"},
        {"{\"frame\":2,\"kind\":\"press\",\"x\":\"a\",\"y\":200.0}\n",
         "line 1 has a field x of the wrong kind or out of range"},
        {"{\"frame\":2,\"kind\":\"press\",\"x\":1e300}\n", "line 1 has a field x"},
        {"{\"frame\":2,\"kind\":\"text\",\"text\":7}\n", "line 1 has a field text"},
        {"{\"frame\":2,\"kind\":\"press\",\"finger\":1.5}\n", "line 1 has a field finger"},
        {"[1]\n", "line 1 is not an input event"},
    };
    for (auto [text, where] : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::parse(text, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(InputRecording::parse("\n  \n", error)) << "blank lines are fine";
}

}  // namespace
