/*
 * Tests for the simulator's serial output. appendFrame writes a frame: an 'x', a counter
 * character, four characters per row and a closing 'x'. FrameStream turns a DeviceSetup and the
 * InputSignals into CR LF lines of whole frames, optionally skipping listed sample numbers. The
 * decoder pomiaryZR90_1 reads those frames back to the device values. Each nextLine() reports the
 * text, the frame count and the running count of samples taken.
 */
#include "simulator/FrameStream.h"
#include "simulator/FrameEncoder.h"

#include "core/pomiaryZR90_1.h"

#include <gtest/gtest.h>

using namespace zr90;

namespace {

// A zero sample count is what the tests that keep reading lines use; only the finite-set-up test
// passes 20.
DeviceSetup setupOf(std::vector<int> inputs, int samples = 0, int frequency = 1000) {
    DeviceSetup s;
    s.frequency = frequency;
    s.samples = samples;
    s.inputs = std::move(inputs);
    return s;
}

// The frames of a line, without its CR LF, cut at the frame width.
std::vector<std::string> framesOf(const std::string& line, int channels) {
    // Frame width is 4 per channel plus 3, e.g. 23 for 5 channels. A body that is not a whole
    // number of frames fails here, and the loop drops the partial tail.
    EXPECT_TRUE(line.ends_with("\r\n")) << line;
    const std::string body = line.substr(0, line.size() - 2);
    const auto width = static_cast<std::size_t>(frameWidth(channels));
    EXPECT_EQ(body.size() % width, 0u) << body;
    std::vector<std::string> frames;
    for (std::size_t at = 0; at + width <= body.size(); at += width)
        frames.push_back(body.substr(at, width));
    return frames;
}

} // namespace

TEST(FrameEncoder, writesLeadCounterFourNibblesPerRowAndTrail) {
    std::string out = "keep";
    const std::uint16_t raws[] = {0x0000, 0xFFFF, 0x7FFF, 0x01B4};
    appendFrame(out, '!', raws);
    EXPECT_EQ(out, "keepx!0000????7???01;4x");
}

// The counter covers the 95 characters from ' ' to '~'. counterOfFrame(n) is ' ' plus n mod 95, so
// 95*3+1 gives '!'.
TEST(FrameEncoder, counterRunsFromBlankToTildeAndWraps) {
    EXPECT_EQ(nextCounter(' '), '!');
    EXPECT_EQ(nextCounter('}'), '~');
    EXPECT_EQ(nextCounter('~'), ' ');
    EXPECT_EQ(counterOfFrame(0), ' ');
    EXPECT_EQ(counterOfFrame(94), '~');
    EXPECT_EQ(counterOfFrame(95), ' ');
    EXPECT_EQ(counterOfFrame(95 * 3 + 1), '!');
}

TEST(FrameEncoder, oneLineHoldsAsManyFramesAsFitTheReadersTransfer) {
    struct Case {
        int channels;
        int frames;
    };
    // Each count is 1024 divided by the frame width, rounded down. For example, 16 channels with
    // width 67 give 15, and 64 channels with width 259 give 3.
    const Case cases[] = {{1, 146}, {2, 93}, {4, 53}, {8, 29}, {16, 15}, {32, 7}, {64, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(framesPerLine(c.channels), c.frames) << c.channels;
}

TEST(FrameStream, eachRowCarriesTheRawSampleOfItsMappedInput) {
    InputSignals signals;
    signals.set(3, SignalSource::index(0x0000));
    signals.set(64, SignalSource::index(0xFFFF));
    signals.set(1, SignalSource::index(0x7FFF));
    signals.set(9, SignalSource::index(0x01B4));
    // Rows follow the input list, so input 3 fills rows one and five. An index source yields its
    // start plus the sample number in 16 bits, so 0xFFFF becomes 0000 in the next frame.
    FrameStream stream(setupOf({3, 64, 1, 9, 3}), signals);
    const FrameStream::Line line = stream.nextLine();
    const auto frames = framesOf(line.text, 5);
    ASSERT_EQ(frames.size(), 44u); // 1024 div 23
    EXPECT_EQ(frames[0], "x 0000????7???01;40000x");
    EXPECT_EQ(frames[1], "x!00010000800001;50001x");

    // The reader's decoder, default calibration, sees the device values.
    pomiaryZR90_1 decoder;
    // The substring skips the lead 'x' and the counter. Default calibration maps raw 0, 0xFFFF and
    // 0x7FFF to -1, 1.0000305 and 0.
    EXPECT_EQ(decoder.decode(std::string_view(frames[0]).substr(2), 0, 5), 5);
    EXPECT_FLOAT_EQ(decoder.values[0], -1.0f);
    EXPECT_FLOAT_EQ(decoder.values[1], 1.0000305f);
    EXPECT_FLOAT_EQ(decoder.values[2], 0.0f);
}

TEST(FrameStream, sixteenChannelsGoFifteenFramesOf67CharactersToALine) {
    InputSignals signals;
    std::vector<int> inputs;
    for (int i = 1; i <= 16; ++i)
        inputs.push_back(i);
    FrameStream stream(setupOf(inputs), signals);
    for (int n = 0; n < 3; ++n) {
        const FrameStream::Line line = stream.nextLine();
        // 15 frames of 67 characters plus CR LF is 1007, and samplesTaken grows by 15 each line.
        EXPECT_EQ(line.text.size(), 15u * 67 + 2);
        EXPECT_EQ(line.frames, 15);
        EXPECT_EQ(line.samplesTaken, 15u * (n + 1));
        for (const std::string& frame : framesOf(line.text, 16)) {
            EXPECT_EQ(frame.front(), 'x');
            EXPECT_EQ(frame.back(), 'x');
        }
    }
}

TEST(FrameStream, everySampleGoesOutOnceInOrderWithTheCounterWrappingAfterTilde) {
    InputSignals signals;
    signals.set(7, SignalSource::index(0));
    FrameStream stream(setupOf({7, 7}), signals);
    pomiaryZR90_1 decoder;
    // With this calibration the decoded value equals the raw sample, which equals the sample
    // number because the source starts at 0.
    decoder.calibB[0] = 32767.0f; // value = raw
    decoder.calibC[0] = 0.0f;
    std::uint64_t expected = 0;
    char previous = 0;
    int wraps = 0;
    while (expected < 400) {
        for (const std::string& frame : framesOf(stream.nextLine().text, 2)) {
            const char counter = frame[1];
            if (previous == '~') {
                EXPECT_EQ(counter, ' ');
                ++wraps;
            } else if (previous != 0) {
                EXPECT_EQ(counter, previous + 1);
            } else {
                EXPECT_EQ(counter, ' ');
            }
            previous = counter;
            decoder.decode(std::string_view(frame).substr(2), 0, 1);
            EXPECT_EQ(decoder.values[0], static_cast<float>(expected));
            EXPECT_EQ(frame.substr(2, 4), frame.substr(6, 4)); // one input on two rows
            ++expected;
        }
    }
    // The loop stops after whole lines of 93 frames, at 465. Four wraps happen, before frames 95,
    // 190, 285 and 380, which is 464 / 95.
    EXPECT_EQ(wraps, static_cast<int>((expected - 1) / 95));
}

TEST(FrameStream, aDroppedFrameIsNeverSentButUsesUpItsSampleAndCounter) {
    InputSignals signals;
    signals.set(1, SignalSource::index(0));
    FrameStream stream(setupOf({1, 2, 3, 4}), signals, {2, 60});
    const auto first = framesOf(stream.nextLine().text, 4);
    // Samples 2 and 60 are dropped. The first line fills its 53 slots with samples 0 to 53 except
    // 2, so first[2] is sample 3 with counter ' '+3 = '#'.
    ASSERT_EQ(first.size(), 53u); // the line stays full: samples 0..53 without 2
    EXPECT_EQ(first[1].substr(0, 6), "x!0001");
    EXPECT_EQ(first[2].substr(0, 6), "x#0003");  // counter and index step by two
    // Sample 53 is 0x35, with counter ' '+53 = 'U'. The second line then starts at sample 54.
    EXPECT_EQ(first[52].substr(0, 6), "xU0035"); // sample 53
    const auto second = framesOf(stream.nextLine().text, 4);
    EXPECT_EQ(second[0].substr(0, 6), "xV0036");
    EXPECT_EQ(second[5].substr(0, 6), "x[003;"); // sample 59
    // Sample 60 is skipped, so 59 ('[', 0x3B) is followed by 61 (']', 0x3D).
    EXPECT_EQ(second[6].substr(0, 6), "x]003="); // sample 61
}

TEST(FrameStream, aFiniteSetUpEndsAfterItsSamplesWithAShortLastLine) {
    InputSignals signals;
    signals.set(1, SignalSource::index(0));
    std::vector<int> inputs(16, 1);
    FrameStream stream(setupOf(inputs, 20), signals, {19});
    EXPECT_EQ(stream.nextLine().frames, 15);
    const FrameStream::Line last = stream.nextLine();
    // With 20 samples, the second line gets 15 to 18. Sample 19 is dropped but still counts in
    // samplesTaken.
    EXPECT_EQ(last.frames, 4); // samples 15..18; sample 19 was taken and lost
    EXPECT_EQ(last.text.size(), 4u * 67 + 2);
    EXPECT_EQ(last.samplesTaken, 20u);
    EXPECT_TRUE(stream.finished());
    // Once finished, nextLine yields an empty line with no frames.
    const FrameStream::Line after = stream.nextLine();
    EXPECT_TRUE(after.text.empty());
    EXPECT_EQ(after.frames, 0);
}
