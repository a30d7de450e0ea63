/*
 * Checks parseSerialMode, which splits port:baud,parity,dataBits,stopBits,handshake into its
 * parts. comN maps to /dev/ttyS(N-1) in either case, while other names are used as paths. Missing
 * fields default to 9600, n, 8, 1 and no handshake.
 */
#include "acquisition/SerialMode.h"

#include <gtest/gtest.h>

using namespace zr90;

TEST(SerialMode, modeStringsAndPorts) {
    struct Case {
        std::string text, port;
        int baud;
        char parity;
        int dataBits, stopBits;
        char handshake;
    } cases[] = {
        {"com1:4800,n,8,2,p", "/dev/ttyS0", 4800, 'n', 8, 2, 'p'},
        {"com2:9600,n,8,1", "/dev/ttyS1", 9600, 'n', 8, 1, 0},
        {"COM10:19200,e,7,1", "/dev/ttyS9", 19200, 'e', 7, 1, 0},
        {"/dev/ttyUSB0:4800,o,8,2,x", "/dev/ttyUSB0", 4800, 'o', 8, 2, 'x'},
        {"/dev/pts/7", "/dev/pts/7", 9600, 'n', 8, 1, 0},
    };
    for (const auto& c : cases) {
        const auto m = parseSerialMode(c.text);
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->port, c.port);
        EXPECT_EQ(m->baud, c.baud);
        EXPECT_EQ(m->parity, c.parity);
        EXPECT_EQ(m->dataBits, c.dataBits);
        EXPECT_EQ(m->stopBits, c.stopBits);
        EXPECT_EQ(m->handshake, c.handshake);
    }
}

TEST(SerialMode, malformedModeStringsAreRefused) {
    // Each string is refused for one reason: no text, no port, com0, a baud that is not a number,
    // parity q, 9 data bits, 1.5 stop bits, handshake z, or a sixth field.
    for (std::string text : {"", ":4800", "com0:4800", "com1:fast", "com1:4800,q", "com1:4800,n,9",
                             "com1:4800,n,8,1.5", "com1:4800,n,8,1,z", "com1:1,n,8,1,p,extra"})
        EXPECT_FALSE(parseSerialMode(text).has_value()) << text;
}
