/*
 * Checks parseSimulatorOptions, which reads a device word, lan or meter, then options for that
 * device in either "--name value" or "--name=value" form, and returns either options or an error
 * text. Lan options hold the address, pacing flags, fault injection and an InputSignals built from
 * --input and --power. Meter options hold the reply line, delay, link path and silent flag. --help
 * anywhere switches the mode to Help.
 */
#include "simulator/SimulatorOptions.h"

#include "simulator/RawSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace zr90;

namespace {

// Lets each test pass a braced list of words.
SimulatorOptionsResult parse(std::vector<std::string> args) {
    return parseSimulatorOptions(args);
}

} // namespace

TEST(SimulatorOptions, lanTakesItsAddressSignalsAndFaults) {
    // clang-format off
    const auto r = parse({"lan", "--host", "0.0.0.0", "--port=5001", "--fast", "--verbose",
                          "--input", "1=index:7", "--input=2=const:0.5",
                          "--input", "3=sine:50:0.8", "--input", "4=sine:2:0.1:0.2:90",
                          "--input", "5=noise:0.05:9", "--power", "10,11:30:0.9:0.4",
                          "--drop-frame", "3", "--drop-frame", "90", "--stop-after-lines", "4",
                          "--close-after-lines=6", "--stream-before-setup", "--exit-on-stdin-eof"});
    // clang-format on
    ASSERT_TRUE(r.options) << r.error;
    const SimulatorOptions& o = *r.options;
    EXPECT_EQ(o.mode, SimulatorOptions::Mode::Lan);
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.exitOnStdinEof);
    EXPECT_EQ(o.lan.host, "0.0.0.0");
    EXPECT_EQ(o.lan.port, 5001);
    EXPECT_TRUE(o.lan.fast);
    // --drop-frame may repeat, and the frames are gathered into a set.
    EXPECT_EQ(o.lan.dropFrames, (std::set<std::uint64_t>{3, 90}));
    EXPECT_EQ(o.lan.stopAfterLines, 4u);
    EXPECT_EQ(o.lan.closeAfterLines, 6u);
    EXPECT_TRUE(o.lan.streamBeforeSetup);

    // index:7 at sample 2 gives 9. sine:50:0.8 at 200 Hz has four samples a period, so sample 1 is
    // its peak. sine:2:0.1:0.2:90 starts at 0.1*sin 90° + 0.2 = 0.3. --power 10,11:30:0.9:0.4 puts
    // the 0.9 voltage on input 10 at its peak, with the current on 11 lagging 30°.
    const InputSignals& s = o.lan.signals;
    EXPECT_EQ(s.raw(1, 2, 100), 9);
    EXPECT_EQ(s.raw(2, 0, 100), rawFromValue(0.5));
    EXPECT_EQ(s.raw(3, 1, 200), rawFromValue(0.8)); // a quarter period of 50 Hz at 200 Hz
    EXPECT_EQ(s.raw(4, 0, 100), rawFromValue(0.3)); // 90 degrees: starts at its peak
    EXPECT_EQ(s.at(5).kind, SignalSource::Kind::Noise);
    EXPECT_EQ(s.at(5).seed, 9u);
    EXPECT_EQ(s.raw(10, 1, 200), rawFromValue(0.9));
    EXPECT_EQ(s.raw(11, 1, 200), rawFromValue(0.4 * std::sin(std::numbers::pi / 3))); // 90 - 30 degrees
    // Inputs no option names keep the sine source InputSignals gives them by default.
    EXPECT_EQ(s.at(12).kind, SignalSource::Kind::Sine);                   // untouched: its default
}

TEST(SimulatorOptions, defaultsAreLoopbackAFreePortAndTheMeterReply) {
    const auto lan = parse({"lan"});
    ASSERT_TRUE(lan.options) << lan.error;
    EXPECT_EQ(lan.options->lan.host, "127.0.0.1");
    // Port 0 lets the system choose a free port.
    EXPECT_EQ(lan.options->lan.port, 0);
    EXPECT_FALSE(lan.options->lan.fast);
    EXPECT_FALSE(lan.options->exitOnStdinEof);

    const auto meter = parse({"meter", "--delay-ms", "20", "--link", "dev/meter", "--silent"});
    ASSERT_TRUE(meter.options) << meter.error;
    EXPECT_EQ(meter.options->mode, SimulatorOptions::Mode::Meter);
    EXPECT_EQ(meter.options->meter.reply, "V 1.25 -3.5 00");
    EXPECT_EQ(meter.options->meter.delayMs, 20);
    EXPECT_EQ(meter.options->meter.link, "dev/meter");
    EXPECT_TRUE(meter.options->meter.silent);

    const auto reply = parse({"meter", "--reply", "V 12.5"});
    ASSERT_TRUE(reply.options) << reply.error;
    EXPECT_EQ(reply.options->meter.reply, "V 12.5");

    // The options pointer is dereferenced without a check, so Help must come with options set,
    // even when --help follows other options.
    for (auto args : {std::vector<std::string>{"--help"}, {"lan", "--port", "1", "--help"}})
        EXPECT_EQ(parse(args).options->mode, SimulatorOptions::Mode::Help);
}

TEST(SimulatorOptions, refusesWhatItCannotDo) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // The cases show that a port with trailing characters gets the same range message as 65536,
    // that a non-finite const value is refused, that a value on a flag is refused, and that a
    // carriage return inside a reply counts as more than one line.
    const Case cases[] = {
        {{}, "no device"},
        {{"usb"}, "unknown device"},
        {{"lan", "--reply", "x"}, "unknown option \"--reply\" for lan"},
        {{"meter", "--port", "1"}, "unknown option \"--port\" for meter"},
        {{"lan", "--port"}, "--port wants a value"},
        {{"lan", "--port", "65536"}, "0..65535"},
        {{"lan", "--port", "12x"}, "0..65535"},
        {{"lan", "--input", "0=const:1"}, "input \"0\""},
        {{"lan", "--input", "65=const:1"}, "input \"65\""},
        {{"lan", "--input", "1=square:1"}, "not sine, const, noise or index"},
        {{"lan", "--input", "1=sine:1"}, "FREQ:AMP"},
        {{"lan", "--input", "1=sine:1:x"}, "FREQ:AMP"},
        {{"lan", "--input", "1=const:inf"}, "const wants V"},
        {{"lan", "--input", "1=noise:0.1"}, "AMP:SEED"},
        {{"lan", "--input", "1=index:-1"}, "whole number"},
        {{"lan", "--input", "1"}, "K=KIND"},
        {{"lan", "--power", "1,1:0:1:1"}, "two different inputs"},
        {{"lan", "--power", "1:0:1:1"}, "two inputs"},
        {{"lan", "--power", "1,2:0:1"}, "K1,K2:PHASE_DEG:UAMP:IAMP"},
        {{"lan", "--drop-frame", "-1"}, "frame number"},
        {{"lan", "--fast=1"}, "takes no value"},
        {{"meter", "--delay-ms", "-5"}, "milliseconds"},
        {{"meter", "--reply", "a\rb"}, "one line"},
    };
    for (const Case& c : cases) {
        const auto r = parse(c.args);
        EXPECT_FALSE(r.options) << c.reason;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}
