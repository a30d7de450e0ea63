// The USB address argument: IN endpoint, ":", OUT endpoint, both decimal.
#include "acquisition/UsbTransport.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace zr90 {
namespace {

TEST(UsbAddress, splitsIntoInAndOutEndpoint) {
    struct Case {
        const char* address;
        std::optional<std::pair<int, int>> endpoints;
    };
    const Case cases[] = {
        {"133:6", std::pair{133, 6}},
        {"129:2", std::pair{129, 2}},
        {" 133 : 6 ", std::pair{133, 6}}, // blanks around a number, as every number field
        {"0:255", std::pair{0, 255}},
        {"1336", std::nullopt}, // no colon: the OUT endpoint is missing
        {"133:", std::nullopt},
        {":6", std::nullopt},
        {"", std::nullopt},
        {"0x85:6", std::nullopt},
        {"133:6:7", std::nullopt}, // split at the first colon, "6:7" is no number
        {"133:6x", std::nullopt},
        {"256:6", std::nullopt}, // an endpoint address is one byte
        {"-1:6", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseUsbAddress(c.address), c.endpoints) << '"' << c.address << '"';
}

} // namespace
} // namespace zr90
