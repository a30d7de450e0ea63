/*
 * Checks parseSondexArguments, which takes the first channel, channel count, transport, address
 * and poll interval from fixed positions after the program name. With no arguments the count is 16
 * and there is no transport. With only the channel fields, USB at 133:6 is used. Transport names
 * are matched by case, so usb gives TransportKind::None, though the text is kept as typed.
 */
#include "acquisition/SondexArguments.h"

#include <gtest/gtest.h>

using namespace zr90;

TEST(SondexArguments, positionsDefaultsAndTransports) {
    struct Case {
        std::vector<std::string> argv;
        int first, channels;
        std::string transport, address;
        TransportKind kind;
        int pollMs;
    } cases[] = {
        {{"Sondex"}, 0, 16, "", "", TransportKind::None, 10000},
        {{"0", "0", "16"}, 0, 16, "USB", "133:6", TransportKind::Usb, 10000},
        {{"0", "0", "16", "USB", "133:6", "0"}, 0, 16, "USB", "133:6", TransportKind::Usb, 10000},
        {{"0", "8", "8", "IP", "127.0.0.1:5000"}, 8, 8, "IP", "127.0.0.1:5000", TransportKind::Ip,
         10000},
        {{"0", "0", "4", "usb", "133:6"}, 0, 4, "usb", "133:6", TransportKind::None, 10000},
        {{"0", "0", "1", "RS", "x"}, 0, 1, "RS", "x", TransportKind::Rs, 10000},
        {{"0", "0", "1", "ZX770", "com1:4800,n,8,2,p", "00:00:05"}, 0, 1, "ZX770",
         "com1:4800,n,8,2,p", TransportKind::Zx770, 5000},
        {{"0", "0", "1", "ZX770", "com1:4800", "00:00:02.500"}, 0, 1, "ZX770", "com1:4800",
         TransportKind::Zx770, 2500},
        {{"0", "0", "1", "ZX770", "com1:4800", "garbage"}, 0, 1, "ZX770", "com1:4800",
         TransportKind::Zx770, 10000},
        {{"0", "32", "4", "IP"}, 32, 4, "IP", "", TransportKind::Ip, 10000},
    };
    // The poll interval is hh:mm:ss with optional milliseconds: 00:00:02.500 gives 2500. An
    // unreadable interval keeps the 10000 default.
    for (const auto& c : cases) {
        const auto r = parseSondexArguments(c.argv);
        ASSERT_TRUE(r.arguments.has_value()) << r.message;
        const auto& a = *r.arguments;
        EXPECT_EQ(a.firstChannel, c.first);
        EXPECT_EQ(a.systemChannels, c.channels);
        EXPECT_EQ(a.transport, c.transport);
        EXPECT_EQ(a.address, c.address);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.pollIntervalMs, c.pollMs);
    }
}

TEST(SondexArguments, refusedCommandLinesSayWhy) {
    struct Case {
        std::vector<std::string> argv;
        std::string message, caption;
    } cases[] = {
        {{"0", "33", "4", "USB", "133:6"}, "To many chanels >64, close aplication.", "Waring"},
        {{"0", "x", "4"}, "'x' is not a valid integer value", "Sondex"},
        {{"0", "0", "4.5"}, "'4.5' is not a valid integer value", "Sondex"},
        {{"0", "-1", "4"}, "'-1' is not a valid integer value", "Sondex"},
    };
    // First channel 33 with 4 channels is refused with caption Waring, while 32 with 4 is accepted
    // above. Channel fields that are not whole numbers of zero or more are refused with caption
    // Sondex.
    for (const auto& c : cases) {
        const auto r = parseSondexArguments(c.argv);
        EXPECT_FALSE(r.arguments.has_value());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.caption, c.caption);
    }
}

TEST(SondexArguments, addressSplitsAtTheFirstColon) {
    // Only the first colon splits, so host:50:1 keeps 50:1 whole. Without a colon there is no
    // value.
    EXPECT_EQ(splitAddress("133:6"), std::make_pair(std::string("133"), std::string("6")));
    EXPECT_EQ(splitAddress("host:50:1"), std::make_pair(std::string("host"), std::string("50:1")));
    EXPECT_FALSE(splitAddress("1336").has_value());
}
